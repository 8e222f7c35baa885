// The one removal flow of the document lists, against a real database file and the real keyring:
// for each list, each place it is asked from and each way it ends, what it tells, which lists
// redraw, whether the tab bar toggles, how far the screen goes back and what the console says.
#include "attached_engine.h"
#include "document_seed.h"
#include "l10n/documents_texts.h"
#include "l10n/sharing_texts.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/all_cells.h"
#include "stdout_capture.h"
#include "ui_items/lists/list_binding.h"
#include "view_model/documentLists/removal_flow.h"

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>

using namespace tw;
using namespace tw::documents;
using test::runTask;

namespace {

const QString kHolderNif = QStringLiteral("198765436");
const QString kUser = QStringLiteral("10231");

// Every refresh flag a removal may toggle, by the name a row expects.
const QList<std::pair<const char*, const state::Cell<bool>*>> kFlags{
    {"ships", &cells::refreshFlagShipDocuments},
    {"ship", &cells::refreshFlagShipDocumentsDetails},
    {"own", &cells::refreshFlagMaritimeDocuments},
    {"holders", &cells::refreshFlagOtherDocuments},
    {"holder", &cells::refreshFlagOtherDocumentsDetails},
    {"crewmates", &cells::refreshFlagCrewDocumentsDetails},
    {"crewmate", &cells::refreshFlagCrewDocumentsDetailsDetails},
};

void seedRows() {
    test::clearDocuments();
    test::seed({
        {1, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
        {2, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Passaporte"), QStringLiteral("234590815")},
        {3, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Carta"), kHolderNif},
        {4, QStringLiteral("[TITULAR]"), 0, QStringLiteral("Certificado"), kHolderNif},
        {5, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença"), QStringLiteral("234590815"),
         QStringLiteral("Titular"), QStringLiteral("PT-1")},
        {6, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Vistoria"), QStringLiteral("234590815"),
         QStringLiteral("Titular"), QStringLiteral("PT-1")},
    });
    Batch crew;
    crew.insert(QStringLiteral("tb_tripulanteDetails"), {{QStringLiteral("nomeTripulante"), QStringLiteral("Rui")},
                                                         {QStringLiteral("nifTripulante"), kHolderNif},
                                                         {QStringLiteral("tripulacaoId"), 1},
                                                         {QStringLiteral("idUserEntity"), kUser}});
    runTask(test::seedDatabase()->commit(crew));
}

}  // namespace

Q_DECLARE_METATYPE(tw::documents::RemovalSource)

class TestRemovalFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = test::attachEngine({TwSecureStoragePluginRegisterWithRegistrar});
        QVERIFY(loadSqliteLibrary());
        test::signIn();
    }
    void init() { seedRows(); }
    void cleanupTestCase() { engine_.reset(); }

    void eachListEndsByItsRule_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<RemovalSource>("source");
        QTest::addColumn<QList<qint64>>("remove");
        // A trigger that makes the removal or its reload fail; none when empty.
        QTest::addColumn<QString>("trap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("reloaded");
        QTest::addColumn<int>("backSteps");
        // Sorted. Dropping the ticks redraws the list's own rows too, apart from its reload's redraw.
        QTest::addColumn<QStringList>("toggled");
        QTest::addColumn<bool>("tabBar");
        QTest::addColumn<QString>("line");

        namespace d = l10n::documents;
        namespace s = l10n::sharing;
        const auto one = RemovalSource::OneDocument;
        const auto bar = RemovalSource::Selection;
        const QString refuse = QStringLiteral(
            "CREATE TRIGGER trap BEFORE DELETE ON tb_documentDetails BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The crew member leaves the crew, and a member without a name takes the place.
        const QString nameless = QStringLiteral(
            "CREATE TRIGGER trap AFTER DELETE ON tb_tripulanteDetails BEGIN INSERT INTO tb_tripulanteDetails "
            "(nomeTripulante, nifTripulante, tripulacaoId, idUserEntity) VALUES (NULL, NULL, 1, '10231'); END");
        const auto pt = [](const l10n::TextPair& text) { return QString::fromUtf8(text.pt); };

        QTest::newRow("sheet, ship keeps documents")
            << 6 << one << QList<qint64>{5} << QString() << pt(d::kRemovedShipDocument) << true << true << 1
            << QStringList{"ship", "ship"} << false << "Fiz o getShipDocumentsDetailsBD ---------------";
        QTest::newRow("sheet, ship's last documents")
            << 6 << one << QList<qint64>{5, 6} << QString() << pt(d::kRemovedShip) << true << true << 2
            << QStringList{"ship", "ships"} << true << "Fiz o getShipDocumentsBD ---------------";
        QTest::newRow("sheet, own") << 3 << one << QList<qint64>{1} << QString() << pt(d::kRemoved) << true << true << 1
                                    << QStringList{"own", "own"} << false
                                    << "Fiz o getMaritimeDocumentsBD ---------------";
        QTest::newRow("sheet, holder keeps documents")
            << 4 << one << QList<qint64>{3} << QString() << pt(d::kRemoved) << true << true << 1
            << QStringList{"holder", "holder"} << false << "Fiz o getHolderDocumentsBD ---------------";
        QTest::newRow("sheet, holder's last documents")
            << 4 << one << QList<qint64>{3, 4} << QString() << pt(d::kRemoved) << true << true << 2
            << QStringList{"holder", "holders"} << true << "Fiz o getOtherDocumentsBD ---------------";
        QTest::newRow("sheet, crew member keeps documents")
            << 2 << one << QList<qint64>{3} << QString() << pt(d::kRemoved) << true << true << 1
            << QStringList{"crewmate", "crewmate"} << true << "Fiz o getCrewmatesDocumentsBD ---------------";
        QTest::newRow("sheet, crew member's last documents")
            << 2 << one << QList<qint64>{3, 4} << QString() << pt(d::kRemovedCrewmate) << true << true << 2
            << QStringList{"crewmate", "crewmates", "holders"} << true << "Fiz o getOtherDocumentsBD ---------------";
        QTest::newRow("sheet, crew members unreadable")
            << 2 << one << QList<qint64>{3, 4} << nameless << pt(d::kRemovedCrewmateReloadFailed) << true << false << 2
            << QStringList{"crewmate", "crewmates", "holders"} << true << "Error on getCrewmatesBD:";
        QTest::newRow("sheet, ship refused")
            << 6 << one << QList<qint64>{5} << refuse << pt(d::kNotRemovedShip) << false << false << 0 << QStringList()
            << false << "Error removing ship document:";
        QTest::newRow("sheet, own refused")
            << 3 << one << QList<qint64>{1} << refuse << pt(d::kNotRemoved) << false << false << 0 << QStringList()
            << false << "Error removing maritime document:";
        QTest::newRow("sheet, holder refused") << 4 << one << QList<qint64>{3} << refuse << pt(d::kNotRemoved) << false
                                               << false << 0 << QStringList() << false << "Error removing document:";
        QTest::newRow("sheet, crew member refused")
            << 2 << one << QList<qint64>{3} << refuse << pt(d::kNotRemoved) << false << false << 0 << QStringList()
            << false << "Error removing crew documents document:";

        QTest::newRow("bar, ship keeps documents")
            << 6 << bar << QList<qint64>{5} << QString() << pt(s::kRemovedDocuments) << true << true << 0
            << QStringList{"ship", "ship"} << true << "Fiz o getShipDocumentsDetailsBD ---------------";
        QTest::newRow("bar, ship's last documents")
            << 6 << bar << QList<qint64>{5, 6} << QString() << pt(d::kRemovedShip) << true << true << 1
            << QStringList{"ship", "ships"} << false << "Fiz o getShipDocumentsBD ---------------";
        QTest::newRow("bar, own") << 3 << bar << QList<qint64>{1, 2} << QString() << pt(s::kRemovedDocuments) << true
                                  << true << 0 << QStringList{"own", "own"} << true
                                  << "Fiz o getMaritimeDocumentsBD ---------------";
        QTest::newRow("bar, holder keeps documents")
            << 4 << bar << QList<qint64>{4} << QString() << pt(s::kRemovedDocuments) << true << true << 0
            << QStringList{"holder", "holder"} << true << "Fiz o getHolderDocumentsBD ---------------";
        QTest::newRow("bar, holder's last documents")
            << 4 << bar << QList<qint64>{3, 4} << QString() << pt(s::kRemovedDocuments) << true << true << 1
            << QStringList{"holder", "holders"} << false << "Fiz o getOtherDocumentsBD ---------------";
        QTest::newRow("bar, crew member keeps documents")
            << 2 << bar << QList<qint64>{4} << QString() << pt(s::kRemovedDocuments) << true << true << 0
            << QStringList{"crewmate", "crewmate"} << true << "Fiz o getCrewmatesDocumentsBD ---------------";
        QTest::newRow("bar, crew member's last documents")
            << 2 << bar << QList<qint64>{3, 4} << QString() << pt(d::kRemovedCrewmate) << true << true << 1
            << QStringList{"crewmate", "crewmates", "holders"} << false << "Fiz o getOtherDocumentsBD ---------------";
        // The holders' list redraws twice: once as the crew's members fail, once as its own reload ends.
        QTest::newRow("bar, crew members unreadable")
            << 2 << bar << QList<qint64>{3, 4} << nameless << pt(d::kRemovedCrewmateReloadFailed) << true << false << 1
            << QStringList{"crewmate", "crewmates", "holders", "holders"} << false << "Error on getCrewmatesBD:";
        QTest::newRow("bar, ship refused") << 6 << bar << QList<qint64>{5} << refuse << pt(s::kNotRemoved) << false
                                           << false << 0 << QStringList() << false << "Error removing ship document:";
        QTest::newRow("bar, own refused")
            << 3 << bar << QList<qint64>{1} << refuse << pt(s::kNotRemoved) << false << false << 0 << QStringList()
            << false << "Error removing maritime document:";
        QTest::newRow("bar, holder refused")
            << 4 << bar << QList<qint64>{3} << refuse << pt(s::kNotRemoved) << false << false << 0 << QStringList()
            << false << "Error removing other document:";
        QTest::newRow("bar, crew member refused")
            << 2 << bar << QList<qint64>{3} << refuse << pt(s::kNotRemoved) << false << false << 0 << QStringList()
            << false << "Error removing crew documents document:";
    }
    void eachListEndsByItsRule() {
        QFETCH(int, screen);
        QFETCH(RemovalSource, source);
        QFETCH(QList<qint64>, remove);
        QFETCH(QString, trap);
        QFETCH(QString, text);
        QFETCH(bool, removed);
        QFETCH(bool, reloaded);
        QFETCH(int, backSteps);
        QFETCH(QStringList, toggled);
        QFETCH(bool, tabBar);
        QFETCH(QString, line);

        state::Store store;
        store.set(cells::chosenShipPlate, QStringLiteral("PT-1"));
        store.set(cells::holderNif, kHolderNif);
        store.set(cells::chosenCrewmateNif, kHolderNif);
        store.set(cells::chosenCrewId, qint64(1));
        kit::BrowsingBinding list{};
        QVERIFY(kit::withBrowsingList(screen, [&](const kit::BrowsingBinding& b) { list = b; }));
        const Documents rows = runTask(DocumentListImp(screen).loadDocuments(store));
        auto chosen = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        for (const auto& row : *rows)
            if (remove.contains(row->docIdDownload)) chosen->push_back(row);
        QCOMPARE(chosen->size(), size_t(remove.size()));
        store.set(*list.ticked, chosen);

        auto db = test::seedDatabase();
        if (!trap.isEmpty()) runTask(db->execute(trap));
        const auto dropTrap = qScopeGuard([&] {
            if (!trap.isEmpty()) runTask(db->execute(QStringLiteral("DROP TRIGGER trap")));
        });
        QStringList seen;
        QObject watcher;
        for (const auto& [name, cell] : kFlags)
            store.watch(*cell, &watcher, [&seen, name = name] { seen << QString::fromLatin1(name); });
        const bool tabBarHidden = store.read(cells::isBottNavHidden);

        test::StdoutCapture console;
        const RemovalOutcome outcome = runTask(removeListDocuments(store, kit::ListScreen(screen), source, chosen));
        QCOMPARE(QString::fromUtf8(outcome.text.pt), text);
        QCOMPARE(outcome.removed, removed);
        QCOMPARE(outcome.reloaded, reloaded);
        QCOMPARE(outcome.success(), removed && reloaded);
        QCOMPARE(outcome.backSteps, backSteps);
        // The holders' reload that nobody waits for may end after the flow.
        QTRY_COMPARE(seen.size(), toggled.size());
        seen.sort();
        QCOMPARE(seen, toggled);
        QCOMPARE(store.read(cells::isBottNavHidden) != tabBarHidden, tabBar);
        // The ticks go with the documents, and stay when nothing went.
        QCOMPARE(store.read(*list.ticked)->empty(), removed);
        const QStringList lines = console.lines();
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line); }),
                 qPrintable(lines.join(u'\n')));
        const int left = int(runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size());
        QCOMPARE(left, removed ? 6 - int(remove.size()) : 6);
    }

    // A removal whose store goes while it runs touches nothing more and tells nothing.
    void aRemovalOutlivedByItsStoreStops() {
        auto store = std::make_unique<state::Store>();
        store->set(cells::chosenShipPlate, QStringLiteral("PT-1"));
        const Documents rows = runTask(DocumentListImp(6).loadDocuments(*store));
        auto running = removeListDocuments(*store, kit::ShipDocumentsList, RemovalSource::Selection, rows);
        store.reset();
        const RemovalOutcome outcome = runTask(std::move(running));
        QVERIFY(!outcome.success());
        QVERIFY(!outcome.text.pt);
        QCOMPARE(outcome.backSteps, 0);
    }
};

QTEST_GUILESS_MAIN(TestRemovalFlow)
#include "tst_removal_flow.moc"
