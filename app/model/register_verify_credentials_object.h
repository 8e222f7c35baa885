#pragma once

#include <QJsonObject>
#include <QString>

namespace tw {

// The answer of the portal credential check.
struct RegisterVerifyCredentialsObject {
    bool flagValid = false;
    QString textReason;

    static RegisterVerifyCredentialsObject fromJson(const QJsonObject& object);
};

}  // namespace tw
