#include "standin_server.h"
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/constants.h"
#include "utils/deployment_settings.h"
#include "utils/rest_api.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kAnotherUser = 65534;  // nobody
}

// TIDEWATCH_BASE_URL is a plain-http address for this test.
class TestDeploymentSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyHttpsBaseUrls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("used");
        QTest::newRow("https") << "https://quaynet.example.pt/" << true;
        QTest::newRow("https, loopback port") << "https://127.0.0.1:8443/" << true;
        QTest::newRow("http") << "http://quaynet.example.pt/" << false;
        QTest::newRow("ftp") << "ftp://quaynet.example.pt/" << false;
        QTest::newRow("file") << "file:///tmp/backend/" << false;
        QTest::newRow("https without host") << "https:///path/" << false;
        QTest::newRow("no scheme") << "quaynet.example.pt/" << false;
    }
    void onlyHttpsBaseUrls() {
        QFETCH(QString, url);
        QFETCH(bool, used);
        const std::optional<QString> refusal = tw::baseUrlRefusal(url);
        QCOMPARE(!refusal.has_value(), used);
        if (refusal) QVERIFY(refusal->contains(url));
    }

    void plainHttpBaseUrlSendsNothing() {
        QVERIFY(tw::deploymentSettings().baseUrl.startsWith(QStringLiteral("http://")));
        QVERIFY(tw::baseUrlRefusal(tw::deploymentSettings().baseUrl));
        tw::LoginDetails login;
        login.isRegister = QStringLiteral("true");
        login.username = QStringLiteral("demo");
        login.systemUUID = QStringLiteral("uuid");
        tw::test::StdoutCapture console;
        try {
            tw::test::runTask(tw::RestAPI().httpCall({{"userPassword", "secret"}}, tw::endpoints::getParams(), login));
            QFAIL("a request went out in clear");
        } catch (const tw::AppException& error) {
            QCOMPARE(error.message(), *tw::baseUrlRefusal(tw::deploymentSettings().baseUrl));
        }
        // Refused before anything was sent: no answer and no transport error.
        QVERIFY(
            console.lines().filter(QRegularExpression(QStringLiteral("^(Got error|------------LOGGER)"))).isEmpty());
    }

    // An authority's file that someone other than the user could have changed is refused, with the
    // reason, and not trusted. Through a link, the file it leads to is judged: that is the one read.
    void caFilesOthersCouldChangeAreRefused_data() {
        QTest::addColumn<QString>("kind");  // file, link (to a file) or fifo
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("anotherUsers");
        QTest::addColumn<QString>("refusal");  // a part of the reason; empty: trusted
        const QString changeable = QStringLiteral("can be changed by its group or by others");
        const QString notOwn = QStringLiteral("belongs to another user (uid %1)").arg(kAnotherUser);
        QTest::newRow("the user's, 0644") << "file" << 0644 << false << QString();
        QTest::newRow("the user's, 0600") << "file" << 0600 << false << QString();
        QTest::newRow("the user's, 0444") << "file" << 0444 << false << QString();
        QTest::newRow("writable by its group") << "file" << 0664 << false << changeable;
        QTest::newRow("writable by others") << "file" << 0646 << false << changeable;
        QTest::newRow("writable by all") << "file" << 0666 << false << changeable;
        QTest::newRow("another user's") << "file" << 0644 << true << notOwn;
        QTest::newRow("a link to the user's own file") << "link" << 0644 << false << QString();
        QTest::newRow("a link to a file writable by its group") << "link" << 0664 << false << changeable;
        QTest::newRow("a link to another user's file") << "link" << 0644 << true << notOwn;
        QTest::newRow("a FIFO") << "fifo" << 0600 << false << QStringLiteral("is not a regular file");
    }
    void caFilesOthersCouldChangeAreRefused() {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(bool, anotherUsers);
        QFETCH(QString, refusal);
        if (anotherUsers && ::geteuid() != 0) QSKIP("only root can give a file to another user");
        // An authority of its own for each row, so that what is trusted afterwards tells the rows apart.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString made = tw::test::StandinServer::makeCertificates(folder.filePath(QStringLiteral("tls")));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const QString authority = folder.filePath(QStringLiteral("tls/ca.pem"));
        const QList<QSslCertificate> certificate = QSslCertificate::fromPath(authority);
        QCOMPARE(certificate.size(), 1);
        QString file = authority;
        if (kind == u"fifo") {
            file = folder.filePath(QStringLiteral("ca.fifo"));
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        }
        const QByteArray target = QFile::encodeName(file);
        QCOMPARE(::chmod(target.constData(), mode_t(mode)), 0);
        if (anotherUsers) QCOMPARE(::chown(target.constData(), kAnotherUser, kAnotherUser), 0);
        if (kind == u"link") {
            file = folder.filePath(QStringLiteral("ca-link.pem"));
            QVERIFY(QFile::link(authority, file));
        }

        const std::optional<QString> refused = tw::trustExtraAuthority(file);
        const bool trusted = QSslConfiguration::defaultConfiguration().caCertificates().contains(certificate.first());
        if (refusal.isEmpty()) {
            QCOMPARE(refused, std::nullopt);
            QVERIFY(trusted);
        } else {
            QVERIFY(refused);
            QVERIFY2(refused->contains(refusal) && refused->endsWith(QStringLiteral("; refused: ") + file),
                     qPrintable(*refused));
            QVERIFY(!trusted);
        }
    }
};

QTEST_GUILESS_MAIN(TestDeploymentSettings)
#include "tst_deployment_settings.moc"
