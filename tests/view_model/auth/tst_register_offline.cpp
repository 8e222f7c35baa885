#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/registration_cells.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/platform_channels.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include <QtTest>

using namespace tw;
using namespace tw::auth;

// The probe host does not resolve here, so every backend call finds no internet connection.
class TestRegisterOffline : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};

private Q_SLOTS:
    void initTestCase() { platform::attach(engine_.messenger()); }

    void everyStepReportsNoInternet() {
        state::Store store;
        RegisterSteps steps;
        RegisterModelImp().setIndex(store, kStepCredentials);
        QCOMPARE(test::runTask(steps.authorizeCredentials(nullptr, store, true, "demo", "Demo#2026")),
                 StepOutcome::NoInternet);
        QCOMPARE(store.read(cells::indexRegister), kStepCredentials);
        QCOMPARE(store.read(cells::isLoadingButton), false);
        QCOMPARE(test::runTask(steps.sendCode(nullptr, store)), StepOutcome::NoInternet);
        QCOMPARE(store.read(cells::isLoadingButton), false);
        QCOMPARE(test::runTask(steps.resendCode(nullptr, store)), StepOutcome::NoInternet);
    }
};

QTEST_GUILESS_MAIN(TestRegisterOffline)
#include "tst_register_offline.moc"
