// The document-type rows, the document-type checklist (sheet 0) and the list filter sheet
// (sheet 1), driven through their widgets on the real cells of the ship's documents (screen 6).
#include "screen_list_model.h"

#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/pickers.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/sheets/checklist_sheet.h"
#include "ui_items/sheets/list_filter_sheet.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "kit_test_rows.h"

using namespace tw;
using kit_test::document;
using kit_test::Row;
using kit_test::types;

namespace {

// Copies the strings in order into a new shared vector, the form the text-list cells hold, so a
// test can set a cell from a brace list.
state::TextList texts(const QStringList& list) {
    return std::make_shared<std::vector<QString>>(list.begin(), list.end());
}
// Turns a text-list cell back into a QStringList so QCOMPARE prints both sides readably; it
// dereferences the list, so the cell must hold one.
QStringList plain(const state::TextList& list) { return QStringList(list->begin(), list->end()); }

// The expired documents' view model (screen 10, a list without a three-state button) on its cells.
class ExpiredListModel : public kit::CheckedListModel<GeneralDocumentsObject> {
public:
    // Appends the row to the ticked rows of the expired list without checking for a copy already
    // there.
    void addItemChecked(state::Store& s, const Row& row) override {
        s.read(cells::listItemsCheckedDocumentsInvalid)->push_back(row);
    }
    // Erase-remove drops every entry equal to the row, so a row ticked twice is fully unticked by
    // one call.
    void deleteItemChecked(state::Store& s, const Row& row) override {
        auto& ticked = *s.read(cells::listItemsCheckedDocumentsInvalid);
        ticked.erase(std::remove(ticked.begin(), ticked.end(), row), ticked.end());
    }
    // Empties the ticked rows only; the shown rows in the temp cell stay as they are.
    void clearAllItemsChecked(state::Store& s) override { s.read(cells::listItemsCheckedDocumentsInvalid)->clear(); }
    // Replaces the ticked rows with a copy of the shown rows, so rows hidden by a filter are not
    // ticked.
    void addAllItemsChecked(state::Store& s) override {
        *s.read(cells::listItemsCheckedDocumentsInvalid) = *s.read(cells::tempListDocumentsInvalid);
    }
    // The temp cell holds the rows the expired list shows; setting it replaces the whole list.
    void setTempList(state::Store& s, state::RowList<GeneralDocumentsObject> rows) override {
        s.set(cells::tempListDocumentsInvalid, rows);
    }
    // The types the checklist sheet shows for screen 10, which a search can narrow.
    void setDocumentTypeTempList(state::Store& s, state::TextList types) override {
        s.set(cells::tempListDocumentTypesFilterDocumentsInvalid, types);
    }
    // Ticking a type also raises the flag the sheet reads to show its buttons.
    void addItemCheckedFlagDocumentTypesFilter(state::Store& s, const QString& type) override {
        s.read(cells::listItemsCheckedDocumentTypesFilterDocumentsInvalid)->push_back(type);
        s.set(cells::buttonBoolDocumentTypesFilterDocumentsInvalid, true);
    }
    // The flag drops only when the last type goes: with Alpha and Beta ticked, removing Beta
    // leaves Alpha and keeps the flag raised.
    void deleteItemCheckedFlagDocumentTypesFilter(state::Store& s, const QString& type) override {
        auto& ticked = *s.read(cells::listItemsCheckedDocumentTypesFilterDocumentsInvalid);
        ticked.erase(std::remove(ticked.begin(), ticked.end(), type), ticked.end());
        if (ticked.empty()) s.set(cells::buttonBoolDocumentTypesFilterDocumentsInvalid, false);
    }
    // Clearing resets the ticked types and the flag together, so the two never disagree after a
    // clean.
    void clearAllItemsCheckedFlagDocumentTypesFilter(state::Store& s) override {
        s.read(cells::listItemsCheckedDocumentTypesFilterDocumentsInvalid)->clear();
        s.set(cells::buttonBoolDocumentTypesFilterDocumentsInvalid, false);
    }
    // Stores whether the type search is open on the expired list.
    void setSearchBoolDocumentTypesFilterValue(state::Store& s, bool value) override {
        s.set(cells::searchBoolDocumentTypesFilterDocumentsInvalid, value);
    }
};

// Sends only the pending deferred deletions, so widgets closed through deleteLater are gone and
// QPointers to closed popups read null before a check; other posted events are left in the queue.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// Each test gets a new store, host and blank screen from init, and cleanup tears them down, so no
// cell or widget carries over between tests.
class TestKitTypeRowsAndSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::AppHost> host;
    // Holds every cell the rows and sheets read and write; it is recreated in init.
    std::unique_ptr<state::Store> store;
    // The blank widget pushed onto the navigator; sheets are opened over it.
    QWidget* screen = nullptr;
    // The four loaded rows, kept to compare whole lists against and to pick rows by index.
    state::RowList<GeneralDocumentsObject> full;

    // Own: Alpha (valid, shared, 2025-03-10), beta (invalid, not shared, 2025-03-09).
    // Others: Beta (valid, shareable, 2025-03-11), Gamma (invalid, not shareable, 2025-01-01).
    void load() {
        // The order Beta, Alpha, Gamma, beta is the unfiltered order several tests expect back;
        // the full and shown cells both receive this one list value.
        full = state::newList<Row>();
        full->push_back(document(QStringLiteral("Beta"), false, QStringLiteral("VALIDO"), 0, 1,
                                 QStringLiteral("2025-03-11T09:00:00")));
        full->push_back(document(QStringLiteral("Alpha"), true, QStringLiteral("VALIDO"), 1, 0,
                                 QStringLiteral("2025-03-10T00:00:00")));
        full->push_back(document(QStringLiteral("Gamma"), false, QStringLiteral("INVALIDO"), 0, 0,
                                 QStringLiteral("2025-01-01T00:00:00")));
        full->push_back(document(QStringLiteral("beta"), true, QStringLiteral("INVALIDO"), 0, 0,
                                 QStringLiteral("2025-03-09T23:59:00")));
        store->set(cells::listShipDocumentsDetails, full);
        store->set(cells::tempListShipDocumentsDetails, full);
        // One type list feeds both the full and the shown type cells; the checklist shows the
        // second, which a search narrows, so its positions 0, 1, 2 are Alpha, Beta, Gamma.
        const auto types = texts({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        store->set(cells::listDocumentTypesFilterShipDocumentsDetails, types);
        store->set(cells::tempListDocumentTypesFilterShipDocumentsDetails, types);
    }

    // The rows' document types, for readable comparisons.
    QStringList shownTypes() {
        // Reads the shown rows cell, not the full list, in its current order.
        QStringList types;
        for (const auto& row : *store->read(cells::tempListShipDocumentsDetails)) types << row->docTipo;
        return types;
    }

    // Opens the sheet through the kit and digs two layers down: the popup's content is a MyModal
    // whose content is the sheet, and the last qobject_cast gives null when the sheet is of
    // another type.
    template <typename Sheet>
    Sheet* openSheet(kit::Sheet number, int screenNumber, QPointer<ui::Popup>* popupOut = nullptr) {
        ui::Popup* popup = kit::openSheet(screen, *store, number, screenNumber);
        // Handed back before any cast, so a caller can hold it in a QPointer and later check that
        // the popup closed.
        if (popupOut) *popupOut = popup;
        return qobject_cast<Sheet*>(qobject_cast<kit::MyModal*>(popup->content())->content());
    }

    // The check box of the sheet's row with this title.
    static QAbstractButton* rowControl(kit::ChecklistSheet* sheet, const QString& title) {
        // Searches the sheet's row container for the type row whose fields carry this title and
        // returns the first match, or null when no row has it.
        for (auto* row : sheet->rows()->findChildren<kit::DocumentTypeWidget*>())
            if (row->fields().title == title) return row->control();
        return nullptr;
    }

    static kit::MyButton* barButton(QWidget* sheet, int index) {
        // QList::value gives null for an index past the end; the tests use index 0 for Limpar and
        // 1 for Aplicar.
        return sheet->findChildren<kit::MyButton*>().value(index);
    }

private Q_SLOTS:
    void initTestCase() {
        // Portuguese is set first, so the sheets' labels are the Portuguese ones (LIMPAR, APLICAR)
        // until a test switches language.
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        // Screen 6 gets the test list model built for that screen, and the expired list gets the
        // model above, so the sheets act on these cells.
        kit::listViewModels().shipDocuments = [] { return std::make_unique<test::ScreenListModel>(6); };
        kit::listViewModels().documentsInvalid = [] { return std::make_unique<ExpiredListModel>(); };
    }
    void init() {
        // Store and host are built before load, which writes into the new store.
        store = std::make_unique<state::Store>();
        host = std::make_unique<ui::AppHost>();
        // A fixed phone-sized window, so sheet heights given as fractions have a stable base.
        host->resize(360, 690);
        screen = new QWidget;
        // Pushed without a transition so the screen is in place at once, before any sheet is
        // opened over it.
        host->navigator()->push(screen, ui::Transition::None);
        host->show();
        load();
    }
    void cleanup() {
        // The host goes first, taking its popups and sheets with it, before the services they may
        // call are cleared.
        host.reset();
        // Resetting the choice-row services drops lambdas that captured a finished test's locals
        // by reference, so a later test can't call into them.
        kit::choiceRowServices() = {};
        settle();
    }

    // ---- DocumentTypeWidget ----

    void layouts_data() {
        // Maps each layout number to the tile's object name and the kind of control: 0 and 6 fall
        // back to the ship row (listTileType5), 2 and 5 use a radio button, 1, 3 and 4 use a check
        // box.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("radio");
        QTest::newRow("0 gives the ship row") << 0 << "listTileType5" << true;
        QTest::newRow("1 check box") << 1 << "listTileType1" << false;
        QTest::newRow("2 radio") << 2 << "listTileType2" << true;
        QTest::newRow("3 check box") << 3 << "listTileType3" << false;
        QTest::newRow("4 check box") << 4 << "listTileType4" << false;
        QTest::newRow("5 ship row") << 5 << "listTileType5" << true;
        QTest::newRow("6 gives the ship row") << 6 << "listTileType5" << true;
    }
    void layouts() {
        QFETCH(int, layout);
        QFETCH(QString, tile);
        QFETCH(bool, radio);
        // The title looks like markup; the checks below expect the control's accessible name to
        // keep the raw text and every label to use plain text, so the tags are shown, not
        // rendered.
        kit::DocumentTypeWidget row(
            {.layout = layout, .title = QStringLiteral("<b>T</b>"), .subtitle = QStringLiteral("S")}, *store);
        // findChild with a name matches the object name, which identifies the tile variant.
        QVERIFY(row.findChild<QWidget*>(tile));
        QCOMPARE(bool(qobject_cast<QRadioButton*>(row.control())), radio);
        QCOMPARE(bool(qobject_cast<QCheckBox*>(row.control())), !radio);
        QCOMPARE(row.control()->accessibleName(), QStringLiteral("<b>T</b>"));
        for (auto* label : row.findChildren<QLabel*>()) QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void radioOnOnlyForTheChosenValue_data() {
        // The radio is on only when the group value equals the row's own radio value: 3 against 3
        // is on, 1 and the empty -1 are off.
        QTest::addColumn<int>("groupValue");
        QTest::addColumn<bool>("on");
        QTest::newRow("chosen") << 3 << true;
        QTest::newRow("another") << 1 << false;
        QTest::newRow("none") << -1 << false;
    }
    void radioOnOnlyForTheChosenValue() {
        QFETCH(int, groupValue);
        QFETCH(bool, on);
        // Layout 2 is a radio row; its own value is fixed at 3 while the group value varies.
        kit::DocumentTypeWidget row({.position = 3, .layout = 2, .radioValue = 3, .radioGroupValue = groupValue},
                                    *store);
        QCOMPARE(row.control()->isChecked(), on);
    }

    void typeTickTogglesAndDrivesTheButtonFlag() {
        // Position 1 of the shown type list is Beta, on screen 6's ship documents.
        const kit::DocumentTypeWidgetFields beta{.position = 1, .screenNumber = 6, .layout = 1};
        // The same call toggles: the first ticks Beta and raises the button flag, the second
        // unticks it and, with nothing left ticked, lowers the flag.
        kit::changeTypeRow(*store, beta);
        QCOMPARE(plain(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)),
                 QStringList{"Beta"});
        QVERIFY(store->read(cells::buttonBoolDocumentTypesFilterShipDocumentsDetails));
        kit::changeTypeRow(*store, beta);
        QVERIFY(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)->empty());
        QVERIFY(!store->read(cells::buttonBoolDocumentTypesFilterShipDocumentsDetails));
    }

    void typeRowOfAnUnknownListShowsItsBoxButChangesNothing() {
        // Screen 12 names a list this row has no cells for; the box is still drawn, but a click
        // must neither tick it nor touch the ship documents' cells.
        kit::DocumentTypeWidget row({.position = 0, .screenNumber = 12, .layout = 1, .title = QStringLiteral("Alpha")},
                                    *store);
        QVERIFY(row.control()->isVisibleTo(&row));
        QTest::mouseClick(row.control(), Qt::LeftButton);
        QVERIFY(!row.control()->isChecked());
        QVERIFY(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)->empty());
    }

    void requestFilterRowsEditTheListOfTheirKind_data() {
        // List kind 1 writes to the states filter, kind 0 to the order-types filter; each row
        // writes only to one.
        QTest::addColumn<int>("listKind");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("kind 1: states") << 1 << QStringList{"Pendente"} << QStringList{};
        QTest::newRow("kind 0: types") << 0 << QStringList{} << QStringList{"Acesso"};
    }
    void requestFilterRowsEditTheListOfTheirKind() {
        QFETCH(int, listKind);
        QFETCH(QStringList, states);
        QFETCH(QStringList, types);
        // Each temp list holds one entry, so position 0 is Pendente for states and Acesso for
        // types.
        store->set(cells::tempListStatesFilterOnGoingOrderInquiry, texts({QStringLiteral("Pendente")}));
        store->set(cells::tempListOrderTypesFilterOnGoingOrderInquiry, texts({QStringLiteral("Acesso")}));
        // Builds an add service that appends to the given cell; the inner lambda keeps the cell by
        // reference, and cleanup clears the services after the test.
        auto adder = [](const state::Cell<state::TextList>& cell) {
            return [&cell](state::Store& s, const QString& t) { s.read(cell)->push_back(t); };
        };
        auto& services = kit::choiceRowServices();
        services.requestStates.add = adder(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry);
        services.requestTypes.add = adder(cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry);
        // Screen 5 with layout 1 is a request filter row; only the list kind decides which service
        // is called.
        kit::changeTypeRow(*store, {.position = 0, .screenNumber = 5, .layout = 1, .listKind = listKind});
        QCOMPARE(plain(store->read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry)), states);
        QCOMPARE(plain(store->read(cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry)), types);
    }

    void cancelShareRowReadsItsPersonFromTheSheetsCell() {
        // One person sits at position 0 of the cancel-share sheet's list.
        auto person = std::make_shared<PersonObject>();
        store->read(cells::tempListDocumentsCancelShareModal)->push_back(person);
        std::shared_ptr<PersonObject> added;
        // Captures the local by reference to see which person the row passed; cleanup's reset
        // keeps the lambda from outliving it.
        kit::choiceRowServices().cancelShareRecipients.add = [&](state::Store&,
                                                                 const std::shared_ptr<PersonObject>& p) { added = p; };
        // Share-sheet kind 1 makes layout 4 read the person at its position and pass it to the
        // recipients service; kind 3 must not call that service, so added stays empty.
        kit::changeTypeRow(*store, {.position = 0, .layout = 4, .shareSheetKind = 1});
        QCOMPARE(added, person);
        added.reset();
        kit::changeTypeRow(*store, {.position = 0, .layout = 4, .shareSheetKind = 3});
        QVERIFY(!added);
    }

    void shipRowChoosesFromTheShownTab_data() {
        // The shown tab picks the source: tab 0 reads the temp list of my ships, tab 1 the full
        // list of other ships, each holding one plate.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("plate");
        QTest::newRow("my ships") << 0 << "MINE-1";
        QTest::newRow("other ships") << 1 << "OTHER-1";
    }
    void shipRowChoosesFromTheShownTab() {
        QFETCH(int, tab);
        QFETCH(QString, plate);
        auto ship = [](const QString& p) {
            auto r = std::make_shared<GeneralDocumentsObject>();
            r->docMatriculaNavio = p;
            return r;
        };
        store->read(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal)->push_back(ship(QStringLiteral("MINE-1")));
        store->read(cells::listOtherShipsBrokenBoxShipLicenseNumberModal)->push_back(ship(QStringLiteral("OTHER-1")));
        store->set(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal, tab);
        QString chosen;
        // Records the plate the row reports; the trailing int is not used here.
        kit::choiceRowServices().setItemCheckedBrokenBoxShipLicenseNumberModal = [&](state::Store&, const QString& p,
                                                                                     int) { chosen = p; };
        // Layout 7 is the ship-plate row; position 0 is the first ship of the chosen tab's list.
        kit::changeTypeRow(*store, {.position = 0, .layout = 7});
        QCOMPARE(chosen, plate);
    }

    // ---- sheet 0: the document-type checklist ----

    void applyGroupsRowsByTickOrderFromAllRows() {
        // Emptying the shown rows stands in for a search that hid all of them, so the apply below
        // must draw from the full list.
        store->set(cells::tempListShipDocumentsDetails, state::newList<Row>());  // a search had hidden every row
        QPointer<ui::Popup> popup;
        auto* sheet = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 6, &popup);
        QVERIFY(sheet);
        // The foot bar with Limpar and Aplicar stays hidden until a type is ticked.
        QVERIFY(!sheet->footBar()->isVisibleTo(sheet));
        QTest::mouseClick(rowControl(sheet, QStringLiteral("Beta")), Qt::LeftButton);
        settle();
        QVERIFY(sheet->footBar()->isVisibleTo(sheet));
        QVERIFY(rowControl(sheet, QStringLiteral("Beta"))->isChecked());
        QTest::mouseClick(rowControl(sheet, QStringLiteral("Alpha")), Qt::LeftButton);
        settle();
        // Second foot-bar button, Aplicar.
        barButton(sheet->footBar(), 1)->click();  // Aplicar
        settle();
        // Ticks went Beta then Alpha: the rows are grouped in tick order from all four rows,
        // Beta's group holds both Beta and beta since letter case is not compared, Alpha follows,
        // and Gamma, never ticked, is left out.
        QCOMPARE(shownTypes(), (QStringList{"Beta", "beta", "Alpha"}));
        QVERIFY(popup.isNull());
        // The ticked types keep the order of the taps, not the order of the type list.
        QCOMPARE(plain(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)),
                 (QStringList{"Beta", "Alpha"}));
    }

    void cleanShowsRowsByTheThreeStateButton_data() {
        // The three-state value picks the rows shown after Limpar: 0 all four in load order, 1
        // only own rows, 2 only third-party rows.
        QTest::addColumn<int>("threeState");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("0 all") << 0 << QStringList{"Beta", "Alpha", "Gamma", "beta"};
        QTest::newRow("1 own") << 1 << QStringList{"Alpha", "beta"};
        QTest::newRow("2 third parties") << 2 << QStringList{"Beta", "Gamma"};
    }
    void cleanShowsRowsByTheThreeStateButton() {
        QFETCH(int, threeState);
        QFETCH(QStringList, shown);
        store->set(cells::filterShipDocumentsDetails, threeState);
        // A ticked row and a ticked type (position 2, Gamma) are set up so Limpar has both kinds
        // of tick to clear.
        store->read(cells::listItemsCheckedShipDocumentsDetails)->push_back(full->at(0));
        kit::changeTypeRow(*store, {.position = 2, .screenNumber = 6, .layout = 1});
        QPointer<ui::Popup> popup;
        auto* sheet = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 6, &popup);
        // First foot-bar button, Limpar.
        barButton(sheet->footBar(), 0)->click();  // Limpar
        settle();
        // The rows come back by the three-state value alone; the cleared Gamma type no longer
        // narrows them.
        QCOMPARE(shownTypes(), shown);
        QVERIFY(store->read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        QVERIFY(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)->empty());
        QVERIFY(!store->read(cells::buttonBoolDocumentTypesFilterShipDocumentsDetails));
        QVERIFY(popup.isNull());
    }

    // Screen 10's model has no three-state cell, so Limpar brings back every row and leaves row
    // ticks in place while type ticks go.
    void cleanOnAListWithoutThreeStateShowsAllRowsAndKeepsTicks() {
        store->set(cells::listDocumentsInvalid, full);
        // Shown rows start empty so a restored list is plain to see.
        store->set(cells::tempListDocumentsInvalid, state::newList<Row>());
        store->set(cells::listDocumentTypesFilterDocumentsInvalid, texts({QStringLiteral("Gamma")}));
        store->set(cells::tempListDocumentTypesFilterDocumentsInvalid, texts({QStringLiteral("Gamma")}));
        // Gamma, the third loaded row, is ticked as a row; the check below expects that single
        // tick to survive Limpar.
        store->read(cells::listItemsCheckedDocumentsInvalid)->push_back(full->at(2));
        auto* sheet = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 10);
        QTest::mouseClick(rowControl(sheet, QStringLiteral("Gamma")), Qt::LeftButton);
        settle();
        barButton(sheet->footBar(), 0)->click();  // Limpar
        settle();
        QCOMPARE(store->read(cells::tempListDocumentsInvalid), full);
        QCOMPARE(store->read(cells::listItemsCheckedDocumentsInvalid)->size(), size_t(1));
        QVERIFY(store->read(cells::listItemsCheckedDocumentTypesFilterDocumentsInvalid)->empty());
    }

    void backDropsTheTypesAndKeepsTheList() {
        // Kept before the sheet opens, to show back changes no rows.
        const auto before = store->read(cells::tempListShipDocumentsDetails);
        kit::changeTypeRow(*store, {.position = 0, .screenNumber = 6, .layout = 1});
        QPointer<ui::Popup> popup;
        auto* sheet = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 6, &popup);
        // Back closes the sheet and drops the ticked types without applying them, so the shown
        // rows stay what they were.
        sheet->back();
        settle();
        QVERIFY(store->read(cells::listItemsCheckedDocumentTypesFilterShipDocumentsDetails)->empty());
        QCOMPARE(store->read(cells::tempListShipDocumentsDetails), before);
        QVERIFY(popup.isNull());
    }

    void searchNarrowsTheTypes_data() {
        // The search keeps types containing the query with letter case ignored: A is in all three
        // names, MM only in Gamma, zz in none, and an empty query shows all.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("letter case ignored") << "A" << QStringList{"Alpha", "Beta", "Gamma"};
        QTest::newRow("inner text") << "MM" << QStringList{"Gamma"};
        QTest::newRow("no type") << "zz" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"Alpha", "Beta", "Gamma"};
    }
    void searchNarrowsTheTypes() {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        auto* sheet = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 6);
        // The search field is hidden until openSearch.
        QVERIFY(!sheet->searchField()->isVisibleTo(sheet));
        sheet->openSearch();
        QVERIFY(sheet->searchField()->isVisibleTo(sheet));
        // Typing x and then selecting it lets the next keys replace the text, and gives the empty
        // case a Backspace that changes the field from x to empty.
        QTest::keyClicks(sheet->searchField(), QStringLiteral("x"));  // something to replace
        sheet->searchField()->selectAll();
        if (query.isEmpty()) QTest::keyClick(sheet->searchField(), Qt::Key_Backspace);
        else QTest::keyClicks(sheet->searchField(), query);
        settle();
        QCOMPARE(plain(store->read(cells::tempListDocumentTypesFilterShipDocumentsDetails)), shown);
        // One row widget per shown type, so the rows are rebuilt from the narrowed list.
        QCOMPARE(sheet->rows()->findChildren<kit::DocumentTypeWidget*>().size(), shown.size());
        // Closing the search lowers its flag and brings all three types back.
        sheet->closeSearch();
        QVERIFY(!store->read(cells::searchBoolDocumentTypesFilterShipDocumentsDetails));
        QCOMPARE(store->read(cells::tempListDocumentTypesFilterShipDocumentsDetails)->size(), size_t(3));
    }

    // An open sheet takes a new language at once and keeps what the user chose and typed.
    void openSheetsFollowALanguageChange() {
        QPointer<ui::Popup> typesPopup;
        // The types sheet gets a search text and the filter sheet a chosen chip before the
        // language changes, to see both survive it.
        auto* types = openSheet<kit::ChecklistSheet>(kit::Sheet::DocumentTypes, 6, &typesPopup);
        types->openSearch();
        QTest::keyClicks(types->searchField(), QStringLiteral("mm"));
        QPointer<ui::Popup> filterPopup;
        auto* filter = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6, &filterPopup);
        QTest::mouseClick(filter->findChildren<kit::ChoiceChip*>().at(0), Qt::LeftButton);
        LanguageState::instance().setLocale(QLocale(QLocale::English));
        settle();
        // Reads the sheet through its popup again after the change, so the check holds whether the
        // sheet widget was rebuilt or kept.
        auto shownSheet = [](ui::Popup* popup) { return qobject_cast<kit::MyModal*>(popup->content())->content(); };
        // Texts of the visible buttons that show a label, in find order.
        auto labels = [](QWidget* sheet) {
            QStringList texts;
            for (auto* button : sheet->findChildren<kit::MyButton*>())
                if (button->isVisibleTo(sheet) && !button->shownText().isEmpty()) texts << button->shownText();
            return texts;
        };
        auto* englishTypes = qobject_cast<kit::ChecklistSheet*>(shownSheet(typesPopup));
        QVERIFY(englishTypes);
        // The placeholder is English now while the typed text and the open search remain.
        QCOMPARE(englishTypes->searchField()->placeholderText(), QStringLiteral("Type of document"));
        QCOMPARE(englishTypes->searchField()->text(), QStringLiteral("mm"));
        QVERIFY(englishTypes->searchField()->isVisibleTo(englishTypes));
        auto* englishFilter = qobject_cast<kit::ListFilterSheet*>(shownSheet(filterPopup));
        QVERIFY(englishFilter);
        QCOMPARE(labels(englishFilter), (QStringList{QStringLiteral("CLEAN"), QStringLiteral("APPLY")}));
        const auto chips = englishFilter->findChildren<kit::ChoiceChip*>();
        // The first chip shows the English status label and stays chosen.
        QCOMPARE(chips.at(0)->text(), QStringLiteral("VALID"));
        QVERIFY(chips.at(0)->isChosen());
        // Switching back checks the labels follow the language both ways.
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        settle();
        QCOMPARE(labels(shownSheet(filterPopup)), (QStringList{QStringLiteral("LIMPAR"), QStringLiteral("APLICAR")}));
    }

    // ---- sheet 1: the list filter ----

    void sectionsByScreen_data() {
        // Per screen: whether the sheet has the ownership field, how many chips it shows and what
        // height fraction it takes; screen 4 depends on the holder type, with EMP giving 6 chips
        // and PESS 4, and in every row 6 chips pair with 0.8 and 4 with 0.6.
        QTest::addColumn<int>("screenNumber");
        QTest::addColumn<QString>("holderType");
        QTest::addColumn<bool>("ownership");
        QTest::addColumn<int>("chips");
        QTest::addColumn<double>("fraction");
        QTest::newRow("2 crew member") << 2 << "" << true << 6 << 0.8;
        QTest::newRow("3 own documents") << 3 << "" << false << 4 << 0.6;
        QTest::newRow("4 entity holder") << 4 << "EMP" << false << 6 << 0.8;
        QTest::newRow("4 person holder") << 4 << "PESS" << false << 4 << 0.6;
        QTest::newRow("6 ship") << 6 << "PESS" << true << 6 << 0.8;
    }
    void sectionsByScreen() {
        QFETCH(int, screenNumber);
        QFETCH(QString, holderType);
        QFETCH(bool, ownership);
        QFETCH(int, chips);
        QFETCH(double, fraction);
        store->set(cells::holderType, holderType);
        auto* sheet = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, screenNumber);
        QVERIFY(sheet);
        QCOMPARE(bool(sheet->ownershipField()), ownership);
        QCOMPARE(sheet->findChildren<kit::ChoiceChip*>().size(), chips);
        // The fraction comes from the sheet's description and the store, with no widget involved.
        QCOMPARE(kit::sheetHeightFraction({kit::Sheet::ListFilter, screenNumber, {}}, *store), fraction);
        // With no date picked, the field shows the date pattern as its placeholder.
        QCOMPARE(sheet->dateField()->placeholderText(), QStringLiteral("dd/mm/yyyy"));
    }

    void chipTapsFollowTheFourValuedRule_data() {
        // Two status chips share one stored value with four states: empty, Válido, Inválido and
        // Ambos.
        QTest::addColumn<QString>("taps");  // chips of the status: V valid, I invalid
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("validDrawnChosen");
        QTest::addColumn<bool>("invalidDrawnChosen");
        // One tap on valid stores Válido.
        QTest::newRow("V") << "V"
                           << "Válido" << true << false;
        // A second tap on valid takes it back off, leaving the value empty.
        QTest::newRow("VV back to empty") << "VV"
                                          << "" << false << false;
        // Valid then invalid stores Ambos and draws both chips chosen.
        QTest::newRow("VI both") << "VI"
                                 << "Ambos" << true << true;
        // With Ambos, tapping valid again removes it and leaves only Inválido.
        QTest::newRow("VIV leaves the other") << "VIV"
                                              << "Inválido" << false << true;
    }
    void chipTapsFollowTheFourValuedRule() {
        QFETCH(QString, taps);
        QFETCH(QString, stored);
        QFETCH(bool, validDrawnChosen);
        QFETCH(bool, invalidDrawnChosen);
        auto* sheet = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6);
        const auto chips = sheet->findChildren<kit::ChoiceChip*>();
        // V taps chip 0, any other letter taps chip 1.
        for (QChar tap : taps) QTest::mouseClick(chips[tap == u'V' ? 0 : 1], Qt::LeftButton);
        QCOMPARE(store->read(cells::documentStateFilterModalShipDocumentsDetails), stored);
        QCOMPARE(chips[0]->isChosen(), validDrawnChosen);
        QCOMPARE(chips[1]->isChosen(), invalidDrawnChosen);
        // The accessible name is the upper-case label with its accent kept.
        QCOMPARE(chips[0]->accessibleName(), QStringLiteral("VÁLIDO"));
    }

    void applyThroughTheSheet_data() {
        // Chip indices into the filter sheet: 0 and 1 status, 2 and 3 own documents, 4 and 5
        // third-party documents.
        QTest::addColumn<QString>("taps");  // chip indices: 0 1 status, 2 3 my documents, 4 5 third parties
        QTest::addColumn<QDate>("issuedAfter");
        QTest::addColumn<QString>("ownership");
        QTest::addColumn<QStringList>("shown");
        // With nothing chosen, Aplicar still reorders: own rows Alpha and beta come first, then
        // Beta and Gamma, unlike the load order.
        QTest::newRow("nothing chosen: own first")
            << "" << QDate() << "" << QStringList{"Alpha", "beta", "Beta", "Gamma"};
        // Valid keeps only the rows whose status is VALIDO, Alpha and Beta.
        QTest::newRow("valid") << "0" << QDate() << "" << QStringList{"Alpha", "Beta"};
        // Tapping both status chips gives Ambos, which restricts nothing.
        QTest::newRow("Ambos is no restriction")
            << "01" << QDate() << "" << QStringList{"Alpha", "beta", "Beta", "Gamma"};
        // Chip 2 keeps only the shared own row, Alpha, and leaves every third-party row.
        QTest::newRow("shared own, all others") << "2" << QDate() << "" << QStringList{"Alpha", "Beta", "Gamma"};
        // Chip 5 drops the shareable third-party row Beta and keeps Gamma, with own rows
        // untouched.
        QTest::newRow("denied others") << "5" << QDate() << "" << QStringList{"Alpha", "beta", "Gamma"};
        // Rows issued on or after the picked day stay: Alpha, issued at its midnight, is kept, and
        // beta, a minute before that midnight, goes, as does the older Gamma.
        QTest::newRow("issue day kept, day before not")
            << "" << QDate(2025, 3, 10) << "" << QStringList{"Alpha", "Beta"};
        // The ownership text is matched against the document type with letter case ignored, so gam
        // keeps Gamma alone.
        QTest::newRow("ownership matches type") << "" << QDate() << "gam" << QStringList{"Gamma"};
    }
    void applyThroughTheSheet() {
        QFETCH(QString, taps);
        QFETCH(QDate, issuedAfter);
        QFETCH(QString, ownership);
        QFETCH(QStringList, shown);
        QPointer<ui::Popup> popup;
        auto* sheet = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6, &popup);
        const auto chips = sheet->findChildren<kit::ChoiceChip*>();
        // digitValue turns each character of the taps string into a chip index.
        for (QChar tap : taps) QTest::mouseClick(chips[tap.digitValue()], Qt::LeftButton);
        if (issuedAfter.isValid()) {
            sheet->pickDate(issuedAfter);
            // Once a day is picked, the placeholder shows it as dd/MM/yyyy in place of the
            // pattern.
            QCOMPARE(sheet->dateField()->placeholderText(), issuedAfter.toString(QStringLiteral("dd/MM/yyyy")));
        }
        QTest::keyClicks(sheet->ownershipField(), ownership);
        // Each keystroke is mirrored into the search cell before Aplicar is pressed.
        QCOMPARE(store->read(cells::searchFieldInputShipDocumentsDetails), ownership);
        // The second button of the sheet is Aplicar.
        barButton(sheet, 1)->click();  // Aplicar
        settle();
        QCOMPARE(shownTypes(), shown);
        QVERIFY(popup.isNull());
    }

    void cleanThroughTheSheet() {
        // Three-state 1 with a ticked row, so Limpar must fall back to own rows and drop the tick.
        store->set(cells::filterShipDocumentsDetails, 1);
        store->read(cells::listItemsCheckedShipDocumentsDetails)->push_back(full->at(2));
        QPointer<ui::Popup> popup;
        auto* sheet = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6, &popup);
        const auto chips = sheet->findChildren<kit::ChoiceChip*>();
        // Sets one chip in each section: valid status, the second own-documents chip and the first
        // third-party chip.
        for (int tap : {0, 3, 4}) QTest::mouseClick(chips[tap], Qt::LeftButton);
        sheet->pickDate(QDate(2025, 1, 1));
        QTest::keyClicks(sheet->ownershipField(), QStringLiteral("Hold"));
        // The first button of the sheet is Limpar.
        barButton(sheet, 0)->click();  // Limpar
        settle();
        QVERIFY(popup.isNull());
        // After Limpar only the own rows show, by the three-state value 1, in load order.
        QCOMPARE(shownTypes(), (QStringList{"Alpha", "beta"}));
        QVERIFY(store->read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        // Every filter cell is emptied: status, both ownership sections, the date, the search text
        // and the field controller's text.
        QVERIFY(store->read(cells::documentStateFilterModalShipDocumentsDetails).isEmpty());
        QVERIFY(store->read(cells::myDocumentsFilterModalShipDocumentsDetails).isEmpty());
        QVERIFY(store->read(cells::thirdPartyDocumentsFilterModalShipDocumentsDetails).isEmpty());
        QVERIFY(!store->read(cells::pickedDateFilterModalShipDocumentsDetails));
        QVERIFY(store->read(cells::searchFieldInputShipDocumentsDetails).isEmpty());
        QVERIFY(store->read(cells::searchFieldInputControllerShipDocumentsDetails)->text().isEmpty());
    }

    void datePickerOpensOnTodayAndStoresLocalMidnight() {
        auto* sheet = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6);
        // Clicking the date field opens the picker as a new popup over the sheet.
        QTest::mouseClick(sheet->dateField(), Qt::LeftButton);
        // The picker is the top popup now, above the sheet.
        auto* picker = qobject_cast<kit::DatePickerPanel*>(host->topPopup()->content());
        QVERIFY(picker);
        // The calendar starts on today's date and is bounded to the years 1900 through 2100.
        QCOMPARE(picker->calendar()->selectedDate(), QDate::currentDate());
        QCOMPARE(picker->calendar()->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2031, 5, 6));
        picker->confirm();
        settle();
        // Confirming stores midnight of the chosen day; this QDateTime constructor uses local
        // time.
        QCOMPARE(store->read(cells::pickedDateFilterModalShipDocumentsDetails),
                 QDateTime(QDate(2031, 5, 6), QTime(0, 0)));
        // The field's placeholder switches from the pattern to the chosen day.
        QCOMPARE(sheet->dateField()->placeholderText(), QStringLiteral("06/05/2031"));
    }

    void choicesReappearWhenTheSheetReopens() {
        // The choices are made on one sheet, which is then dismissed without Aplicar.
        auto* first = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6);
        QTest::mouseClick(first->findChildren<kit::ChoiceChip*>()[1], Qt::LeftButton);
        QTest::keyClicks(first->ownershipField(), QStringLiteral("Nav"));
        // Popup::of finds the popup holding the sheet, so it can be closed as a user would.
        ui::Popup::of(first)->dismiss();
        settle();
        auto* again = openSheet<kit::ListFilterSheet>(kit::Sheet::ListFilter, 6);
        // The chip choice and the ownership text come back on the new sheet since they live in
        // store cells, not in the closed widget.
        QVERIFY(again->findChildren<kit::ChoiceChip*>()[1]->isChosen());
        QCOMPARE(again->ownershipField()->text(), QStringLiteral("Nav"));
        // Dismissing applies nothing, so the shown rows keep their load order.
        QCOMPARE(shownTypes(), (QStringList{"Beta", "Alpha", "Gamma", "beta"}));  // nothing applied
    }
};

// Builds the application object the widgets need and runs each private slot as a test, with init
// and cleanup around each.
QTEST_MAIN(TestKitTypeRowsAndSheets)
#include "tst_kit_type_rows_and_sheets.moc"
