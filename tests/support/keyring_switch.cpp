#include "keyring_switch.h"

#include <QTest>

#include <signal.h>

namespace tw::test {

namespace {
constexpr int kWaitMs = 10000;

// The answer of a call on the session bus, as dbus-send prints it; empty when it failed.
QString busCall(const QString& destination, const QString& path, const QString& method, const QStringList& arguments) {
    QProcess call;
    call.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                        QStringLiteral("--dest=") + destination, path, method} +
                                                arguments);
    if (!call.waitForFinished(kWaitMs) || call.exitStatus() != QProcess::NormalExit || call.exitCode() != 0) return {};
    return QString::fromUtf8(call.readAllStandardOutput());
}

QString askBus(const QString& method) {
    return busCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus.") + method,
                   {QStringLiteral("string:org.freedesktop.secrets")});
}

bool serviceAnswers() { return askBus(QStringLiteral("NameHasOwner")).contains(QLatin1String("boolean true")); }
}  // namespace

KeyringSwitch::~KeyringSwitch() {
    for (const auto& keyring : started_) {
        keyring->terminate();
        keyring->waitForFinished(kWaitMs);
    }
}

QString KeyringSwitch::refuse(Refusal how) {
    if (how == Refusal::Stopped) return stopService();
    const QString locked =
        busCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                {QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")});
    return locked.isEmpty() ? QStringLiteral("The login collection could not be locked") : QString();
}

QString KeyringSwitch::stopService() {
    if (!serviceAnswers()) return {};
    const QString answer = askBus(QStringLiteral("GetConnectionUnixProcessID"));
    const qint64 pid = answer.section(QLatin1String("uint32"), 1).trimmed().toLongLong();
    if (pid <= 0) return QStringLiteral("The keyring's process is not known: ") + answer;
    for (const auto& keyring : started_)
        if (keyring->processId() == pid) {
            keyring->terminate();
            keyring->waitForFinished(kWaitMs);
        }
    // The first keyring is run_test.sh's, which waits for it at the end.
    if (::kill(pid_t(pid), SIGTERM) != 0 && serviceAnswers()) return QStringLiteral("The keyring could not be stopped");
    if (!QTest::qWaitFor([] { return !serviceAnswers(); }, kWaitMs)) return QStringLiteral("The keyring stays");
    return {};
}

QString KeyringSwitch::restore() {
    if (const QString stopped = stopService(); !stopped.isEmpty()) return stopped;
    auto keyring = std::make_unique<QProcess>();
    keyring->setProgram(QStringLiteral("gnome-keyring-daemon"));
    keyring->setArguments(
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    keyring->setStandardOutputFile(QProcess::nullDevice());
    keyring->setStandardErrorFile(QProcess::nullDevice());
    keyring->start();
    if (!keyring->waitForStarted(kWaitMs)) return QStringLiteral("The keyring did not start");
    keyring->write(qgetenv("TIDEWATCH_TEST_KEYRING_PASSWORD"));
    keyring->closeWriteChannel();
    started_.push_back(std::move(keyring));
    if (!QTest::qWaitFor([] { return serviceAnswers(); }, kWaitMs))
        return QStringLiteral("The new keyring does not answer");
    return {};
}

}  // namespace tw::test
