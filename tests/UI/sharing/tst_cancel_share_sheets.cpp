// The two cancel-share sheets as a screen-reader user meets them, each opened as its opener opens
// it, on shares stored in the real database file: each kind's own texts and buttons, and the cells
// that its ticks and its search write, with the other kind's left alone.
#include "UI/sharing/cancel_share_sheets.h"
#include "accessible_finder.h"
#include "document_seed.h"
#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/dispatch/my_modal.h"
#include "view_model/sharing/cancel_share_documents_modal_model.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace tw;
using test::findShownIn;
using test::pressNamed;
using test::runTask;

namespace {

// kCedula and kLicence are the docIdDownload values the shares are stored under in initTestCase
// and also the ids openSheet gives its documents; the two must match, or the sheets find no
// recipients to list.
constexpr qint64 kCedula = 700101;
constexpr qint64 kLicence = 700102;
// The recipient NIFs stored as sharedWithNif: kRuiNif is stored on both documents, kAnaNif on the
// cédula only, so the cédula lists two people and the licence lists one.
const QString kRuiNif = QStringLiteral("198765436");
const QString kAnaNif = QStringLiteral("227600142");

// What a sheet says, in one language.
struct SheetTexts {
    // The title is looked for only in the sheet's header, as static text. The hint is looked for
    // as editable text, so it counts as on show only while the search field is open.
    QString title;
    QString hint;
    QString section;
    QString selectAll;
    QString unselectAll;
    QString cancel;
    QString cancelSharing;  // followed by " (n)"
    QString back;
    QString search;
    QString closeSearch;
    QString confirmation;
    QString no;
};

// These Portuguese texts match the default locale that cleanup restores. The section text is the
// same as the title in the one-document sheet.
const SheetTexts kOneDocumentPortuguese{.title = "Identificação do utilizador",
                                        .hint = "Nome / NIF",
                                        .section = "Identificação do utilizador",
                                        .selectAll = "Selecionar todos",
                                        .unselectAll = "Desselecionar todos",
                                        .cancel = "CANCELAR",
                                        .cancelSharing = "CANCELAR PARTILHA",
                                        .back = "Voltar",
                                        .search = "Pesquisar",
                                        .closeSearch = "Fechar pesquisa",
                                        .confirmation = "Confirmação",
                                        .no = "NÃO"};
// Used only by the English one-document row; there is no English row for the several-documents
// sheet.
const SheetTexts kOneDocumentEnglish{.title = "User identity",
                                     .hint = "Name / NIF",
                                     .section = "User identity",
                                     .selectAll = "Select all",
                                     .unselectAll = "Unselect all",
                                     .cancel = "CANCEL",
                                     .cancelSharing = "CANCEL SHARING",
                                     .back = "Back",
                                     .search = "Search",
                                     .closeSearch = "Close search",
                                     .confirmation = "Confirmation",
                                     .no = "NO"};
// The sheet of several documents differs only in what it lists.
const SheetTexts kSeveralDocumentsPortuguese = [] {
    // Starts as a copy and changes only the three listing texts. The buttons and confirmation
    // texts are shared, so editing kOneDocumentPortuguese changes both kinds.
    SheetTexts texts = kOneDocumentPortuguese;
    texts.title = "Utilizador/Documento";
    texts.hint = "Utilizador/Documento";
    texts.section = "Utilizadores";
    return texts;
}();

// Builds a bare document row with the given id and type. The holder name appears, title-cased,
// after the type in the several-documents panel names, for example "Cédula Marítima Joana Marques
// Ferreira".
std::shared_ptr<GeneralDocumentsObject> document(qint64 id, const QString& type) {
    auto row = std::make_shared<GeneralDocumentsObject>();
    row->docIdDownload = id;
    row->docTipo = type;
    row->titNome = QStringLiteral("JOANA MARQUES FERREIRA");
    return row;
}

// Only queues one tb_docPartilhas row in the batch; nothing reaches the database until the batch
// is committed in initTestCase. idUserEntity is fixed for every row.
void storeShare(Batch& batch, qint64 id, const QString& nif, const QString& name) {
    batch.insert(QStringLiteral("tb_docPartilhas"), test::asRow({{QStringLiteral("sharedWithNif"), nif},
                                                                 {QStringLiteral("sharedWithNome"), name},
                                                                 {QStringLiteral("docIdDownload"), id},
                                                                 {QStringLiteral("idUserEntity"), "10231"}}));
}

// Toggles a checkbox on show through its accessibility action, as a screen reader would, found by
// its accessible name. Returns false when no such box is shown or it offers no actions, so callers
// can wrap it in QVERIFY.
bool tick(QWidget* root, const QString& name) {
    auto* box = findShownIn(root, name, QAccessible::CheckBox);
    if (!box || !box->actionInterface()) return false;
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    return true;
}

// Gathers the accessible names of the buttons under root in the order test::collectButtons walks
// them. The test compares the result as an ordered list, so a change in widget order fails it.
QStringList shownButtons(QWidget* root) {
    QStringList names;
    test::collectButtons(QAccessible::queryAccessibleInterface(root), names);
    return names;
}

// The strip at the sheet's foot, as drawn.
QImage footStrip(QWidget* sheet) {
    // Keeps the bottom fifth of the grabbed sheet with integer arithmetic. For a 720-pixel-high
    // grab the copy starts at y = 576 and is 144 rows high. Comparing these pixels shows whether
    // the foot bar is drawn.
    const QImage drawn = sheet->grab().toImage();
    return drawn.copy(0, drawn.height() * 4 / 5, drawn.width(), drawn.height() / 5);
}

// The cells of one kind of sheet: its ticks, its search mode, and its list on show (of another
// type in each kind, compared here by identity).
struct KindCells {
    // The cells are referenced, not copied, so reads through a KindCells value always see the
    // store's current contents.
    const state::Cell<state::RowList<PersonObject>>& ticked;
    const state::Cell<bool>& searching;
    // Returns the address of the list currently in the cell. Comparing addresses shows whether the
    // cell was replaced, without comparing lists of different element types.
    std::function<const void*(state::Store&)> shown;
};

// Any number other than the one-document sheet gets the several-documents cells, so the caller
// must pass one of the two kinds.
KindCells cellsOf(int sheet) {
    if (sheet == int(kit::Sheet::CancelShareOneDocument))
        return {cells::listItemsCheckedCancelDocumentsShareModal, cells::searchBoolCancelDocumentsShareModal,
                [](state::Store& s) -> const void* { return s.read(cells::tempListDocumentsCancelShareModal).get(); }};
    return {
        cells::listItemsCheckedCancelSeveralDocumentsShareModal, cells::searchBoolCancelSeveralDocumentsShareModal,
        [](state::Store& s) -> const void* { return s.read(cells::tempListSeveralDocumentsCancelShareModal).get(); }};
}

}  // namespace

// Registers SheetTexts with the meta-type system so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(SheetTexts)

class TestCancelShareSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;

    // Fills the sheet's cells as its opener does, and opens it over a page of host.
    static ui::Popup* openSheet(int sheet, state::Store& store, ui::AppHost& host) {
        // The sheet needs a page under it. Pushing with no transition puts the page on top at
        // once, before the sheet opens.
        auto* page = new QWidget;
        host.navigator()->push(page, ui::Transition::None);
        if (sheet == int(kit::Sheet::CancelShareOneDocument)) {
            // Runs the one-document opener's preparation to the end. A false result returns
            // nullptr, so the test stops at QVERIFY(popup) instead of opening an unprepared sheet.
            if (!runTask(sharing::prepareCancelShareSheet(store, document(kCedula, QStringLiteral("Cédula Marítima")))))
                return nullptr;
        } else {
            auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
            documents->push_back(document(kCedula, QStringLiteral("Cédula Marítima")));
            documents->push_back(document(kLicence, QStringLiteral("Licença de pesca")));
            // Prepares the several-documents sheet with both documents. Any result other than 2 is
            // treated as a failed preparation, and no sheet is opened.
            if (runTask(sharing::prepareCancelSeveralSheet(store, documents)) != 2) return nullptr;
        }
        return kit::openSheet(page, store, kit::Sheet(sheet), 3);
    }

private Q_SLOTS:
    void initTestCase() {
        // Signs in on the real database file. clearDocuments runs before the batch, so these three
        // shares are the only ones the sheets can find.
        engine_ = test::signedInDatabase();
        QVERIFY(engine_);
        test::clearDocuments();
        // The cédula is shared with two persons, the licence with one of them.
        Batch batch;
        storeShare(batch, kCedula, kRuiNif, QStringLiteral("RUI MANUEL ALMEIDA"));
        storeShare(batch, kCedula, kAnaNif, QStringLiteral("ANA CATARINA SOUSA"));
        storeShare(batch, kLicence, kRuiNif, QStringLiteral("RUI MANUEL ALMEIDA"));
        // Commits the queued rows and waits for the commit, so the shares exist before any sheet
        // reads them.
        runTask(test::seedDatabase()->commit(batch));
    }
    // Runs after each data row, so the English row's locale does not carry over into the rows
    // after it.
    void cleanup() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    void cleanupTestCase() { engine_.reset(); }

    // Each kind, opened by its number, says what it is about in its header and its rows, counts
    // its ticks in its foot bar, asks its confirmation, and searches its own list.
    void eachKindShowsItsOwnTextsAndButtons_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<SheetTexts>("texts");
        QTest::addColumn<QStringList>("buttons");  // on show when it opens
        QTest::addColumn<QString>("panel");        // what opens the rows; empty: none
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("gone");
        // The kinds are stored as ints because the sheet column is an int column. cellsOf and
        // openSheet convert them back.
        const int one = int(kit::Sheet::CancelShareOneDocument);
        const int several = int(kit::Sheet::CancelShareSeveralDocuments);
        const QString cedulaPanel = QStringLiteral("Cédula Marítima Joana Marques Ferreira");
        const QString licencePanel = QStringLiteral("Licença de pesca Joana Marques Ferreira");
        // Typing "2276" matches only the start of kAnaNif, so that recipient stays in the list and
        // the kRuiNif recipient is filtered out.
        QTest::newRow("one document") << one << int(QLocale::Portuguese) << "CancelShareDocumentsSheet"
                                      << kOneDocumentPortuguese
                                      << QStringList{"Voltar", "Pesquisar", "Selecionar todos"} << QString() << "2276"
                                      << "Ana Catarina Sousa"
                                      << "Rui Manuel Almeida";
        // This row searches for a word in the kRuiNif recipient's name instead. That recipient
        // stays, and the other goes.
        QTest::newRow("one document, English")
            << one << int(QLocale::English) << "CancelShareDocumentsSheet" << kOneDocumentEnglish
            << QStringList{"Back", "Search", "Select all"} << QString() << "MANUEL"
            << "Rui Manuel Almeida"
            << "Ana Catarina Sousa";
        // The cédula panel must be pressed to open its rows. Searching for "pesca" keeps the
        // licence panel and hides the cédula panel.
        QTest::newRow("several documents")
            << several << int(QLocale::Portuguese) << "CancelShareSeveralDocumentsSheet" << kSeveralDocumentsPortuguese
            << QStringList{"Voltar", "Pesquisar", cedulaPanel, licencePanel} << cedulaPanel << "pesca" << licencePanel
            << cedulaPanel;
    }
    void eachKindShowsItsOwnTextsAndButtons() {
        QFETCH(int, sheet);
        QFETCH(int, language);
        QFETCH(QString, objectName);
        QFETCH(SheetTexts, texts);
        QFETCH(QStringList, buttons);
        QFETCH(QString, panel);
        QFETCH(QString, searchText);
        QFETCH(QString, found);
        QFETCH(QString, gone);
        // The locale is set before the sheet opens, so the sheet is built in that language.
        LanguageState::instance().setLocale(QLocale(QLocale::Language(language)));
        const KindCells own = cellsOf(sheet);
        // Cells of the other kind are checked at each step to confirm this sheet never writes to
        // them.
        const KindCells other =
            cellsOf(sheet == int(kit::Sheet::CancelShareOneDocument) ? int(kit::Sheet::CancelShareSeveralDocuments)
                                                                     : int(kit::Sheet::CancelShareOneDocument));
        // A fresh store for each row means ticks and search state cannot leak between rows. The
        // fixed 400×720 size also keeps footStrip's geometry the same from row to row.
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        // A QPointer becomes null once the popup is deleted, and the Back step at the end relies
        // on that.
        QPointer<ui::Popup> popup = openSheet(sheet, store, host);
        QVERIFY(popup);
        auto* shown = popup->findChild<kit::SearchSheet*>();
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), objectName);
        QVERIFY(findShownIn(shown->header(), texts.title, QAccessible::StaticText));
        QVERIFY(!findShownIn(shown, texts.hint, QAccessible::EditableText));
        // The exact button list at opening: there are no foot-bar buttons yet. In the
        // several-documents kind the panel names take the place of "select all", because the rows
        // start closed.
        QCOMPARE(shownButtons(shown), buttons);
        // A baseline of the foot strip with nothing ticked, compared against after each tick and
        // after cancel.
        const QImage footless = footStrip(shown);

        if (!panel.isEmpty()) QVERIFY(pressNamed(shown, panel));
        // Rows may appear only after the event loop runs, so this check is retried.
        QTRY_VERIFY(findShownIn(shown, QStringLiteral("Rui Manuel Almeida"), QAccessible::CheckBox));
        QVERIFY(findShownIn(shown, texts.section));
        QVERIFY(findShownIn(shown, texts.selectAll, QAccessible::Button));
        QVERIFY(!findShownIn(shown, texts.cancel, QAccessible::Button));

        // A tick shows the foot bar, counted; its rows write this kind's ticks only.
        QVERIFY(tick(shown, QStringLiteral("Rui Manuel Almeida")));
        // With one tick the label reads, for example, "CANCELAR PARTILHA (1)". The same label is
        // pressed again in the confirmation step.
        const QString cancelOne = texts.cancelSharing + QStringLiteral(" (1)");
        QTRY_VERIFY(findShownIn(shown, cancelOne, QAccessible::Button));
        QVERIFY(findShownIn(shown, texts.cancel, QAccessible::Button));
        QCOMPARE(store.read(own.ticked)->size(), size_t(1));
        // Ticking the row stores that recipient's PersonObject, and its nif must be kRuiNif.
        QCOMPARE(store.read(own.ticked)->front()->nif, kRuiNif);
        QVERIFY(store.read(other.ticked)->empty());
        QVERIFY(footStrip(shown) != footless);

        // "Select all" ticks both cédula recipients, which changes the button to "unselect all"
        // and the count to 2.
        QVERIFY(pressNamed(shown, texts.selectAll));
        QTRY_VERIFY(findShownIn(shown, texts.unselectAll, QAccessible::Button));
        // The new foot bar shows once the event loop has run.
        QTRY_VERIFY(findShownIn(shown, texts.cancelSharing + QStringLiteral(" (2)"), QAccessible::Button));
        QCOMPARE(store.read(own.ticked)->size(), size_t(2));

        // Its "cancel" clears the ticks and leaves the sheet open.
        QVERIFY(pressNamed(shown, texts.cancel));
        QTRY_VERIFY(!findShownIn(shown, texts.cancel, QAccessible::Button));
        QVERIFY(store.read(own.ticked)->empty());
        // Only the sheet remains open: cancel clears the ticks without closing anything.
        QCOMPARE(host.popupCount(), 1);
        // The foot strip must match the baseline pixel for pixel once the bar has gone.
        QTRY_COMPARE(footStrip(shown), footless);

        // The confirmation, and its "no".
        QVERIFY(tick(shown, QStringLiteral("Rui Manuel Almeida")));
        // Retried because the counted button appears only after the event loop has handled the new
        // tick.
        QTRY_VERIFY(pressNamed(shown, cancelOne));
        QTRY_COMPARE(host.popupCount(), 2);
        QVERIFY(findShownIn(host.topPopup(), texts.confirmation));
        // "No" closes only the confirmation. The tick stays, and the Back step checks that it is
        // still there.
        QVERIFY(pressNamed(host.topPopup(), texts.no));
        QTRY_COMPARE(host.popupCount(), 1);

        // The search: the hint in place of the title, and this kind's list on show, alone.
        const void* othersShown = other.shown(store);
        const void* ownShown = own.shown(store);
        QVERIFY(pressNamed(shown, texts.search));
        QTRY_VERIFY(findShownIn(shown, texts.hint, QAccessible::EditableText));
        QVERIFY(!findShownIn(shown->header(), texts.title, QAccessible::StaticText));
        QVERIFY(findShownIn(shown, texts.closeSearch, QAccessible::Button));
        QVERIFY(store.read(own.searching));
        QVERIFY(!store.read(other.searching));
        // The editable text found through accessibility must be backed by a QLineEdit, because
        // keyClicks needs a real widget.
        auto* field = qobject_cast<QLineEdit*>(findShownIn(shown, texts.hint, QAccessible::EditableText)->object());
        QVERIFY(field);
        QTest::keyClicks(field, searchText);
        QTRY_VERIFY(!findShownIn(shown, gone));
        QVERIFY(findShownIn(shown, found));
        // Typing replaced this kind's shown list with a new one, while the other kind's list is
        // still the same object.
        QVERIFY(own.shown(store) != ownShown);
        QCOMPARE(other.shown(store), othersShown);

        QVERIFY(pressNamed(shown, texts.closeSearch));
        QTRY_VERIFY(findShownIn(shown->header(), texts.title, QAccessible::StaticText));
        // Closing the search brings back the full list, so the row that was filtered out shows
        // again.
        QTRY_VERIFY(findShownIn(shown, gone));
        QVERIFY(!store.read(own.searching));

        // Back closes it, and takes the ticks with it.
        QVERIFY(!store.read(own.ticked)->empty());
        QVERIFY(pressNamed(shown, texts.back));
        // The popup is deleted when Back closes it, which nulls the QPointer.
        QTRY_VERIFY(!popup);
        QVERIFY(store.read(own.ticked)->empty());
    }
};

// Creates the application object that the accessibility and grab calls need, then runs the slots.
QTEST_MAIN(TestCancelShareSheets)
#include "tst_cancel_share_sheets.moc"
