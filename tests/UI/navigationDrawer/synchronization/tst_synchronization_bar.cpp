// The synchronisation bar and the sync pass as the user meets them, against the stand-in: the
// bar's buttons pressed through assistive technology, each action ending once with its list
// screen closed, input released and its snack bar; the pass started as the login starts it.
#include "../../../view_model/documentLists/document_seed.h"
#include "UI/navigationDrawer/synchronization/update_checked_documents.h"
#include "accessible_finder.h"
#include "model/general_documents_object.h"
#include "permissions/permissions_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "snack_bar.h"
#include "standin_session.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "ui_items/services/feature_services.h"
#include "utils/document_files.h"
#include "view_model/auth/login_model.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

using namespace tw;
using test::press;
using test::runTask;
using test::snackText;

class TestSynchronizationBar : public QObject {
    Q_OBJECT
    test::StandinSession session_;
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
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar, TwPermissionsPluginRegisterWithRegistrar},
                           std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        QVERIFY(session_.server().clearRequestLog());
        test::clearDocuments();
    }
    void cleanupTestCase() { session_.stop(); }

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
        QVERIFY(test::findIn(list, QStringLiteral("IMPORTAR TODOS"), QAccessible::Button) == nullptr);
        model.addItemChecked(state, shown->at(0));
        model.addItemChecked(state, shown->at(1));
        QVERIFY(press(list, QStringLiteral("IMPORTAR (2)")));
        QTRY_VERIFY(host.loader()->isShowing());
        QVERIFY(state.read(cells::isAbsorbingSync));
        press(list, QStringLiteral("IMPORTAR (2)"));  // a second press while it runs does nothing
        QTRY_COMPARE_WITH_TIMEOUT(host.navigator()->depth(), 1, 60000);
        QCOMPARE(snackText(host), QStringLiteral("Documento(s) importado(s) com sucesso"));
        QVERIFY(!host.loader()->isShowing());
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QCOMPARE(state.read(cells::numberOfDocumentsImportedSync), offered - 2);
        QCOMPARE(state.read(cells::numberOfDocumentsImported), 0);
        QVERIFY(state.read(cells::listItemsCheckedDocumentsImport)->empty());
        QVERIFY(state.read(cells::listDocumentsImport)->empty());
        QCOMPARE(session_.server().requestLog(QStringLiteral("listDocsMetadata")).size(), 2);
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 2);
        QCOMPARE(
            int(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size()),
            2);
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
        QVERIFY(session_.server().setFault(QStringLiteral("rejectDocumentShare"),
                                           QJsonObject{{"status", 409}, {"after", 1}}));
        QVERIFY(press(list, QStringLiteral("REJEITAR TODOS")));
        QTRY_COMPARE_WITH_TIMEOUT(host.navigator()->depth(), 1, 30000);
        QCOMPARE(snackText(host), QStringLiteral("Documento(s) não rejeitados"));
        QCOMPARE(state.read(cells::numberOfDocumentsSharedSync), 2);
        QCOMPARE(state.read(cells::numberOfDocumentsShared), 0);
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QCOMPARE(session_.server().requestLog(QStringLiteral("rejectDocumentShare")).size(), 2);
    }

    // Deleting shows its snack bar before the list closes, also when the deletion is refused; the
    // hub count drops only when the documents went.
    void deletingTellsItsEndBeforeTheListCloses_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("hubCount");
        QTest::newRow("deleted") << false << QStringLiteral("Documento(s) removido(s) com sucesso") << 0 << 3;
        QTest::newRow("refused") << true << QStringLiteral("Documento(s) não removido(s)") << 2 << 5;
    }
    void deletingTellsItsEndBeforeTheListCloses() {
        QFETCH(bool, refused);
        QFETCH(QString, snack);
        QFETCH(int, left);
        QFETCH(int, hubCount);
        test::seed({{1, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
                    {2, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Passaporte"), QStringLiteral("234590815")}});
        auto db = test::seedDatabase();
        if (refused)
            runTask(db->execute(QStringLiteral(
                "CREATE TRIGGER trap BEFORE DELETE ON tb_documentDetails BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const auto dropTrap = qScopeGuard([&] {
            if (refused) runTask(db->execute(QStringLiteral("DROP TRIGGER trap")));
        });
        state::Store state;
        auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        for (const qint64 id : {1, 2}) {
            rows->push_back(std::make_shared<GeneralDocumentsObject>());
            rows->back()->docIdDownload = id;
        }
        state.set(cells::tempListDocumentsInvalid, rows);
        auto ticked = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        *ticked = *rows;
        state.set(cells::listItemsCheckedDocumentsInvalid, ticked);
        state.set(cells::numberOfDocumentsInvalidSync, 5);
        ui::AppHost host;
        QWidget* list = openList(host, state, 3);
        QStringList snackWhenOverlayHid;
        QObject::connect(host.loader(), &ui::LoaderOverlay::showingChanged, &host, [&](bool showing) {
            if (!showing) snackWhenOverlayHid << test::snackText(host);
        });
        QVERIFY(press(list, QStringLiteral("ELIMINAR TODOS")));
        QTRY_COMPARE_WITH_TIMEOUT(host.navigator()->depth(), 1, 30000);
        QCOMPARE(snackText(host), snack);
        QCOMPARE(snackWhenOverlayHid, QStringList{snack});
        QCOMPARE(state.read(cells::numberOfDocumentsInvalidSync), hubCount);
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QCOMPARE(int(runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size()), left);
    }

    void theTickedDocumentsWithANewerVersionAreUpdated_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("answers as asked") << QJsonObject();
        // The answers name documents that were not ticked: none of them is fetched or stored.
        QTest::newRow("answers with documents not ticked") << QJsonObject{{"unasked", 20}};
    }
    void theTickedDocumentsWithANewerVersionAreUpdated() {
        QFETCH(QJsonObject, fault);
        if (!fault.isEmpty()) {
            QVERIFY(session_.server().setFault(QStringLiteral("listDocsToUpdate"), fault));
            QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"), fault));
        }
        test::seed({{700104, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Certificado antigo"),
                     QStringLiteral("234590815")},
                    {700101, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")}});
        runTask(test::seedDatabase()->execute(QStringLiteral(
            "UPDATE tb_documentDetails SET docNum = CASE docIdDownload WHEN 700104 THEN 'CC-MCP-2018-000977' "
            "ELSE 'CIM-PT-2019-004512' END, docDataUltimaAtual = '2030-01-01 00:00:00'")));
        session_.server().bumpVersion(QStringLiteral("CC-MCP-2018-000977"), QStringLiteral("2031-01-01 00:00:00"));
        state::Store state;
        for (const auto& [number, date] : {std::pair{"CC-MCP-2018-000977", "2030-01-01 00:00:00"},
                                           std::pair{"CIM-PT-2019-004512", "2030-01-01 00:00:00"}}) {
            auto row = std::make_shared<GeneralDocumentsObject>();
            row->docNum = QString::fromLatin1(number);
            row->docDataUltimaAtual = QString::fromLatin1(date);
            state.read(cells::listItemsCheckedMaritimeDocuments)->push_back(row);
        }
        state.set(cells::isBottNavHidden, true);
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* screen = new QWidget;
        host.navigator()->push(screen, ui::Transition::None);
        runTask(updateCheckedDocuments(screen, state, 3, std::chrono::milliseconds(0)), 60000);
        QCOMPARE(snackText(host), QStringLiteral("Documento(s) atualizados com sucesso"));
        // Only the newer one was fetched.
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 1);
        QVERIFY(QFile::exists(document_files::pdfPath(700104)));
        const Rows rows = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT docDataUltimaAtual FROM tb_documentDetails WHERE docIdDownload = 700104")));
        QCOMPARE(rows.first().value(QStringLiteral("docDataUltimaAtual")).toString(),
                 QStringLiteral("2031-01-01 00:00:00"));
        QCOMPARE(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size(),
                 2);
        QVERIFY(state.read(cells::listItemsCheckedMaritimeDocuments)->empty());
        QVERIFY(!state.read(cells::isBottNavHidden));
        QVERIFY(!state.read(cells::isAbsorbingSync));
        QVERIFY(!host.loader()->isShowing());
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
