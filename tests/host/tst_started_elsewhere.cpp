// The built program started directly, through a link in another folder and under another name
// (argv[0]), traced with strace: the same data folder, the components loaded from beside the
// program's own file, and nothing opened next to the link, where a library could be planted.
// What an earlier version left readable by others in the data folder is narrowed at start.
#include "owner_only_modes.h"
#include "standin_server.h"
#include "traced_process.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

// strace's child: bash, which becomes the program through exec.
qint64 childOf(qint64 pid) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly)) return 0;
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

// The traced program's process once bash has become it; 0 before (strace may start helpers of its
// own first).
qint64 programUnder(qint64 strace, const QString& program) {
    const qint64 child = childOf(strace);
    return child > 0 && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(child)) == program ? child : 0;
}

}  // namespace

using tw::test::mapsOf;
using tw::test::openedFiles;

class TestStartedElsewhere : public QObject {
    Q_OBJECT

    QTemporaryDir elsewhere_;  // the link's folder, with what a careless loader would take there
    std::unique_ptr<tw::test::StandinServer> server_;
    const QString program_ = QStringLiteral(TW_PROGRAM_FILE);
    const QString components_ = QFileInfo(QStringLiteral(TW_PROGRAM_FILE)).absolutePath() + QStringLiteral("/lib/");
    const QString dataFolder_ = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tidewatch");

    QString link() const { return elsewhere_.filePath(QStringLiteral("bin/keelbook")); }

    static bool plant(const QString& path) {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
               file.write("not a library\n") > 0;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty(),
                 "strace is needed (scripts/deps)");
        QVERIFY(elsewhere_.isValid());
        server_ = std::make_unique<tw::test::StandinServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
        QVERIFY(QDir().mkpath(elsewhere_.filePath(QStringLiteral("bin"))));
        QVERIFY(QFile::link(program_, link()));
        for (const char* planted :
             {"bin/lib/" TW_SECURE_STORAGE_PLUGIN_FILE, "bin/data/app.so", "bin/lib/libtw_engine.so"})
            QVERIFY(plant(elsewhere_.filePath(QString::fromLatin1(planted))));
    }

    void cleanupTestCase() { server_.reset(); }

    void startedAnywhereTheProgramIsTheSame_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");  // argv[0]
        QTest::newRow("directly") << program_ << program_;
        QTest::newRow("through a link in another folder") << link() << link();
        QTest::newRow("under another name") << program_ << QStringLiteral("other-name");
        QTest::newRow("through a link, under another name") << link() << QStringLiteral("keelbook");
    }
    void startedAnywhereTheProgramIsTheSame() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        // As an earlier version left it: readable by everyone.
        QVERIFY(QDir().mkpath(dataFolder_));
        QVERIFY(chmod(QFile::encodeName(dataFolder_).constData(), 0755) == 0);
        const QString left = dataFolder_ + QStringLiteral("/700101.pdf");
        QFile pdf(left);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        QVERIFY(chmod(QFile::encodeName(left).constData(), 0644) == 0);

        const QString traceFile =
            elsewhere_.filePath(QStringLiteral("trace-") + QString::fromLatin1(QTest::currentDataTag()));
        QProcess started;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(tw::test::StandinServer::kBaseUrlVariable), server_->baseUrlText());
        environment.insert(QString::fromLatin1(tw::test::StandinServer::kCaFileVariable), server_->caFile());
        environment.insert(QStringLiteral("TIDEWATCH_PROBE_HOST"), QStringLiteral("localhost"));
        started.setProcessEnvironment(environment);
        started.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Started from the link's folder, so that a path relative to the working folder would show too.
        started.setWorkingDirectory(elsewhere_.filePath(QStringLiteral("bin")));
        started.setChildProcessModifier([] { ::setpgid(0, 0); });
        // Stopped only at the calls traced: a program stopped at each of its calls starts very slowly.
        started.start(
            QStringLiteral("strace"),
            {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("--seccomp-bpf"), QStringLiteral("-e"),
             QStringLiteral("trace=open,openat"), QStringLiteral("-o"), traceFile, QStringLiteral("bash"),
             QStringLiteral("-c"), QStringLiteral("exec -a \"$0\" \"$1\""), name, program});
        QVERIFY(started.waitForStarted(10000));

        // Running once the secure storage component has loaded (the splash reads the account).
        qint64 running = 0;
        // A check that fails leaves nothing running behind the test: strace, bash and the program
        // share a process group of their own.
        const auto stopLeftover = qScopeGuard([&started] {
            if (started.state() != QProcess::NotRunning) ::kill(-pid_t(started.processId()), SIGKILL);
        });
        QTRY_VERIFY_WITH_TIMEOUT(
            (running = programUnder(started.processId(), QFileInfo(program_).canonicalFilePath())) > 0, 20000);
        const QString secureStorage = components_ + QStringLiteral(TW_SECURE_STORAGE_PLUGIN_FILE);
        QTRY_VERIFY_WITH_TIMEOUT(mapsOf(running).contains(secureStorage), 90000);
        const QString maps = mapsOf(running);
        QVERIFY(maps.contains(components_ + QStringLiteral("libtw_engine.so")));
        QVERIFY(maps.contains(QFileInfo(program_).absolutePath() + QStringLiteral("/data/app.so")));
        QTRY_COMPARE_WITH_TIMEOUT(tw::test::notOwnerOnly(dataFolder_), QStringList(), 10000);

        QVERIFY(::kill(pid_t(running), SIGTERM) == 0);
        QVERIFY(started.waitForFinished(30000));
        QFile traced(traceFile);
        QVERIFY(traced.open(QIODevice::ReadOnly));
        const QStringList opened = openedFiles(traced.readAll());
        QVERIFY(opened.contains(secureStorage));
        // Nothing beside the link, nor anything relative to the folder it was started in.
        for (const QString& path : opened)
            QVERIFY2(!path.startsWith(elsewhere_.path()) && QDir::isAbsolutePath(path), qPrintable(path));
        // No folder named after the name it was started under.
        for (const QString& home : {qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("XDG_CACHE_HOME"),
                                    qEnvironmentVariable("XDG_CONFIG_HOME")}) {
            const QString wrong = home + u'/' + QFileInfo(name).fileName();
            QVERIFY2(name == program_ || !QFileInfo::exists(wrong), qPrintable(wrong));
        }
    }
};

QTEST_GUILESS_MAIN(TestStartedElsewhere)
#include "tst_started_elsewhere.moc"
