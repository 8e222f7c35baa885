// The Ships tab used through the accessibility interface against a real database file and the
// keyring: the ships, the search on the plate, the tap that opens a ship's documents, and the
// list after the ship's last document is removed.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/bottomNavigation/bottom_nav_screen.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/maritimeDocuments/document_details_card.h"
#include "UI/maritimeDocuments/maritime_documents.h"
#include "UI/maritimeDocuments/subject_list_screen.h"
#include "accessible_finder.h"
#include "attached_engine.h"
#include "document_list_page.h"
#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "open_on_host.h"
#include "qr/qr_code_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "ui_items/lists/row_list_body.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::findShownIn;
using test::pressNamed;

namespace {

// The type string seeded for ship documents.
const QString kShip = QStringLiteral("[NAVIO]");
// The accessible name of the plate search field.
const QString kSearchHint = QStringLiteral("Identificação do navio");

// Pressable names of the shown rows, in display order.
QStringList titles(SubjectListScreen* screen) {
    QStringList out;
    for (auto* row : screen->body()->rows()) out << row->pressableName();
    return out;
}

// The first text field of each shown row, which holds the subtitle.
QStringList subtitles(SubjectListScreen* screen) {
    QStringList out;
    for (auto* row : screen->body()->rows()) out << row->fields().firstText;
    return out;
}

}  // namespace

// Each test runs against a signed-in database file opened once in initTestCase.
class TestShipDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    // The shell's tabs start loads of their own that may end after their test: the store they
    // write to lives as long as the application's does.
    state::Store shellStore_;

    SubjectListScreen* openShips(state::Store& store, ui::AppHost& host) {
        host.resize(400, 720);
        host.show();
        return test::openOnHost<SubjectListScreen>(host, Subjects::Ships, store);
    }

private Q_SLOTS:
    void initTestCase() {
        // The secure storage and QR plugins are registered for the screens these tests open.
        engine_ =
            test::signedInDatabase({TwSecureStoragePluginRegisterWithRegistrar, TwQrCodePluginRegisterWithRegistrar});
        QVERIFY(engine_);
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        test::signIn();
        test::clearDocuments();
        // Three ship documents: plate "PT-1", plate "pt-2" in lower case to test case in the
        // search, and one without a plate, shown as "N/A".
        test::seed({{1, kShip, 1, QStringLiteral("Licença de pesca"), QStringLiteral("234590815"),
                     QStringLiteral("Titular"), QStringLiteral("PT-1")},
                    {2, kShip, 1, QStringLiteral("Vistoria"), QStringLiteral("234590815"), QStringLiteral("Titular"),
                     QStringLiteral("pt-2")},
                    {3, kShip, 1, QStringLiteral("Sem matrícula"), QStringLiteral("234590815")}});
        // Only document 1 gets docActividadeNavio and docTipoNavio, which its subtitle shows.
        test::runTask(test::seedDatabase()->execute(QStringLiteral(
            "UPDATE tb_documentDetails SET docActividadeNavio = 'Pesca', docTipoNavio = 'Arrastão' WHERE docIdDownload = 1")));
    }
    void cleanupTestCase() { engine_.reset(); }

    void withoutShipsOnlyTheMessageShows() {
        test::clearDocuments();
        state::Store store;
        ui::AppHost host;
        auto* screen = openShips(store, host);
        QVERIFY(screen);
        QVERIFY(findShownIn(screen, QStringLiteral("Não há navios para mostrar")));
        QVERIFY(!findShownIn(screen, kSearchHint));
        QVERIFY(!findShownIn(screen, QStringLiteral("Navios")));
    }

    void shipsAreListedAndSearchedByPlate() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openShips(store, host);
        QVERIFY(screen);
        QVERIFY(findShownIn(screen, QStringLiteral("Navios")));
        // The plateless ship is listed first, as "N/A".
        QCOMPARE(titles(screen), (QStringList{"N/A", "PT-1", "pt-2"}));
        // The subtitle joins docActividadeNavio and docTipoNavio with " | ", so a ship without
        // either shows just " | ".
        QCOMPARE(subtitles(screen), (QStringList{" | ", "Pesca | Arrastão", " | "}));

        // What the rows show: their titles in the list, whose scroll bar always shows.
        const QImage shot = screen->grab().toImage();
        // The screenshot is saved only when TW_GRAB_DIR is set; the pixel check below runs in any
        // case.
        if (!qEnvironmentVariableIsEmpty("TW_GRAB_DIR"))
            shot.save(qEnvironmentVariable("TW_GRAB_DIR") + QStringLiteral("/ships.png"));
        QVERIFY(screen->body()->rowArea()->verticalScrollBar()->isVisible());
        auto* firstRow = screen->body()->rows().front();
        // The top-left quarter of the first row, where its title is drawn.
        const QRect title(firstRow->mapTo(screen, QPoint(0, 0)), QSize(firstRow->width() / 2, firstRow->height() / 2));
        int dark = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x) dark += qGray(shot.pixel(x, y)) < 128;
        // More than 20 dark pixels shows that the title text is drawn, not only laid out.
        QVERIFY(dark > 20);

        // "pt" matches both "PT-1" and "pt-2", so the search ignores case; "N/A" does not match.
        QVERIFY(test::typeInto(screen, kSearchHint, QStringLiteral("pt")));
        QCOMPARE(titles(screen), (QStringList{"PT-1", "pt-2"}));
        // "T-2" matches "pt-2" with its case differing, and not "PT-1".
        QVERIFY(test::typeInto(screen, kSearchHint, QStringLiteral("T-2")));
        QCOMPARE(titles(screen), QStringList{"pt-2"});
        // Only the plate is searched, not what the subtitle shows.
        QVERIFY(test::typeInto(screen, kSearchHint, QStringLiteral("Pesca")));
        QVERIFY(titles(screen).isEmpty());
        QVERIFY(findShownIn(screen, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
        QVERIFY(test::typeInto(screen, kSearchHint, QString()));
        QCOMPARE(titles(screen), (QStringList{"N/A", "PT-1", "pt-2"}));
        // After the search is cleared, the shown list equals the full ships list.
        QCOMPARE(store.read(cells::tempListShipDocuments), store.read(cells::listShipDocuments));
    }

    void aTapOpensTheShipsDocumentsOnce_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("document");
        QTest::newRow("with a plate") << "PT-1"
                                      << "PT-1"
                                      << "Licença de pesca";
        // A ship without a plate is shown as "N/A" but is chosen with an empty plate.
        QTest::newRow("without a plate") << "N/A"
                                         << ""
                                         << "Sem matrícula";
    }
    void aTapOpensTheShipsDocumentsOnce() {
        QFETCH(QString, row);
        QFETCH(QString, plate);
        QFETCH(QString, document);
        state::Store store;
        ui::AppHost host;
        auto* screen = openShips(store, host);
        QVERIFY(screen);
        // navbarTitle is set before the tap, so the check below shows the tap leaves it unchanged.
        store.set(cells::navbarTitle, QStringLiteral("Navios"));
        QVERIFY(pressNamed(screen, row));
        QTRY_COMPARE(host.navigator()->depth(), 2);
        auto* details = test::documentList(host.navigator()->top(), kit::ShipDocumentsList);
        QVERIFY(details);
        // A second tap before the page shows opens nothing more.
        screen->openSubject(0);
        // The second open pushed nothing, so the depth is still 2.
        QCOMPARE(host.navigator()->depth(), 2);
        QCOMPARE(store.read(cells::chosenShipPlate), plate);
        QCOMPARE(store.read(cells::appLayer), 1);
        QCOMPARE(store.read(cells::appLayerShipDocuments), 1);
        QCOMPARE(store.read(cells::navbarTitle), QStringLiteral("Navios"));
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        // Held by reference to the cell's value, which the finished load has filled.
        const auto& shown = store.read(cells::tempListShipDocumentsDetails);
        QCOMPARE(shown->size(), size_t(1));
        QCOMPARE(shown->front()->docTipo, document);
    }

    void theShellsTabsHoldTheShipsAndTheHolders() {
        // The shell's store is the long-lived member, so the tab loads the shell starts can finish
        // after this test.
        state::Store& store = shellStore_;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* shell = new BottomNavScreen(store);
        host.navigator()->push(shell, ui::Transition::None);
        // The shell's tab 1 holds the holders list and tab 4 the ships list, each at the top of
        // its own navigator.
        auto* holders = qobject_cast<SubjectListScreen*>(shell->tabNavigator(1)->top());
        QVERIFY(holders && holders->subjects() == Subjects::Holders);
        auto* ships = qobject_cast<SubjectListScreen*>(shell->tabNavigator(4)->top());
        QVERIFY(ships && ships->subjects() == Subjects::Ships);
        shell->selectTab(4);
        QVERIFY(QTest::qWaitFor([&] { return !ships->isLoading(); }, 10000));
        QTRY_COMPARE(store.read(cells::navbarTitle), QStringLiteral("Navios"));
        // A short wait so the shell finishes drawing before the optional screenshot.
        QTest::qWait(50);
        if (!qEnvironmentVariableIsEmpty("TW_GRAB_DIR"))
            host.grab().save(qEnvironmentVariable("TW_GRAB_DIR") + QStringLiteral("/ships_tab.png"));
        QVERIFY(pressNamed(ships, QStringLiteral("pt-2")));
        QTRY_VERIFY(test::documentList(shell->tabNavigator(4)->top(), kit::ShipDocumentsList));
        auto* details = test::documentList(shell->tabNavigator(4)->top(), kit::ShipDocumentsList);
        // The page is found before the wait, and the wait then lets its documents finish loading.
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        QCOMPARE(store.read(cells::appLayer), 1);
        // The shell's back arrow leads back to the ships.
        QTRY_VERIFY(shell->navBar()->findChild<QToolButton*>(QStringLiteral("backButton")));
        // The shell's back button pops the ship's documents from tab 4.
        shell->navBar()->findChild<QToolButton*>(QStringLiteral("backButton"))->click();
        QTRY_COMPARE(shell->tabNavigator(4)->top(), ships);
        // Going back sets both layer cells to 0 again.
        QCOMPARE(store.read(cells::appLayer), 0);
        QCOMPARE(store.read(cells::appLayerShipDocuments), 0);
    }

    void aNullAndAnEmptyPlateAreOneShip() {
        // Document 4 is seeded with plate VAZIA, and its plate is then set to an empty string,
        // unlike the absent plate of document 3.
        test::seed({{4, kShip, 1, QStringLiteral("Matrícula vazia"), QStringLiteral("234590815"),
                     QStringLiteral("Titular"), QStringLiteral("VAZIA")}});
        test::runTask(test::seedDatabase()->execute(
            QStringLiteral("UPDATE tb_documentDetails SET docMatriculaNavio = '' WHERE docIdDownload = 4")));
        state::Store store;
        ui::AppHost host;
        auto* screen = openShips(store, host);
        QVERIFY(screen);
        // Still three rows: the empty and the absent plate make one "N/A" ship.
        QCOMPARE(titles(screen), (QStringList{"N/A", "PT-1", "pt-2"}));
        QVERIFY(pressNamed(screen, QStringLiteral("N/A")));
        QTRY_COMPARE(host.navigator()->depth(), 2);
        auto* details = test::documentList(host.navigator()->top(), kit::ShipDocumentsList);
        QVERIFY(details);
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        QStringList types;
        for (const auto& row : *store.read(cells::tempListShipDocumentsDetails)) types << row->docTipo;
        // Sorted because the test checks which documents are listed, not their order.
        types.sort();
        QCOMPARE(types, (QStringList{"Matrícula vazia", "Sem matrícula"}));
    }

    // With a ship's documents open on the Ships tab, neither the Personal tab (not current) nor
    // the ships list (covered) is exposed as showing, though their rows lie at the same place.
    void theRowsOfCoveredPagesAndTabsAreNotShowing() {
        // A personal document, so the Personal tab has a row of its own to check.
        test::seed(
            {{4, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula Marítima"), QStringLiteral("234590815")}});
        state::Store& store = shellStore_;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* shell = new BottomNavScreen(store);
        host.navigator()->push(shell, ui::Transition::None);
        // dynamic_cast finds the Personal tab's MaritimeDocuments at the top of its navigator.
        auto* personal = dynamic_cast<MaritimeDocuments*>(shell->tabNavigator(2)->top());
        QVERIFY(personal);
        shell->selectTab(2);
        QVERIFY(QTest::qWaitFor([&] { return !personal->isLoading(); }, 10000));
        QAccessibleInterface* own = nullptr;
        QTRY_VERIFY((own = findShownIn(personal, QStringLiteral("Cédula Marítima"))) != nullptr);
        // Its row is exposed as visible and on screen while its tab is current.
        QVERIFY(!own->state().invisible && !own->state().offscreen);

        auto* ships = qobject_cast<SubjectListScreen*>(shell->tabNavigator(4)->top());
        QVERIFY(ships && ships->subjects() == Subjects::Ships);
        shell->selectTab(4);
        QVERIFY(QTest::qWaitFor([&] { return !ships->isLoading(); }, 10000));
        QAccessibleInterface* ship = findShownIn(ships, QStringLiteral("PT-1"));
        QVERIFY(ship);
        // Switching to the ships tab makes the Personal tab's row invisible.
        QVERIFY(own->state().invisible);
        QVERIFY(pressNamed(ships, QStringLiteral("PT-1")));
        QTRY_VERIFY(test::documentList(shell->tabNavigator(4)->top(), kit::ShipDocumentsList));
        auto* details = test::documentList(shell->tabNavigator(4)->top(), kit::ShipDocumentsList);
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        QAccessibleInterface* shipDocument = nullptr;
        QTRY_VERIFY((shipDocument = findShownIn(details, QStringLiteral("Licença de pesca"))) != nullptr);
        QVERIFY(!shipDocument->state().invisible && !shipDocument->state().offscreen);

        // The ships row turns invisible once the pushed page covers it, which may take until the
        // page has shown.
        QTRY_VERIFY(ship->state().invisible);
        QVERIFY(own->state().invisible && own->state().offscreen);
        // Searching the whole host finds only what is showing: the covered personal row is not
        // found, and the ship document is the same interface found above.
        QVERIFY(!findShownIn(&host, QStringLiteral("Cédula Marítima")));
        QCOMPARE(findShownIn(&host, QStringLiteral("Licença de pesca")), shipDocument);
    }

    void removingTheShipsLastDocumentTakesTheShipOffTheList() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openShips(store, host);
        QVERIFY(screen);
        QVERIFY(pressNamed(screen, QStringLiteral("PT-1")));
        QTRY_COMPARE(host.navigator()->depth(), 2);
        auto* details = test::documentList(host.navigator()->top(), kit::ShipDocumentsList);
        QVERIFY(details);
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        details->openDocument(0);
        auto* card = qobject_cast<DocumentDetailsCard*>(host.navigator()->top());
        QVERIFY(card);
        // Options opens one popup, Eliminar opens a second one for confirmation, and REMOVER
        // confirms.
        QVERIFY(pressNamed(card, QStringLiteral("Opções")));
        QTRY_COMPARE(host.popupCount(), 1);
        QVERIFY(pressNamed(host.topPopup(), QStringLiteral("Eliminar")));
        QTRY_COMPARE(host.popupCount(), 2);
        QVERIFY(pressNamed(host.topPopup(), QStringLiteral("REMOVER")));
        // Both popups close within 10 seconds once the removal ends.
        QTRY_COMPARE_WITH_TIMEOUT(host.popupCount(), 0, 10000);
        // Two back steps: past the ship's documents, to the ships, which no longer hold it.
        QTRY_COMPARE(host.navigator()->top(), screen);
        // Document 1 was the only document of "PT-1", so that ship is gone and the other two
        // remain.
        QCOMPARE(titles(screen), (QStringList{"N/A", "pt-2"}));
        // The success message is shown somewhere on the host after the removal.
        QTRY_VERIFY(findShownIn(&host, QStringLiteral("Documento(s) e navio removidos com sucesso")));
    }
};

QTEST_MAIN(TestShipDocuments)
#include "tst_ship_documents.moc"
