// Every step that reads or writes the keyring, pressed while the keyring refuses (its collection
// locked, whose unlock prompt cannot open here, or its Secret Service stopped): the user reads
// the failure in red, the screen stays, and neither the keyring nor the database changes.
#include "../view_model/documentLists/document_seed.h"
#include "UI/auth/login.h"
#include "UI/auth/nav_bar_login_register.h"
#include "UI/auth/register.h"
#include "UI/auth/register_code.h"
#include "UI/auth/register_code_submission_method.h"
#include "UI/auth/register_nav_screen.h"
#include "UI/auth/register_pin.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/maritimeDocuments/document_list_screen.h"
#include "UI/navigationDrawer/synchronization/sync_trigger.h"
#include "accessible_finder.h"
#include "connectivity/connectivity_plugin.h"
#include "keyring_switch.h"
#include "l10n/app_localizations.h"
#include "signed_in_database.h"
#include "snack_bar.h"
#include "state/all_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "utils/detached.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"
#include "view_model/confirmPin/confirm_pin_model.h"

#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <map>

using namespace tw;
using Refusal = test::KeyringSwitch::Refusal;

namespace {

enum class Step {
    Credentials,
    SendCode,
    Authenticate,
    RegisterPin,
    LeaveChangeOfUser,
    Login,
    ConfirmPin,
    SyncPass,
    List
};

const QString kAnError = QStringLiteral("Aconteceu um erro");

// Every entry of the keyring as the component reads it; nothing when it refuses.
std::optional<QVariantMap> keyringEntries() {
    QFuture<QVariant> reading = platform::channel(channels::kSecureStorage).invokeMethod(QStringLiteral("readAll"));
    if (!QTest::qWaitFor([&] { return reading.isFinished(); }, 10000)) return std::nullopt;
    try {
        return reading.result().toMap();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<QVariantMap> tableRows(const char* table) {
    return test::runTask(
        test::seedDatabase()->rawQuery(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)), {}));
}

void type(kit::MyTextFormField* field, const QString& text) {
    field->editor()->clear();
    QTest::keyClicks(field->editor(), text);
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Refusal)

class TestKeyringRefusals : public QObject {
    Q_OBJECT
    test::KeyringSwitch keyring_;
    std::unique_ptr<test::AttachedEngine> engine_;
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;

    void store(QLatin1StringView key, const QString& value) {
        test::runTask(SecureStorage().addValue(QString(key), value));
    }

    RegisterNavScreen* wizardAt(int step) {
        auth::RegisterModelImp().setIndex(*store_, step);
        auto* wizard = new RegisterNavScreen(*store_);
        host_->navigator()->push(wizard, ui::Transition::None);
        return QTest::qWaitFor([wizard] { return wizard->bar()->isSettled(); }, 10000) ? wizard : nullptr;
    }

    // The keys (and rows) the step starts from, and its screen.
    QWidget* arrange(Step step) {
        store(SecureStorage::kIsRegister, QStringLiteral("true"));
        store(SecureStorage::kUsername, QStringLiteral("demo"));
        store(SecureStorage::kUserPassword, QStringLiteral("Demo#2026"));
        switch (step) {
        case Step::Credentials: return wizardAt(auth::kStepCredentials);
        case Step::SendCode: return wizardAt(auth::kStepCodeMethod);
        case Step::Authenticate: return wizardAt(auth::kStepCode);
        case Step::RegisterPin:
            store(SecureStorage::kPinNum, QStringLiteral("123456"));
            return wizardAt(auth::kStepPin);
        case Step::LeaveChangeOfUser:
            store(SecureStorage::kHasAccount, QStringLiteral("true"));
            if (!test::runTask(auth::RegisterSteps().beginChangeOfUser(*store_))) return nullptr;
            return wizardAt(auth::kStepPortalQuestion);
        case Step::Login:
        case Step::ConfirmPin: {
            store(SecureStorage::kHasAccount, QStringLiteral("true"));
            store(SecureStorage::kIsRegister, QStringLiteral("false"));
            store(SecureStorage::kPin, QStringLiteral("1234"));
            if (step == Step::Login) {
                auto* login = new Login(*store_);
                QSignalSpy greeted(login, &Login::greetingShown);
                host_->navigator()->push(login, ui::Transition::None);
                // The greeting reads the keyring as the screen opens: the refusal comes once it has,
                // as for a user who presses a moment later. A press while it reads would share its
                // answer, which the keyring gave before it refused.
                return greeted.wait(10000) ? login : nullptr;
            }
            confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kShareOrRevokeIndex);
            QWidget* screen = new ConfirmPin(*store_);
            host_->navigator()->push(screen, ui::Transition::None);
            return screen;
        }
        case Step::SyncPass:
        case Step::List: {
            test::signIn();
            test::seed({{7001, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("123456789")}});
            // The list reads the keyring as it opens: it is opened once the keyring refuses.
            if (step == Step::List) return host_.get();
            auto* page = new QWidget;
            host_->navigator()->push(page, ui::Transition::None);
            return page;
        }
        }
        return nullptr;
    }

    // Presses the step's button (or starts its work) while the keyring refuses.
    void act(Step step, QWidget* screen) {
        auto* wizard = qobject_cast<RegisterNavScreen*>(screen);
        switch (step) {
        case Step::Credentials: {
            auto* credentials = qobject_cast<Register*>(wizard->step());
            type(credentials->usernameField(), QStringLiteral("rui.almeida"));
            type(credentials->passwordField(), QStringLiteral("Rui#2026"));
            QTest::mouseClick(credentials->authorizeButton(), Qt::LeftButton);
            return;
        }
        case Step::SendCode:
            QTest::mouseClick(qobject_cast<RegisterCodeSubmissionMethod*>(wizard->step())->sendButton(),
                              Qt::LeftButton);
            return;
        case Step::Authenticate:
            QTest::mouseClick(qobject_cast<RegisterCode*>(wizard->step())->authenticateButton(), Qt::LeftButton);
            return;
        case Step::RegisterPin: {
            auto* pin = qobject_cast<RegisterPin*>(wizard->step());
            type(pin->pinField(), QStringLiteral("4321"));
            type(pin->confirmationField(), QStringLiteral("4321"));
            QTest::mouseClick(pin->authorizeButton(), Qt::LeftButton);
            return;
        }
        case Step::LeaveChangeOfUser: QTest::mouseClick(wizard->bar()->backButton(), Qt::LeftButton); return;
        case Step::Login: {
            auto* login = qobject_cast<Login*>(screen);
            type(login->pinField(), QStringLiteral("1234"));
            QTest::mouseClick(login->loginButton(), Qt::LeftButton);
            return;
        }
        case Step::ConfirmPin: {
            auto* confirm = qobject_cast<ConfirmPin*>(screen);
            type(confirm->pinField(), QStringLiteral("1234"));
            QTest::mouseClick(confirm->proceedButton(), Qt::LeftButton);
            return;
        }
        case Step::SyncPass: detached(runSyncPass(screen, *store_)); return;
        case Step::List:
            host_->navigator()->push(new documents::DocumentListScreen(kit::OwnDocumentsList, *store_),
                                     ui::Transition::None);
            return;
        }
    }

    // Where the step was, it still is.
    void checkStayed(Step step, QWidget* screen, int depth) {
        QCOMPARE(host_->navigator()->depth(), step == Step::List ? depth + 1 : depth);
        QCOMPARE(store_->read(cells::isLoadingButton), false);
        const std::map<Step, int> wizardSteps{{Step::Credentials, auth::kStepCredentials},
                                              {Step::SendCode, auth::kStepCodeMethod},
                                              {Step::Authenticate, auth::kStepCode},
                                              {Step::RegisterPin, auth::kStepPin},
                                              {Step::LeaveChangeOfUser, auth::kStepPortalQuestion}};
        if (const auto wizardStep = wizardSteps.find(step); wizardStep != wizardSteps.end()) {
            QCOMPARE(store_->read(cells::indexRegister), wizardStep->second);
            QCOMPARE(host_->navigator()->top(), screen);
        } else if (step == Step::Login || step == Step::ConfirmPin) {
            QCOMPARE(host_->navigator()->top(), screen);
        } else if (step == Step::SyncPass) {
            QVERIFY(!store_->read(cells::isAbsorbingSync));
            QVERIFY(!host_->loader()->isShowing());
        } else {
            // The list says it could not read what is stored, rather than that nothing is.
            auto* list = qobject_cast<documents::DocumentListScreen*>(host_->navigator()->top());
            QVERIFY(list);
            QTRY_VERIFY(!list->isLoading());
            QVERIFY(test::findShownIn(list, QStringLiteral("Não foi possível ler os documentos guardados")));
        }
    }

private Q_SLOTS:
    void initTestCase() {
        qRegisterMetaType<Step>();
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        engine_ = test::signedInDatabase(
            {TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar});
        QVERIFY(engine_);
    }
    void init() {
        // A keyring of its own for each case: a locked one opens only through a prompt.
        const QString restored = keyring_.restore();
        QVERIFY2(restored.isEmpty(), qPrintable(restored));
        // The component's first call may still go to the keyring that was stopped.
        QTRY_VERIFY_WITH_TIMEOUT(keyringEntries().has_value(), 10000);
        test::runTask(SecureStorage().deleteAllValues());
        test::clearDocuments();
        store_ = std::make_unique<state::Store>();
        auto host = std::make_unique<ui::AppHost>();
        host->resize(360, 690);
        host->show();
        host_ = std::move(host);
    }
    void cleanup() {
        host_.reset();
        store_.reset();
    }
    void cleanupTestCase() { engine_.reset(); }

    void aRefusedStepIsToldAndStays_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("told");
        const std::pair<const char*, Step> steps[] = {
            {"credentials", Step::Credentials},
            {"send code", Step::SendCode},
            {"authenticate", Step::Authenticate},
            {"register PIN", Step::RegisterPin},
            {"leave a change of user", Step::LeaveChangeOfUser},
            {"PIN login", Step::Login},
            {"confirm PIN of a share", Step::ConfirmPin},
            // The pass's own failure message, in red, as for any failed pass.
            {"sync pass", Step::SyncPass},
            {"document list", Step::List},
        };
        for (const auto& [name, step] : steps) {
            const QString told = step == Step::SyncPass ? QStringLiteral("Pedido(s) não importado(s)") : kAnError;
            QTest::addRow("%s, locked", name) << step << Refusal::Locked << told;
            QTest::addRow("%s, no Secret Service", name) << step << Refusal::Stopped << told;
        }
    }
    void aRefusedStepIsToldAndStays() {
        QFETCH(Step, step);
        QFETCH(Refusal, refusal);
        QFETCH(QString, told);
        QWidget* screen = arrange(step);
        QVERIFY(screen);
        const int depth = host_->navigator()->depth();
        const std::optional<QVariantMap> keysBefore = keyringEntries();
        QVERIFY(keysBefore);
        const QList<QVariantMap> documentsBefore = tableRows("tb_documentDetails");
        const QList<QVariantMap> requestsBefore = tableRows("tb_pedidoDetails");

        const QString refused = keyring_.refuse(refusal);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        act(step, screen);

        QTRY_COMPARE_WITH_TIMEOUT(test::snackText(*host_), told, 15000);
        QVERIFY(host_->snackBar()->isVisible());
        QVERIFY(test::findShownIn(host_.get(), told, QAccessible::AlertMessage));
        checkStayed(step, screen, depth);

        // Nothing half-written: the keyring, opened again, and the database hold what they held.
        const QString restored = keyring_.restore();
        QVERIFY2(restored.isEmpty(), qPrintable(restored));
        std::optional<QVariantMap> keysAfter;
        QTRY_VERIFY_WITH_TIMEOUT((keysAfter = keyringEntries()).has_value(), 10000);
        QCOMPARE(*keysAfter, *keysBefore);
        QCOMPARE(tableRows("tb_documentDetails"), documentsBefore);
        QCOMPARE(tableRows("tb_pedidoDetails"), requestsBefore);
    }
};

QTEST_MAIN(TestKeyringRefusals)
#include "tst_keyring_refusals.moc"
