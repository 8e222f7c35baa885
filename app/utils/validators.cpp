#include "utils/validators.h"

#include "utils/console.h"
#include "utils/deployment_settings.h"

#include <QCoro/QCoroFuture>
#include <QHostInfo>
#include <QPromise>
#include <QRegularExpression>

namespace tw {

namespace {
QString trueOrFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString& probeHostOverride() {
    static QString host;
    return host;
}
}  // namespace

void Validators::setProbeHost(const QString& host) { probeHostOverride() = host; }

QCoro::Task<bool> Validators::checkInternetConnection() {
    auto promise = std::make_shared<QPromise<QHostInfo>>();
    QFuture<QHostInfo> lookup = promise->future();
    promise->start();
    QObject receiver;
    const QString& probeHost = probeHostOverride().isEmpty() ? deploymentSettings().probeHost : probeHostOverride();
    QHostInfo::lookupHost(probeHost, &receiver, [promise](const QHostInfo& info) {
        promise->addResult(info);
        promise->finish();
    });
    const QHostInfo info = co_await lookup;
    if (info.error() != QHostInfo::NoError) {
        console::printLine(QStringLiteral("Internet connection not available"));
        co_return false;
    }
    if (info.addresses().isEmpty() || info.addresses().first().isNull()) co_return false;
    console::printLine(QStringLiteral("Internet connection available"));
    co_return true;
}

bool Validators::equalsIgnoreCase(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

// The patterns end in \z: "$" would also match before a final line break.
bool Validators::validateEmail(const QString& text) {
    if (text.isEmpty()) return false;
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([\w-]+(?:\.[\w-]+)*)@((?:[\w-]+\.)*\w[\w-]{0,66})\.([a-z]{2,6}(?:\.[a-z]{2})?)\z)"));
    const bool valid = pattern.match(text).hasMatch();
    console::printLine(QStringLiteral("Regex email is valid: ") + trueOrFalse(valid));
    console::printLine(QStringLiteral("Regex value: ") + text);
    return valid;
}

bool Validators::validatePhoneNumber(const QString& text) {
    if (text.isEmpty()) return false;
    static const QRegularExpression pattern(QStringLiteral(R"(^(\+351)?(9[1236]\d) ?(\d{3}) ?(\d{3}))"));
    const bool valid = pattern.match(text).hasMatch();
    console::printLine(QStringLiteral("Regex number is valid: ") + trueOrFalse(valid));
    console::printLine(QStringLiteral("Regex value: ") + text);
    return valid;
}

bool Validators::validateNIF(const QString& text) {
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!hasDigit || text.size() != 9) return false;
    int sum = 0;
    for (int i = 0; i < 8; ++i) sum += (9 - i) * (text[i].unicode() - u'0');
    const int remainder = ((sum % 11) + 11) % 11;
    int check = 11 - remainder;
    if (check > 9) check = 0;
    return text[8].unicode() - u'0' == check;
}

bool Validators::validateNumberWithFourDecimalHousesOrMore(const QString& text) {
    if (text.isEmpty()) return false;
    static const QRegularExpression pattern(QStringLiteral(R"(^(-)?\d*\.\d{4,}\z)"));
    return pattern.match(text).hasMatch();
}

// Digits with at most one decimal point, and at least one digit.
bool Validators::validateKilogramValue(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^([0-9]+\.?[0-9]*|\.[0-9]+)\z)"));
    return pattern.match(text).hasMatch();
}

}  // namespace tw
