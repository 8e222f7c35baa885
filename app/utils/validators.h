#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace tw {

class Validators {
public:
    // Whether the probe host's name resolves (TIDEWATCH_PROBE_HOST); sends nothing.
    static QCoro::Task<bool> checkInternetConnection();
    // Another probe host from now on, as a connection that comes and goes; tests lose the
    // connection midway through a run this way.
    static void setProbeHost(const QString& host);
    static bool equalsIgnoreCase(const QString& a, const QString& b);
    static bool validateEmail(const QString& text);
    static bool validatePhoneNumber(const QString& text);
    static bool validateNIF(const QString& text);
    static bool validateNumberWithFourDecimalHousesOrMore(const QString& text);
    static bool validateKilogramValue(const QString& text);
};

}  // namespace tw
