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

QString askBus(const QString& method, const QString& name = QStringLiteral("org.freedesktop.secrets")) {
    return busCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus.") + method, {QStringLiteral("string:") + name});
}

bool onTheBus(const QString& name) {
    return askBus(QStringLiteral("NameHasOwner"), name).contains(QLatin1String("boolean true"));
}
bool serviceAnswers() { return onTheBus(QStringLiteral("org.freedesktop.secrets")); }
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
    // The keyring's own connection: ":1.42".
    const QString connection = askBus(QStringLiteral("GetNameOwner")).section(u'"', 1, 1);
    const QString answer = askBus(QStringLiteral("GetConnectionUnixProcessID"));
    const qint64 pid = answer.section(QLatin1String("uint32"), 1).trimmed().toLongLong();
    if (pid <= 0 || connection.isEmpty()) return QStringLiteral("The keyring's process is not known: ") + answer;
    for (const auto& keyring : started_)
        if (keyring->processId() == pid) {
            keyring->terminate();
            keyring->waitForFinished(kWaitMs);
        }
    // The first keyring is run_test.sh's, which waits for it at the end.
    if (::kill(pid_t(pid), SIGTERM) != 0 && serviceAnswers()) return QStringLiteral("The keyring could not be stopped");
    // Gone from the bus, not only its name given up: an ending keyring still answers on its own
    // connection for a moment, to a program that calls it there; and what it stores then, a new
    // keyring, which reads the files when it starts, would not hold.
    if (!QTest::qWaitFor([&] { return !onTheBus(connection); }, kWaitMs)) return QStringLiteral("The keyring stays");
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
