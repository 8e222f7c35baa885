// The Others tab used through the accessibility interface against a real database file and the
// keyring: the holders, the search on the NIF, the entities/persons button and the tap that opens
// a holder's documents.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/maritimeDocuments/subject_list_screen.h"
#include "accessible_finder.h"
#include "document_list_page.h"
#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "open_on_host.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "ui_items/lists/row_list_body.h"

#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::findShownIn;
using test::pressNamed;

namespace {

// The order in which the holder list shows all four seeded holders; it differs from the seed
// order.
const QStringList kAll{"Rui Almeida", "Ana Sousa", "Docapesca", "Estrangeiro"};

// Collects the pressable name of each shown row, in display order.
QStringList titles(SubjectListScreen* screen) {
    QStringList out;
    for (auto* row : screen->body()->rows()) out << row->pressableName();
    return out;
}

// Overwrites titTipo for the holder rows of one document.
void setHolderType(qint64 document, const QString& type) {
    test::runTask(test::seedDatabase()->execute(
        QStringLiteral("UPDATE tb_docTitulares SET titTipo = ? WHERE docIdDownload = ?"), {type, document}));
}

}  // namespace

// Each test runs against a signed-in database file that initTestCase opens once and
// cleanupTestCase releases.
class TestOtherDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;

    SubjectListScreen* openHolders(state::Store& store, ui::AppHost& host) {
        host.resize(400, 720);
        host.show();
        // The screen is opened for Subjects::Holders with the given store at a fixed 400×720 size.
        return test::openOnHost<SubjectListScreen>(host, Subjects::Holders, store);
    }

private Q_SLOTS:
    void initTestCase() {
        engine_ = test::signedInDatabase();
        QVERIFY(engine_);
        // The Portuguese locale makes the shown texts match the strings the tests look for.
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        // Before each test the user is signed in again and exactly four documents are seeded, so
        // no test depends on another.
        test::signIn();
        test::clearDocuments();
        test::seed({{1, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Carta"), QStringLiteral("198765436"),
                     QStringLiteral("Rui Almeida")},
                    {2, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Licença"), QStringLiteral("500100200"),
                     QStringLiteral("Docapesca")},
                    {3, QStringLiteral("[TITULAR]"), 0, QStringLiteral("Certificado"), QStringLiteral("234590815"),
                     QStringLiteral("Ana Sousa")},
                    {4, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Registo"), QStringLiteral("600700800"),
                     QStringLiteral("Estrangeiro")}});
        // Document 2's holder becomes ENTID and document 4's becomes OUTRO. The button test shows
        // the ENTID holder alone under entities, the two unchanged holders under persons, and the
        // OUTRO holder only under all.
        setHolderType(2, QStringLiteral("ENTID"));
        setHolderType(4, QStringLiteral("OUTRO"));
    }
    void cleanupTestCase() { engine_.reset(); }

    void withoutHoldersOnlyTheMessageShows() {
        test::clearDocuments();
        state::Store store;
        ui::AppHost host;
        auto* screen = openHolders(store, host);
        QVERIFY(screen);
        QVERIFY(findShownIn(screen, QStringLiteral("Não há documentos para mostrar")));
        // With no holders, neither the NIF search nor the filter button is shown.
        QVERIFY(!findShownIn(screen, QStringLiteral("NIF")));
        QVERIFY(!findShownIn(screen, QStringLiteral("Entidades e pessoas")));
    }

    void holdersShowTheirNameAndTheirNifSearched() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openHolders(store, host);
        QVERIFY(screen);
        QVERIFY(findShownIn(screen, QStringLiteral("Entidades e pessoas")));
        QCOMPARE(titles(screen), kAll);
        // The NIF is shown in groups of three digits: 198765436 becomes "198 765 436".
        QCOMPARE(screen->body()->rows().front()->fields().firstText, QStringLiteral("198 765 436"));
        // "7654" appears inside only one stored NIF, 198765436, so only that holder stays.
        QVERIFY(test::typeInto(screen, QStringLiteral("NIF"), QStringLiteral("7654")));
        QCOMPARE(titles(screen), QStringList{"Rui Almeida"});
        // The blanks are the row's, not the stored NIF's; names are not searched.
        QVERIFY(test::typeInto(screen, QStringLiteral("NIF"), QStringLiteral("765 4")));
        QVERIFY(findShownIn(screen, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
        // Letters match no NIF, so no row is left.
        QVERIFY(test::typeInto(screen, QStringLiteral("NIF"), QStringLiteral("Ana")));
        QVERIFY(titles(screen).isEmpty());
        // An empty search shows all four holders again.
        QVERIFY(test::typeInto(screen, QStringLiteral("NIF"), QString()));
        QCOMPARE(titles(screen), kAll);
    }

    void theButtonRunsThroughEntitiesPersonsAndAll() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openHolders(store, host);
        QVERIFY(screen);
        // The cell's list is held directly, and an empty record is pushed into it so the test can
        // see when the selection is emptied.
        auto ticked = store.read(cells::listItemsCheckedOtherDocumentsDetails);
        ticked->push_back(std::make_shared<GeneralDocumentsObject>());
        // A press picks from all holders, whatever the search left shown.
        QVERIFY(test::typeInto(screen, QStringLiteral("NIF"), QStringLiteral("198")));
        // The button steps the filter cell from 0 to 1 (entities), then to 2 (persons), then back
        // to 0; the first press also drops the "198" search.
        QVERIFY(pressNamed(screen, QStringLiteral("all holders")));
        QTRY_COMPARE(store.read(cells::filterOtherDocumentsButton), 1);
        QVERIFY(findShownIn(screen, QStringLiteral("Entidades")));
        QCOMPARE(titles(screen), QStringList{"Docapesca"});
        QVERIFY(pressNamed(screen, QStringLiteral("entities")));
        QTRY_COMPARE(store.read(cells::filterOtherDocumentsButton), 2);
        QVERIFY(findShownIn(screen, QStringLiteral("Pessoas")));
        QCOMPARE(titles(screen), (QStringList{"Rui Almeida", "Ana Sousa"}));
        // Going from entities to persons keeps the selection; only the return to all empties it.
        QCOMPARE(ticked->size(), size_t(1));
        QVERIFY(pressNamed(screen, QStringLiteral("people")));
        QTRY_COMPARE(store.read(cells::filterOtherDocumentsButton), 0);
        QVERIFY(findShownIn(screen, QStringLiteral("Entidades e pessoas")));
        QCOMPARE(titles(screen), kAll);
        // Back at all holders, the selection of the holder's documents is emptied.
        QVERIFY(ticked->empty());
    }

    void aTapOpensTheHoldersDocuments() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openHolders(store, host);
        QVERIFY(screen);
        // Filter 2 is set before the tap, and the tap leaves it at 2, as checked below.
        store.set(cells::filterOtherDocumentsButton, 2);
        QVERIFY(pressNamed(screen, QStringLiteral("Docapesca")));
        QTRY_COMPARE(host.navigator()->depth(), 2);
        auto* details = test::documentList(host.navigator()->top(), kit::HolderDocumentsList);
        QVERIFY(details);
        // A second open while the pushed page is on top does not push another page; the depth
        // stays 2.
        screen->openSubject(0);
        QCOMPARE(host.navigator()->depth(), 2);
        // The tap stores the tapped holder's NIF and the ENTID type set in init, and moves both
        // layer cells to 1.
        QCOMPARE(store.read(cells::holderNif), QStringLiteral("500100200"));
        QCOMPARE(store.read(cells::holderType), QStringLiteral("ENTID"));
        QCOMPARE(store.read(cells::appLayer), 1);
        QCOMPARE(store.read(cells::appLayerOtherDocuments), 1);
        QCOMPARE(store.read(cells::filterOtherDocumentsButton), 2);
        QVERIFY(QTest::qWaitFor([&] { return !details->isLoading(); }, 10000));
        // The holder's documents are loaded once the page is done: one document, the Licença
        // seeded for it.
        QCOMPARE(store.read(cells::listOtherDocumentsDetails)->size(), size_t(1));
        QCOMPARE(store.read(cells::listOtherDocumentsDetails)->front()->docTipo, QStringLiteral("Licença"));
    }

    void inputWaitsForTheSynchronisation() {
        state::Store store;
        ui::AppHost host;
        auto* screen = openHolders(store, host);
        QVERIFY(screen);
        // While isAbsorbingSync is true the screen and its rows are disabled; clearing it enables
        // the screen again.
        store.set(cells::isAbsorbingSync, true);
        QVERIFY(!screen->isEnabled());
        QVERIFY(findShownIn(screen, QStringLiteral("Docapesca"))->state().disabled);
        store.set(cells::isAbsorbingSync, false);
        QVERIFY(screen->isEnabled());
    }
};

QTEST_MAIN(TestOtherDocuments)
#include "tst_other_documents.moc"
