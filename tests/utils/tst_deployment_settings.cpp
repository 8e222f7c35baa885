#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/constants.h"
#include "utils/deployment_settings.h"
#include "utils/rest_api.h"

#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TestDeploymentSettings)
#include "tst_deployment_settings.moc"
