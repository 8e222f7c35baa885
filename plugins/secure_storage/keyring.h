// This application's items in the desktop's Secret Service. Blocking calls: run them off the UI thread.
#pragma once

#include <QString>
#include <QVariant>

namespace tw::plugins::keyring {

// A value, or the error code and message to answer the caller with.
struct Outcome {
    QVariant value;
    QString errorCode;
    QString errorMessage;

    bool failed() const { return !errorCode.isEmpty(); }
};

Outcome write(const QString& key, const QString& value);
// The value (QString) or a null QVariant when no item has the key.
Outcome read(const QString& key);
Outcome containsKey(const QString& key);
Outcome remove(const QString& key);
// Key -> value of every item of this application.
Outcome readAll();
Outcome removeAll();

}  // namespace tw::plugins::keyring
