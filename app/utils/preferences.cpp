#include "utils/preferences.h"

#include <QSettings>

namespace tw::preferences {

namespace {
QVariant read(const QString& key, const QVariant& fallback = {}) {
    return QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch")).value(key, fallback);
}

QLocale localeFor(const QString& code) {
    return code == u"en" ? QLocale(QLocale::English) : QLocale(QLocale::Portuguese);
}

QString accessTypeFor(const QString& type) {
    return type == u"mobile" ? QStringLiteral("mobile") : QStringLiteral("wifi");
}

void write(const QString& key, const QVariant& value) {
    QSettings settings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch"));
    settings.setValue(key, value);
    settings.sync();
}
}  // namespace

QLocale getLocale() { return localeFor(read(QString(kLanguageCode)).toString()); }

QLocale setLocale(const QString& languageCode) {
    write(QString(kLanguageCode), languageCode);
    return localeFor(languageCode);
}

int getExpiredFilesTime() {
    bool ok = false;
    const int months = read(QString(kExpiredFilesTimeCode)).toInt(&ok);
    return ok ? months : 1;
}

int setExpiredFilesTime(int months) {
    write(QString(kExpiredFilesTimeCode), months);
    return months;
}

QString getInternetAccessType() { return accessTypeFor(read(QString(kAccessInternetCode)).toString()); }

QString setInternetAccessType(const QString& type) {
    write(QString(kAccessInternetCode), type);
    return accessTypeFor(type);
}

bool isFirstRun() { return read(QString(kFirstRun), true).toBool(); }

void setFirstRun(bool value) { write(QString(kFirstRun), value); }

}  // namespace tw::preferences
