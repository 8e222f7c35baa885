#pragma once

#include <QLocale>
#include <QString>

// The installation's preferences (QSettings "com.orvane" / "tidewatch"), with the defaults the
// rest of the application relies on. Setters write through at once.
namespace tw::preferences {

inline constexpr QLatin1StringView kLanguageCode{"languageCode"};
inline constexpr QLatin1StringView kFirstRun{"first_run"};
inline constexpr QLatin1StringView kExpiredFilesTimeCode{"expiredFilesTimeCode"};
inline constexpr QLatin1StringView kAccessInternetCode{"accessInternetCode"};

// English when "languageCode" is "en", Portuguese otherwise (also when missing).
QLocale getLocale();
// Stores the code unchanged and gives its locale (English for "en", else Portuguese).
QLocale setLocale(const QString& languageCode);

// Months of the expired-files period; 1 when missing.
int getExpiredFilesTime();
int setExpiredFilesTime(int months);

// "mobile" when stored as "mobile"; "wifi" in every other case.
QString getInternetAccessType();
// Stores the text unchanged; gives "mobile" for "mobile", else "wifi".
QString setInternetAccessType(const QString& type);

// The first-run flag, for SecureStorage::isFirstRun only; missing counts as true.
bool isFirstRun();
void setFirstRun(bool value);

}  // namespace tw::preferences
