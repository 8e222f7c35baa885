// The synchronisation bar and the sync pass as the user meets them, against the stand-in: the
// bar's buttons pressed through assistive technology, each action ending once with its list
// screen closed, input released and its snack bar; the pass started as the login starts it.
#include "../../../view_model/documentLists/document_seed.h"
#include "data_ref/app_parameters_ref.h"
#include "data_ref/register_ref.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "permissions/permissions_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_server.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "ui_items/services/feature_services.h"
#include "utils/deployment_settings.h"
#include "utils/document_files.h"
#include "utils/platform_channels.h"
#include "utils/rest_api.h"
#include "view_model/auth/login_model.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

using namespace tw;
using test::runTask;

namespace {

QAccessibleInterface* findButton(QAccessibleInterface* root, const QString& name) {
    if (!root) return nullptr;
    if (root->role() == QAccessible::Button && root->text(QAccessible::Name).compare(name, Qt::CaseInsensitive) == 0)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findButton(root->child(i), name)) return found;
    return nullptr;
}

bool press(QWidget* root, const QString& name) {
    auto* target = findButton(QAccessible::queryAccessibleInterface(root), name);
    if (!target || !target->actionInterface()) return false;
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

QString snackText(ui::AppHost& host) {
    auto* label = host.snackBar() ? host.snackBar()->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
}

void store(const QString& key, const QString& value) { runTask(SecureStorage().addValue(key, value)); }

}  // namespace

class TestSynchronizationBar : public QObject {
    Q_OBJECT
    std::unique_ptr<test::HeadlessEngine> engine_;
    std::unique_ptr<test::StandinServer> server_;
    QObject screen_;

    // The hub with a list screen on top of it that shows the bar of kind.
    QWidget* openList(ui::AppHost& host, state::Store& state, int kind) {
        host.resize(400, 720);
        host.show();
        host.navigator()->push(new QWidget, ui::Transition::None);
        auto* list = new QWidget;
        auto* layout = new QVBoxLayout(list);
        layout->addWidget(kit::featureServices().synchronizationBar(kind, list, state));
        host.navigator()->push(list, ui::Transition::None);
        state.set(cells::appLayer, 2);
        return list;
    }

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>(std::initializer_list<test::HeadlessEngine::Registration>{
            TwSecureStoragePluginRegisterWithRegistrar, TwPermissionsPluginRegisterWithRegistrar});
        platform::attach(engine_->messenger());
        server_ = std::make_unique<test::StandinServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
        server_->exportEnvironment();
        QCOMPARE(applyDeploymentSettings(), std::nullopt);
        QVERIFY(loadSqliteLibrary());
        RestAPI::setResponseTimeout(std::chrono::milliseconds(3000));
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        runTask(SecureStorage().deleteAllValues());
        store(QStringLiteral("username"), QStringLiteral("demo"));
        store(QStringLiteral("userPassword"), QStringLiteral("Demo#2026"));
        store(QStringLiteral("isRegister"), QStringLiteral("true"));
        QVERIFY(runTask(userVerifyCredentials(&screen_)).flagValid);
        Batch parameters;
        parameters.remove(QStringLiteral("tb_appParameters"));
        parameters.insert(QStringLiteral("tb_appParameters"), runTask(getAppParams(&screen_)).toJson());
        runTask(test::seedDatabase()->commit(parameters));
        runTask(getPinRequest(&screen_, QStringLiteral("EMAIL")));
        store(QStringLiteral("pinNum"), server_->lastCode());
        runTask(SecureStorage().generateUUIDOnRegister());
        const RegisterDetailsObject account = runTask(appRegister(&screen_));
        store(QStringLiteral("authorizToken"), account.authorizToken);
        store(QStringLiteral("idUser"), account.userData.idUser);
        store(QStringLiteral("idUserEntity"), QString::number(account.userData.idUserEntity));
        store(QStringLiteral("isRegister"), QStringLiteral("false"));
    }
    void init() {
        QVERIFY(server_->clearFaults());
        QVERIFY(server_->resetState(true));
        QVERIFY(server_->clearRequestLog());
        test::clearDocuments();
    }
    void cleanupTestCase() {
        server_.reset();
        platform::attach(nullptr);
        engine_.reset();
    }

    void importEndsOnceWithTheListClosed() {
        state::Store state;
        DocumentsImportImp model;
        const auto load = runTask(model.load(&screen_));
        QVERIFY(load.answer && load.answer->resultData.size() >= 3);
        model.fillImportLists(state, *load.answer);
        const int offered = state.read(cells::numberOfDocumentsImportedSync);
        const auto shown = state.read(cells::tempListDocumentsImport);
        ui::AppHost host;
        QWidget* list = openList(host, state, 0);
        QVERIFY(findButton(QAccessible::queryAccessibleInterface(list), QStringLiteral("Importar todos")) == nullptr);
        model.addItemChecked(state, shown->at(0));
        model.addItemChecked(state, shown->at(1));
        QVERIFY(press(list, QStringLiteral("Importar (2)")));
        QTRY_VERIFY(host.loader()->isShowing());
        QVERIFY(state.read(cells::isAbsorbingSync));
        press(list, QStringLiteral("Importar (2)"));  // a second press while it runs does nothing
        QTRY_COMPARE_WITH_TIMEOUT(host.navigator()->depth(), 1, 60000);
        QCOMPARE(snackText(host), QStringLiteral("Documento(s) importado(s) com sucesso"));
        QVERIFY(!host.loader()->isShowing());
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QCOMPARE(state.read(cells::numberOfDocumentsImportedSync), offered - 2);
        QCOMPARE(state.read(cells::numberOfDocumentsImported), 0);
        QVERIFY(state.read(cells::listItemsCheckedDocumentsImport)->empty());
        QVERIFY(state.read(cells::listDocumentsImport)->empty());
        QCOMPARE(server_->requestLog(QStringLiteral("listDocsMetadata")).size(), 2);
        QCOMPARE(server_->requestLog(QStringLiteral("getDocContent")).size(), 2);
        QCOMPARE(int(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size()), 2);
    }

    void aRefusedRejectEndsRedWithTheCountKept() {
        state::Store state;
        DocumentsSharedImp model;
        const auto load = runTask(model.load(&screen_));
        QVERIFY(load.answer && load.answer->resultData.size() == 2);
        model.fillSharedLists(state, *load.answer);
        ui::AppHost host;
        QWidget* list = openList(host, state, 2);
        model.addAllItemsChecked(state);
        QVERIFY(server_->setFault(QStringLiteral("rejectDocumentShare"), QJsonObject{{"status", 409}, {"after", 1}}));
        QVERIFY(press(list, QStringLiteral("Rejeitar todos")));
        QTRY_COMPARE_WITH_TIMEOUT(host.navigator()->depth(), 1, 30000);
        QCOMPARE(snackText(host), QStringLiteral("Documento(s) não rejeitados"));
        QCOMPARE(state.read(cells::numberOfDocumentsSharedSync), 2);
        QCOMPARE(state.read(cells::numberOfDocumentsShared), 0);
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QCOMPARE(server_->requestLog(QStringLiteral("rejectDocumentShare")).size(), 2);
    }

    void theLoginRunsThePassAndReleasesInputAtTheEnd() {
        const auth::PostLoginSync& pass = auth::postLoginSync();
        QVERIFY(pass);
        state::Store state;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* login = new QWidget;
        host.navigator()->push(login, ui::Transition::None);
        runTask(pass(login, state), 60000);
        QCOMPARE(snackText(host), QStringLiteral("Pedido(s) importado(s) com sucesso"));
        QVERIFY(!host.loader()->isShowing());
        // The reloads end the pass; only then is input released and the date shown.
        QTRY_VERIFY_WITH_TIMEOUT(!state.read(cells::isAbsorbingSync), 30000);
        QCOMPARE(state.read(cells::formattedDate), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(state.read(cells::numberOfDocumentsImportedSync) > 0);
    }
};

QTEST_MAIN(TestSynchronizationBar)
#include "tst_synchronization_bar.moc"
