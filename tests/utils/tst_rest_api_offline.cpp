#include "standin_server.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/constants.h"
#include "utils/deployment_settings.h"
#include "utils/rest_api.h"

#include <QtTest>

// TIDEWATCH_PROBE_HOST names a host that never resolves: the machine counts as offline.
class TestRestApiOffline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offlineCallsReachNothing() {
        tw::test::StandinServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        server.exportEnvironment();
        QCOMPARE(tw::applyDeploymentSettings(), std::nullopt);
        QVERIFY(server.clearRequestLog());

        tw::LoginDetails login;
        login.isRegister = QStringLiteral("true");
        login.username = QStringLiteral("demo");
        login.systemUUID = QStringLiteral("uuid");
        try {
            tw::test::runTask(tw::RestAPI().httpCall({}, tw::endpoints::getParams(), login));
            QFAIL("the call went on without a network");
        } catch (const tw::NoInternetConnection& error) {
            // Told by its type; it keeps the text for those that show or print it.
            QCOMPARE(error.message(), QStringLiteral("No Internet Connection"));
            QVERIFY(tw::isNoInternetConnection(std::current_exception()));
        }
        QVERIFY(server.requestLog().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRestApiOffline)
#include "tst_rest_api_offline.moc"
