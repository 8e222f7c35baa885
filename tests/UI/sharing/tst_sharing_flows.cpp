// Sharing as a user does it, through the accessibility interface, against the stand-in backend
// over HTTPS: the bar of selected documents of the own documents, the share and cancel-share
// sheets, the Confirm PIN screen and the results dialog, page by page.
#include "../../view_model/sharing/sharing_fixture.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/maritimeDocuments/maritime_documents.h"
#include "UI/sharing/bottom_app_bar_checked_docs.h"
#include "UI/sharing/share_results_dialog.h"
#include "accessible_finder.h"
#include "data_ref/create_documents_share_ref.h"
#include "model/person_object.h"
#include "open_on_host.h"
#include "secure_storage/secure_storage_plugin.h"
#include "snack_bar.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/lists/document_list_model.h"
#include "ui_items/lists/document_list_view.h"
#include "ui_items/rows/document_item.h"
#include "ui_items/services/feature_services.h"
#include "utils/validators.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/sharing/share_documents_modal_model.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace tw;
using documents::MaritimeDocuments;
using test::findIn;
using test::findShownIn;
using test::press;
using test::runTask;
using test::snackText;

namespace {

// Finds the target by name and role with findIn and runs the named accessibility action on it.
// Returns false when the target is missing or has no action interface, so callers can QVERIFY the
// result.
bool act(QWidget* root, const QString& name, QAccessible::Role role, const QString& action) {
    auto* target = findIn(root, name, role);
    if (!target || !target->actionInterface()) return false;
    target->actionInterface()->doAction(action);
    return true;
}

// Toggles a checkbox the way a screen reader would, by way of act.
bool tick(QWidget* root, const QString& name) {
    return act(root, name, QAccessible::CheckBox, QAccessibleActionInterface::toggleAction());
}

// The NIF fields on show (a rebuilt sheet's old fields wait, hidden, for their deletion).
QList<kit::MyTextFormField*> shownFields(QWidget* sheet) {
    // The add-user loop counts these fields to see that a new one has appeared. Counting hidden
    // leftovers would make that count wrong.
    QList<kit::MyTextFormField*> fields;
    for (auto* field : sheet->findChildren<kit::MyTextFormField*>())
        if (field->isVisibleTo(sheet)) fields << field;
    return fields;
}

}  // namespace

class TestSharingFlows : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    // A plain QObject kept for the test's whole lifetime. It is passed as the context to
    // registerDemoUserWithPin and putCreateDocumentShare.
    QObject screen_;

    // The own documents with the given ones ticked, the tab bar handed to the bar of actions.
    MaritimeDocuments* openTicked(ui::AppHost& host, state::Store& store, const QList<qint64>& ticked) {
        // Returns nullptr when the screen cannot be opened on the host, and callers check for
        // that.
        auto* list = test::openOnHost<MaritimeDocuments>(host, store);
        if (!list) return nullptr;
        // Ticks only the loaded rows whose docIdDownload is in the list. The ticks must be in
        // place before the tab bar is handed over.
        for (const auto& row : *store.read(cells::tempListMaritimeDocuments))
            if (ticked.contains(row->docIdDownload)) documents::DocumentListImp(3).addItemChecked(store, row);
        BottomNavModelImp().modifyBottNavHidden(store);
        return list;
    }

    // Types the PIN on the Confirm PIN screen on top and proceeds; false when it is not there.
    bool confirmPin(ui::AppHost& host) {
        // Looks for the PIN screen only in the top popup. Typing goes to the PIN field's editor,
        // and the result is whatever pressing "AVANÇAR" returns.
        auto* pin = host.topPopup() ? host.topPopup()->findChild<ConfirmPin*>() : nullptr;
        if (!pin) return false;
        QTest::keyClicks(pin->pinField()->editor(), QStringLiteral("1234"));
        return press(pin, QStringLiteral("AVANÇAR"));
    }

    // Two documents of the ship "PT-9", besides the own ones.
    static void seedShipDocuments() {
        // Both rows carry the plate "PT-9", which is what shipDocumentCount and the ship list
        // filter on.
        test::seed({{810001, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença de pesca"),
                     QStringLiteral("500100200"), QStringLiteral("Armador"), QStringLiteral("PT-9")},
                    {810002, QStringLiteral("[NAVIO]"), 0, QStringLiteral("Certificado de arqueação"),
                     QStringLiteral("500100200"), QStringLiteral("Armador"), QStringLiteral("PT-9")}});
    }
    // Counts the local detail rows for "PT-9". The tests expect 2, showing that nothing was
    // deleted.
    static int shipDocumentCount() {
        return int(test::localRows(
                       QStringLiteral("SELECT docIdDownload FROM tb_documentDetails WHERE docMatriculaNavio = 'PT-9'"))
                       .size());
    }

    // Looks only in the top popup, so this returns nullptr while another popup lies over the
    // dialog.
    sharing_ui::ShareResultsDialog* resultsDialog(ui::AppHost& host) {
        return host.topPopup() ? host.topPopup()->findChild<sharing_ui::ShareResultsDialog*>() : nullptr;
    }

    // The result lines shown, as "nif text", and their marks' colours.
    static QStringList shownLines(QWidget* dialog, QList<QColor>* colours = nullptr) {
        // Skips marks that are hidden from the dialog, such as those of other pages. Each line is
        // the accessible name of the mark's parent, in the order findChildren returns them.
        QStringList lines;
        for (auto* mark : dialog->findChildren<sharing_ui::LinePainter*>()) {
            if (!mark->isVisibleTo(dialog)) continue;
            lines << mark->parentWidget()->accessibleName();
            if (colours) colours->append(mark->shapeColor());
        }
        return lines;
    }

private Q_SLOTS:
    void initTestCase() {
        // Starts the session with the secure-storage plugin's registrant and a 20-second limit. A
        // non-empty string is the failure text, and it is printed.
        const QString failed = session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUserWithPin(session_.server(), &screen_));
    }
    void init() {
        // Every test starts with the server's faults, state and request log reset and the own
        // documents seeded again, so the share counts below hold for each test.
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        QVERIFY(session_.server().clearRequestLog());
        test::seedOwnDocuments();
    }
    void cleanupTestCase() { session_.stop(); }

    // Two documents, two typed NIFs, recipients allowed to share on: four shares, one page of
    // results per document, the recipients recorded and the rows marked as shared.
    void shareTwoDocumentsWithTwoNifs() {
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        // Ticks both own documents, so the share sheet works on two documents and the results
        // dialog has two pages.
        MaritimeDocuments* list = openTicked(host, store, {test::kFirstDocument, test::kSecondDocument});
        QVERIFY(list);
        // The lists are read again after the run; the store stays until they have been.
        QSignalSpy reloaded(store.notifier(cells::refreshFlagMaritimeDocumentsDetails), &state::CellNotifier::changed);
        // The scope guard also runs when a QVERIFY returns early. It waits up to 10 s for the
        // reload, so the store is not destroyed while the reload still uses it.
        const auto settle = qScopeGuard([&] { (void)QTest::qWaitFor([&] { return !reloaded.isEmpty(); }, 10000); });
        // A tick left from an earlier opening, on a person no longer on show, sends nothing.
        auto stale = std::make_shared<PersonObject>();
        stale->nif = QStringLiteral("100000002");
        // Puts a stale tick into the share sheet's ticked cell before the sheet opens. The check
        // after opening shows that opening emptied it.
        store.read(cells::listItemsCheckedDocumentsShareModal)->push_back(stale);
        QTRY_VERIFY(list->findChild<sharing_ui::BottomAppBarCheckedDocs*>());
        QVERIFY(press(list, QStringLiteral("PARTILHAR")));
        QTRY_COMPARE(host.popupCount(), 1);
        QPointer<ui::Popup> sheet = host.topPopup();
        QVERIFY(store.read(cells::listItemsCheckedDocumentsShareModal)->empty());
        QVERIFY(findIn(sheet, QStringLiteral("Não há utilizadores recentes")));
        // The share opener sets this pair to {0, 0}. The cancel-several opener sets {1, 0}, as the
        // cancel test checks.
        QCOMPARE(*store.read(cells::shareRevokeStateArray), (std::vector<int>{0, 0}));

        // For each NIF, waits for one more visible field and types into the last one. The order of
        // typing sets the order of listOfNifsToShareWith and of the recent users recorded.
        for (const QString& nif : {test::kRuiNif, test::kAnaNif}) {
            const int before = int(shownFields(sheet).size());
            QVERIFY(press(sheet, QStringLiteral("Adicionar utilizador")));
            QTRY_COMPARE(int(shownFields(sheet).size()), before + 1);
            auto* field = shownFields(sheet).last();
            QTest::keyClicks(field->editor(), nif);
        }
        // The count in the label is the two typed NIFs. The stale tick is not counted.
        QVERIFY(press(sheet, QStringLiteral("PARTILHAR (2)")));
        QTRY_COMPARE(host.popupCount(), 2);
        QVERIFY(press(host.topPopup(), QStringLiteral("PARTILHAR")));
        QTRY_VERIFY(findIn(host.topPopup(), QStringLiteral("Atenção")));
        // "PERMITIR" lets the recipients share the documents on. The PIN screen comes next.
        QVERIFY(press(host.topPopup(), QStringLiteral("PERMITIR")));
        QTRY_VERIFY(host.topPopup()->findChild<ConfirmPin*>());
        QCOMPARE(*store.read(cells::listOfNifsToShareWith), (std::vector<QString>{test::kRuiNif, test::kAnaNif}));
        QVERIFY(confirmPin(host));
        // Four create requests go to the server before the dialog opens, so the wait is longer.
        QTRY_VERIFY_WITH_TIMEOUT(resultsDialog(host), 30000);
        QVERIFY(!host.loader()->isShowing());

        auto* dialog = resultsDialog(host);
        const QStringList shared{test::kRuiNif + QStringLiteral(" Partilha bem sucedida"),
                                 test::kAnaNif + QStringLiteral(" Partilha bem sucedida")};
        QList<QColor> colours;
        QTRY_VERIFY(findIn(dialog, test::kFirstNum));
        QTRY_COMPARE(shownLines(dialog), shared);
        shownLines(dialog, &colours);
        QCOMPARE(colours, (QList<QColor>{style::warningGreen, style::warningGreen}));
        QVERIFY(findIn(dialog, QStringLiteral("Doc. #")));
        // The dialog shows the NIF in groups of three: "198765436" appears as "198 765 436".
        QVERIFY(findIn(dialog, QStringLiteral("198 765 436")));
        QVERIFY(!findIn(dialog, QStringLiteral("ANTERIOR"), QAccessible::Button));
        QVERIFY(press(dialog, QStringLiteral("SEGUINTE")));
        QTRY_VERIFY(findIn(dialog, test::kSecondNum));
        // A new page shows once the event loop has run.
        QTRY_COMPARE(shownLines(dialog), shared);
        QVERIFY(!findIn(dialog, QStringLiteral("SEGUINTE"), QAccessible::Button));
        QVERIFY(findIn(dialog, QStringLiteral("ANTERIOR"), QAccessible::Button));
        // Only its close icon ends it.
        host.handleBack();
        QCOMPARE(resultsDialog(host), dialog);
        QCOMPARE(host.popupCount(), 4);
        QVERIFY(press(dialog, QStringLiteral("Fechar")));
        // "Fechar" closes every popup and resets the selection: the tab bar is back, the ticks are
        // empty and no text fields are counted.
        QTRY_COMPARE(host.popupCount(), 0);
        QCOMPARE(host.navigator()->top(), list);
        QVERIFY(!store.read(cells::isBottNavHidden));
        QVERIFY(store.read(cells::listItemsCheckedMaritimeDocuments)->empty());
        QCOMPARE(store.read(cells::numberOfTextFormFields), 0);

        // The server list also holds one share on 700104 that this run does not create. It is the
        // same before and after.
        QCOMPARE(test::activeSharesByDemo(session_.server()),
                 (QStringList{"700101 198765436", "700101 227600142", "700102 198765436", "700102 227600142",
                              "700104 198765436"}));
        // The local rows carry the recipients' names for each NIF and document.
        QCOMPARE(test::localShares(),
                 (QStringList{"docIdDownload=700101;sharedWithNif=198765436;sharedWithNome=Rui Manuel Almeida",
                              "docIdDownload=700101;sharedWithNif=227600142;sharedWithNome=Ana Catarina Sousa",
                              "docIdDownload=700102;sharedWithNif=198765436;sharedWithNome=Rui Manuel Almeida",
                              "docIdDownload=700102;sharedWithNif=227600142;sharedWithNome=Ana Catarina Sousa"}));
        QCOMPARE(test::sharedFlag(test::kFirstDocument), 1);
        QCOMPARE(test::sharedFlag(test::kSecondDocument), 1);
        // Recent users are recorded in the order the NIFs were typed, each with the same
        // idUserEntity.
        QCOMPARE(
            test::localRows(QStringLiteral("SELECT recentUserNif, idUserEntity FROM tb_recentUsers ORDER BY id")),
            (QStringList{"idUserEntity=10231;recentUserNif=198765436", "idUserEntity=10231;recentUserNif=227600142"}));
        // The list, read again, marks both rows as shared.
        auto* model = qobject_cast<kit::DocumentListModel*>(list->findChild<kit::DocumentListView*>()->model());
        QVERIFY(model);
        // The reload is asynchronous, so the row count and the shared states are waited for.
        QTRY_COMPARE(model->rowCount(), 2);
        QTRY_VERIFY(model->fieldsAt(0).sharedState == 1 && model->fieldsAt(1).sharedState == 1);
        // sharedStateLook maps state 1 to the label "Partilhado".
        QCOMPARE(kit::sharedStateLook(model->fieldsAt(0).sharedState).text, QStringLiteral("Partilhado"));
    }

    // Cancelling ticked recipients in the cancel-several sheet revokes exactly their shares; the
    // shared flag goes only with the last share.
    void cancelTickedRecipients_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("activeAfter");
        QTest::addColumn<QStringList>("localAfter");
        QTest::addColumn<int>("flagAfter");
        // Ticking one of the two recipients revokes only that recipient's share, so the flag stays
        // 1. Ticking both leaves only the untouched 700104 share on the server and sets the flag
        // to 0.
        QTest::newRow("one of two")
            << QStringList{"Rui Manuel Almeida"} << QStringList{"700101 227600142", "700104 198765436"}
            << QStringList{"docIdDownload=700101;sharedWithNif=227600142;sharedWithNome=Ana Catarina Sousa"} << 1;
        QTest::newRow("both") << QStringList{"Rui Manuel Almeida", "Ana Catarina Sousa"}
                              << QStringList{"700104 198765436"} << QStringList() << 0;
    }
    void cancelTickedRecipients() {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, activeAfter);
        QFETCH(QStringList, localAfter);
        QFETCH(int, flagAfter);
        // Creates both shares of the first document on the server and stores matching local rows,
        // so the cancel sheet lists both recipients.
        for (const QString& nif : {test::kRuiNif, test::kAnaNif}) {
            DocumentsShareInfoObject share{QString::number(test::kFirstDocument), nif,
                                           QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("2029-01-01 00:00:00"),
                                           false};
            runTask(putCreateDocumentShare(&screen_, share));
        }
        test::storeLocalShare(test::kFirstDocument, test::kRuiNif, QStringLiteral("Rui Manuel Almeida"));
        test::storeLocalShare(test::kFirstDocument, test::kAnaNif, QStringLiteral("Ana Catarina Sousa"));

        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        // Only the first document is ticked, so the results dialog has a single page.
        MaritimeDocuments* list = openTicked(host, store, {test::kFirstDocument});
        QVERIFY(list);
        QTRY_VERIFY(list->findChild<sharing_ui::BottomAppBarCheckedDocs*>());
        QSignalSpy reloaded(store.notifier(cells::refreshFlagMaritimeDocumentsDetails), &state::CellNotifier::changed);
        const auto settle = qScopeGuard([&] { (void)QTest::qWaitFor([&] { return !reloaded.isEmpty(); }, 10000); });
        QVERIFY(press(list, QStringLiteral("CANCELAR PARTILHA")));
        QTRY_COMPARE(host.popupCount(), 1);
        QPointer<ui::Popup> sheet = host.topPopup();
        QCOMPARE(*store.read(cells::shareRevokeStateArray), (std::vector<int>{1, 0}));
        QVERIFY(press(sheet, QStringLiteral("Cédula Marítima Joana Marques Ferreira")));
        QTRY_VERIFY(findIn(sheet, QStringLiteral("Rui Manuel Almeida"), QAccessible::CheckBox));
        for (const QString& name : ticked) {
            QVERIFY(tick(sheet, name));
            // Waits until the box reports checked before ticking the next one, so the counted
            // label matches the ticks.
            QTRY_VERIFY(findIn(sheet, name, QAccessible::CheckBox)->state().checked);
        }
        // For example, "CANCELAR PARTILHA (2)" when both recipients are ticked.
        const QString cancel = QStringLiteral("CANCELAR PARTILHA (%1)").arg(ticked.size());
        QTRY_VERIFY(findIn(sheet, cancel, QAccessible::Button));
        QVERIFY(press(sheet, cancel));
        QTRY_COMPARE(host.popupCount(), 2);
        QVERIFY(press(host.topPopup(), QStringLiteral("SIM")));
        QTRY_VERIFY(host.topPopup()->findChild<ConfirmPin*>());
        QVERIFY(confirmPin(host));
        QTRY_VERIFY_WITH_TIMEOUT(resultsDialog(host), 30000);
        auto* dialog = resultsDialog(host);
        QStringList expected;
        for (const QString& name : ticked)
            expected << (name.startsWith(u'R') ? test::kRuiNif : test::kAnaNif) +
                            QStringLiteral(" Cancelamento de partilha bem sucedido");
        QTRY_COMPARE(shownLines(dialog), expected);
        QVERIFY(!findIn(dialog, QStringLiteral("SEGUINTE"), QAccessible::Button));
        QVERIFY(press(dialog, QStringLiteral("Fechar")));
        QTRY_COMPARE(host.popupCount(), 0);
        QVERIFY(store.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal)->empty());

        QCOMPARE(test::activeSharesByDemo(session_.server()), activeAfter);
        QCOMPARE(test::localShares(), localAfter);
        QCOMPARE(test::sharedFlag(test::kFirstDocument), flagAfter);
        // Exactly one revoke request is sent per ticked recipient, with none for recipients left
        // unticked.
        QCOMPARE(session_.server().requestLog(QStringLiteral("revokeDocumentShare")).size(), ticked.size());
        // The lists were read again after the run (and before the store goes).
        QTRY_VERIFY(!reloaded.isEmpty());
    }

    // A run with nothing to send opens no empty results dialog.
    void aRunWithNothingToSendSaysSo() {
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        // Instead of going through the sheets, this test fills the cells the PIN's confirmed
        // action reads and calls that action directly.
        auto* screen = new QWidget;
        host.navigator()->push(screen, ui::Transition::None);
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docIdDownload = test::kFirstDocument;
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        documents->push_back(document);
        store.set(cells::listOfDocumentsToBeRevoked, documents);
        auto elsewhere = std::make_shared<PersonObject>();
        elsewhere->nif = test::kRuiNif;
        elsewhere->docIdDownload = test::kSecondDocument;
        // The ticked person's docIdDownload is the second document, which is not among the
        // documents to revoke, so no document–person pair matches.
        store.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal)->push_back(elsewhere);
        auto pair = state::newList<int>();
        *pair = {1, 0};
        // {1, 0} is the pair the cancel-several opener sets, which sends the action down its
        // revoke path.
        store.set(cells::shareRevokeStateArray, pair);
        // The action registered for kShareOrRevokeIndex. QVERIFY fails if none is registered.
        const auto action = confirm_pin::confirmedAction(confirm_pin::kShareOrRevokeIndex);
        QVERIFY(action);
        QVERIFY(runTask(action(screen, store)));
        QCOMPARE(host.popupCount(), 0);
        QVERIFY(!host.loader()->isShowing());
        QCOMPARE(snackText(host), QStringLiteral("Não havia partilhas a criar ou a cancelar"));
        // No revoke request reached the server at all.
        QCOMPARE(session_.server().requestLog(QStringLiteral("revokeDocumentShare")).size(), 0);
    }

    // A connection lost after the first share: the results still open, on the share made and the
    // pair not sent, and the lists are read again; the PIN screen takes no second press.
    void aLostConnectionStillShowsTheResults() {
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* screen = new QWidget;
        host.navigator()->push(screen, ui::Transition::None);
        // Each document has a docNum, so the dialog's pages can be told apart by kFirstNum and
        // kSecondNum.
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        for (const auto& [id, num] :
             {std::pair{test::kFirstDocument, test::kFirstNum}, std::pair{test::kSecondDocument, test::kSecondNum}}) {
            auto document = std::make_shared<GeneralDocumentsObject>();
            document->docIdDownload = id;
            document->docNum = num;
            documents->push_back(document);
        }
        // Fills the share cells through the model instead of the sheet: two documents, one NIF and
        // the pair {0, 0}.
        sharing::ShareDocumentsModalModelImp model;
        model.setListOfDocumentsToBeSharedDocumentsShareModal(store, documents);
        model.addToListOfNifsToBeShared(store, test::kRuiNif);
        model.setShareRevokeStateArray(store, 0, 0);
        QSignalSpy reloaded(store.notifier(cells::refreshFlagMaritimeDocumentsDetails), &state::CellNotifier::changed);
        const auto settle = qScopeGuard([&] { (void)QTest::qWaitFor([&] { return !reloaded.isEmpty(); }, 10000); });

        const QString endpoint = QStringLiteral("createDocumentShare");
        QVERIFY(session_.server().clearRequestLog());
        // The first createDocumentShare is delayed by 1000 ms, once only, which leaves the watch
        // time to act while that request is in flight.
        QVERIFY(session_.server().setFault(endpoint, {{"delay", 1000}, {"times", 1}}));
        QTimer watch;
        watch.setInterval(10);
        // Polls every 10 ms. As soon as the first create request is logged, the connectivity probe
        // is pointed at a host that cannot resolve, so the check before the second document fails.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (session_.server().requestLog(endpoint).isEmpty()) return;
            Validators::setProbeHost(QStringLiteral("no-such-host.invalid"));
            watch.stop();
        });
        // Restores the probe host on any exit, so later tests are not run with the connection seen
        // as lost.
        const auto reconnect = qScopeGuard([] { Validators::setProbeHost(QString()); });
        watch.start();
        const auto action = confirm_pin::confirmedAction(confirm_pin::kShareOrRevokeIndex);
        QVERIFY(action);
        QVERIFY(runTask(action(screen, store)));
        // Only the first document's create request was sent. The second pair never reached the
        // server.
        QCOMPARE(session_.server().requestLog(endpoint).size(), 1);
        QVERIFY(!host.loader()->isShowing());
        QCOMPARE(snackText(host), QStringLiteral("Sem ligação à internet"));
        auto* dialog = resultsDialog(host);
        QVERIFY(dialog);
        QTRY_VERIFY(findIn(dialog, test::kFirstNum));
        QList<QColor> colours;
        QTRY_COMPARE(shownLines(dialog), QStringList{test::kRuiNif + QStringLiteral(" Partilha bem sucedida")});
        QVERIFY(press(dialog, QStringLiteral("SEGUINTE")));
        QTRY_VERIFY(findIn(dialog, test::kSecondNum));
        // The second page shows the pair that was not sent, marked in red.
        QTRY_COMPARE(shownLines(dialog), QStringList{test::kRuiNif + QStringLiteral(" Sem ligação à internet")});
        shownLines(dialog, &colours);
        QCOMPARE(colours, QList<QColor>{style::warningRed});
        QTRY_VERIFY(!reloaded.isEmpty());
        // On the server, only the first document's new share exists, beside the 700104 share.
        QCOMPARE(test::activeSharesByDemo(session_.server()), (QStringList{"700101 198765436", "700104 198765436"}));
    }

    // The three-state button that empties the selection ends selection mode as the last untick
    // does, so that the bar of actions does not stay over nothing.
    void theThreeStateButtonEndsSelectionMode() {
        seedShipDocuments();
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        store.set(cells::chosenShipPlate, QStringLiteral("PT-9"));
        // The ship list reads chosenShipPlate, which is set just before, so it loads the two
        // "PT-9" rows.
        auto* list = new documents::DocumentListScreen(kit::ShipDocumentsList, store);
        host.navigator()->push(list, ui::Transition::None);
        QVERIFY(QTest::qWaitFor([&] { return !list->isLoading(); }, 10000));
        QCOMPARE(store.read(cells::tempListShipDocumentsDetails)->size(), size_t(2));
        // Ticks every loaded row, so the three-state button starts in its all-ticked state.
        for (const auto& row : *store.read(cells::tempListShipDocumentsDetails))
            documents::DocumentListImp(6).addItemChecked(store, row);
        BottomNavModelImp().modifyBottNavHidden(store);
        QTRY_VERIFY(list->findChild<sharing_ui::BottomAppBarCheckedDocs*>());
        // Pressing the three-state button, which is named after its current state, empties the
        // selection. Its name then changes to "own", and the tab bar comes back.
        QVERIFY(press(list, QStringLiteral("document")));
        QTRY_VERIFY(findIn(list, QStringLiteral("own"), QAccessible::Button));
        QVERIFY(store.read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        QVERIFY(!store.read(cells::isBottNavHidden));
        // The bar of actions has gone, so its delete action is no longer on show.
        QTRY_VERIFY(!findShownIn(list, QStringLiteral("ELIMINAR")));
        // A press that empties nothing leaves the tab bar as it is.
        QVERIFY(press(list, QStringLiteral("own")));
        // With nothing ticked, the next press only moves the button on to "people". The tab bar
        // stays shown.
        QTRY_VERIFY(findIn(list, QStringLiteral("people"), QAccessible::Button));
        QVERIFY(!store.read(cells::isBottNavHidden));
    }

    // Each action of the bar refuses an empty selection with the black message; nothing opens.
    void theBarRefusesAnEmptySelection_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("delete") << "ELIMINAR";
        QTest::newRow("share") << "PARTILHAR";
        QTest::newRow("cancel sharing") << "CANCELAR PARTILHA";
    }
    void theBarRefusesAnEmptySelection() {
        QFETCH(QString, action);
        seedShipDocuments();
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        // The bar is pushed on its own with no ticked documents, so each action meets an empty
        // selection.
        auto* bar = new sharing_ui::BottomAppBarCheckedDocs(6, store);
        host.navigator()->push(bar, ui::Transition::None);
        QVERIFY(press(bar, action));
        QTRY_COMPARE(snackText(host), QStringLiteral("Não há documentos selecionados"));
        QCOMPARE(host.popupCount(), 0);
        // Both ship documents are still there after the delete action, so the refusal removed
        // nothing.
        QCOMPARE(shipDocumentCount(), 2);
    }

    // A selection emptied while the confirmation is open removes nothing and says no success.
    void aDeletionOfASelectionEmptiedMeanwhileRemovesNothing() {
        seedShipDocuments();
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        store.set(cells::chosenShipPlate, QStringLiteral("PT-9"));
        auto* list = new documents::DocumentListScreen(kit::ShipDocumentsList, store);
        host.navigator()->push(list, ui::Transition::None);
        QVERIFY(QTest::qWaitFor([&] { return !list->isLoading(); }, 10000));
        // Ticks one row, so the delete confirmation opens.
        documents::DocumentListImp(6).addItemChecked(store, store.read(cells::tempListShipDocumentsDetails)->front());
        BottomNavModelImp().modifyBottNavHidden(store);
        QTRY_VERIFY(list->findChild<sharing_ui::BottomAppBarCheckedDocs*>());
        QVERIFY(press(list, QStringLiteral("ELIMINAR")));
        QTRY_COMPARE(host.popupCount(), 1);
        // Empties the ticks while the confirmation is still open, so "REMOVER" finds nothing to
        // delete.
        documents::DocumentListImp(6).clearAllItemsChecked(store);
        QVERIFY(press(host.topPopup(), QStringLiteral("REMOVER")));
        QTRY_COMPARE(host.popupCount(), 0);
        QCOMPARE(snackText(host), QStringLiteral("Não há documentos selecionados"));
        QCOMPARE(shipDocumentCount(), 2);
    }

    // The bar's Update hands the list's kind to the update of ticked documents, when one is there.
    void updateHandsItsKindToTheUpdate_data() {
        QTest::addColumn<int>("kind");
        // One row per list kind that the bar is built with here.
        for (int kind : {2, 3, 4, 6}) QTest::addRow("kind %d", kind) << kind;
    }
    void updateHandsItsKindToTheUpdate() {
        QFETCH(int, kind);
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* bar = new sharing_ui::BottomAppBarCheckedDocs(kind, store);
        host.navigator()->push(bar, ui::Transition::None);
        // The test expects four buttons. The click just after uses the last one, which is the same
        // button as "ATUALIZAR".
        QCOMPARE(bar->buttons().size(), 4);
        auto& services = kit::featureServices();
        const auto kept = services.updateCheckedDocuments;
        // featureServices is shared by the whole process, so the original hook is put back on any
        // exit, including failed checks.
        const auto restore = qScopeGuard([&] { services.updateCheckedDocuments = kept; });
        services.updateCheckedDocuments = nullptr;
        bar->buttons().last()->click();  // nothing there: nothing happens
        QList<int> kinds;
        QList<QWidget*> contexts;
        QList<state::Store*> stores;
        // The stub records what it was called with and finishes at once.
        services.updateCheckedDocuments = [&](QWidget* context, state::Store& ref, int k) -> QCoro::Task<> {
            stores << &ref;
            kinds << k;
            contexts << context;
            co_return;
        };
        QVERIFY(press(bar, QStringLiteral("ATUALIZAR")));
        // Retried because the call goes through a coroutine. There must be exactly one call,
        // carrying the bar's kind, the test's store and the bar itself as context.
        QTRY_COMPARE(kinds, QList<int>{kind});
        QCOMPARE(stores, QList<state::Store*>{&store});
        QCOMPARE(contexts, QList<QWidget*>{bar});
        // Update opens no popup of its own.
        QCOMPARE(host.popupCount(), 0);
    }
};

// Creates the application object the widgets need and runs each slot in turn.
QTEST_MAIN(TestSharingFlows)
#include "tst_sharing_flows.moc"
