// The four document lists' view models against a real database file and the real keyring.
#include "document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "utils/app_error.h"
#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"

#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::runTask;
using test::SeedDocument;

namespace {

const QString kHolderNif = QStringLiteral("198765436");

QStringList numbers(const Documents& rows) {
    QStringList out;
    for (const auto& row : *rows) out << row->docNum;
    return out;
}

QStringList texts(const state::TextList& list) { return QStringList(list->begin(), list->end()); }

void seedStandardRows() {
    test::clearDocuments();
    test::seed({
        {1, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
        {2, QStringLiteral("[TITULAR]"), 1, QStringLiteral("cédula"), QStringLiteral("234590815")},
        {3, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Carta"), kHolderNif},
        {4, QStringLiteral("[TITULAR]"), 0, QStringLiteral("Certificado"), kHolderNif},
        {5, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença"), QStringLiteral("234590815"),
         QStringLiteral("Titular"), QStringLiteral("PT-1")},
        {6, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Vistoria"), QStringLiteral("234590815"),
         QStringLiteral("Titular"), QStringLiteral("pt-2")},
        // Another user's rows under the same ids and keys never show.
        {7,
         QStringLiteral("[TITULAR]"),
         1,
         QStringLiteral("Alheio"),
         QStringLiteral("234590815"),
         {},
         {},
         QStringLiteral("999")},
        {3,
         QStringLiteral("[OUTRO]"),
         0,
         QStringLiteral("Alheio"),
         kHolderNif,
         QStringLiteral("Outro"),
         {},
         QStringLiteral("999")},
        {8,
         QStringLiteral("[NAVIO]"),
         1,
         QStringLiteral("Alheio"),
         QStringLiteral("1"),
         {},
         QStringLiteral("PT-1"),
         QStringLiteral("999")},
    });
}

QCoro::Task<Documents> load(int screen, state::Store& store) { return DocumentListImp(screen).loadDocuments(store); }

}  // namespace

class TestDocumentLists : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn();
        seedStandardRows();
    }

    void loadsTheSignedInUsersRows_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("own") << 3 << QString() << QStringList{"N-1", "N-2"} << QStringList{"Cédula", "cédula"};
        QTest::newRow("holder") << 4 << kHolderNif << QStringList{"N-3", "N-4"} << QStringList{"Carta", "Certificado"};
        QTest::newRow("crew member") << 2 << kHolderNif << QStringList{"N-3", "N-4"}
                                     << QStringList{"Carta", "Certificado"};
        QTest::newRow("ship") << 6 << QStringLiteral("PT-1") << QStringList{"N-5"} << QStringList{"Licença"};
        QTest::newRow("holder without documents") << 4 << QStringLiteral("1") << QStringList{} << QStringList{};
    }
    void loadsTheSignedInUsersRows() {
        QFETCH(int, screen);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, types);
        state::Store store;
        const auto list = DocumentListImp(screen).binding();
        if (screen == 6) store.set(cells::chosenShipPlate, key);
        if (screen == 4) store.set(cells::holderNif, key);
        if (screen == 2) store.set(cells::chosenCrewmateNif, key);
        // An earlier subject's rows never stay.
        auto earlier = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        earlier->push_back(std::make_shared<GeneralDocumentsObject>());
        store.set(*list.shown, earlier);
        const Documents rows = runTask(load(screen, store));
        QCOMPARE(numbers(rows), expected);
        QCOMPARE(numbers(store.read(*list.full)), expected);
        QCOMPARE(numbers(store.read(*list.shown)), expected);
        QCOMPARE(texts(store.read(*list.types.all)), types);
        QCOMPARE(texts(store.read(*list.types.shown)), types);
        for (const auto& row : *rows) {
            QCOMPARE(row->titNome, QStringLiteral("Titular"));
            QCOMPARE(row->docMatriculaNavio.isEmpty(), screen != 6);
        }
    }

    void hostileRowsAreSkipped_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("missing state") << "docEstado" << QVariant();
        QTest::newRow("state as bytes") << "docEstado" << QVariant(QByteArray("VALIDO"));
        QTest::newRow("id as text") << "docIdDownload" << QVariant(QStringLiteral("x1"));
        QTest::newRow("update state as text") << "docUpdateState" << QVariant(QStringLiteral("yes"));
        QTest::newRow("share flag missing") << "docFlagPartilhada" << QVariant();
        QTest::newRow("missing type") << "docTipo" << QVariant();
    }
    void hostileRowsAreSkipped() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        runTask(test::seedDatabase()->execute(
            QStringLiteral("UPDATE tb_documentDetails SET %1 = ? WHERE docIdDownload = 2").arg(column), {value}));
        state::Store store;
        // Rows whose id no longer matches never join; the other rows still load.
        const Documents rows = runTask(load(3, store));
        QCOMPARE(numbers(rows), QStringList{"N-1"});
    }

    void noSignedInUserFailsTheLoadAndTheRemoval() {
        test::signOut();
        state::Store store;
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(load(3, store)));
        auto one = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        one->push_back(std::make_shared<GeneralDocumentsObject>());
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(OtherDocumentsImp().removeDocumentsFromBD(one)));
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(MaritimeDocumentsImp().removeDocumentsFromBD(one)));
        QCOMPARE(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size(),
                 9);
    }

    void choicesToggleThroughFourValues() {
        state::Store store;
        MaritimeDocumentsImp model;
        const QStringList expected{QStringLiteral("Válido"), QStringLiteral("Ambos"), QStringLiteral("Inválido"),
                                   QString()};
        const QStringList taps{QStringLiteral("Válido"), QStringLiteral("Inválido"), QStringLiteral("Válido"),
                               QStringLiteral("Inválido")};
        for (int i = 0; i < taps.size(); ++i) {
            model.setDocumentState(store, taps[i]);
            QCOMPARE(store.read(cells::documentStateFilterModalMaritimeDocuments), expected[i]);
        }
        model.setMyDocumentsState(store, QStringLiteral("Não partilhado"));
        model.setThirdPartyDocumentsState(store, QStringLiteral("Permitido"));
        model.resetModalFilters(store);
        QCOMPARE(store.read(cells::myDocumentsFilterModalMaritimeDocuments), QString());
        QCOMPARE(store.read(cells::thirdPartyDocumentsFilterModalMaritimeDocuments), QString());
    }

    void selectionIsByIdentity() {
        state::Store store;
        ShipDocumentsDetailsImp model;
        store.set(cells::chosenShipPlate, QStringLiteral("PT-1"));
        const Documents rows = runTask(model.getShipDocumentsDetailsBD(store));
        const auto& ticked = store.read(cells::listItemsCheckedShipDocumentsDetails);
        const bool flag = store.read(cells::refreshFlagShipDocumentsDetails);
        model.deleteItemChecked(store, std::make_shared<GeneralDocumentsObject>(*rows->front()));
        QCOMPARE(store.read(cells::refreshFlagShipDocumentsDetails), !flag);
        model.addItemChecked(store, rows->front());
        model.addAllItemsChecked(store);
        QCOMPARE(ticked->size(), size_t(1));
        model.clearAllItemsChecked(store);
        QVERIFY(ticked->empty());
        model.addItemCheckedFlagDocumentTypesFilter(store, QStringLiteral("A"));
        model.addItemCheckedFlagDocumentTypesFilter(store, QStringLiteral("A"));
        model.deleteItemCheckedFlagDocumentTypesFilter(store, QStringLiteral("A"));
        QCOMPARE(store.read(cells::buttonBoolDocumentTypesFilterShipDocumentsDetails), true);
        model.deleteItemCheckedFlagDocumentTypesFilter(store, QStringLiteral("A"));
        QCOMPARE(store.read(cells::buttonBoolDocumentTypesFilterShipDocumentsDetails), false);
        for (int i = 0; i < 4; ++i) model.incrementFilterValue(store);
        QCOMPARE(store.read(cells::filterShipDocumentsDetails), 4);
        model.setFilterValue(store);
        QCOMPARE(store.read(cells::filterShipDocumentsDetails), 0);
        model.saveShipDoc(store, rows->front());
        QCOMPARE(store.read(cells::chosenShipDoc), rows->front());
        QCOMPARE(store.read(cells::genericRefObject), rows->front());
    }

    void removalsAnswerWhetherTheSubjectIsGone_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<qint64>>("remove");
        QTest::addColumn<bool>("nothingLeft");
        QTest::addColumn<int>("documentsLeft");
        QTest::newRow("nothing to remove") << 6 << "pt-2" << QList<qint64>{} << false << 9;
        QTest::newRow("last ship document") << 6 << "PT-1" << QList<qint64>{5} << true << 8;
        QTest::newRow("holder keeps a document") << 4 << kHolderNif << QList<qint64>{3} << false << 8;
        QTest::newRow("holder's last documents") << 4 << kHolderNif << QList<qint64>{3, 4} << true << 7;
        QTest::newRow("crew member's last documents") << 2 << kHolderNif << QList<qint64>{4, 3} << true << 7;
        QTest::newRow("own documents") << 3 << QString() << QList<qint64>{1, 2} << false << 7;
    }
    void removalsAnswerWhetherTheSubjectIsGone() {
        QFETCH(int, screen);
        QFETCH(QString, key);
        QFETCH(QList<qint64>, remove);
        QFETCH(bool, nothingLeft);
        QFETCH(int, documentsLeft);
        auto db = test::seedDatabase();
        Batch crew;
        crew.insert(QStringLiteral("tb_tripulanteDetails"),
                    {{QStringLiteral("nomeTripulante"), QStringLiteral("Rui")},
                     {QStringLiteral("nifTripulante"), kHolderNif},
                     {QStringLiteral("tripulacaoId"), 1},
                     {QStringLiteral("idUserEntity"), QStringLiteral("10231")}});
        runTask(db->commit(crew));
        state::Store store;
        if (screen == 6) store.set(cells::chosenShipPlate, key);
        if (screen == 4) store.set(cells::holderNif, key);
        if (screen == 2) store.set(cells::chosenCrewmateNif, key);
        const Documents rows = runTask(load(screen, store));
        auto chosen = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        for (const auto& row : *rows)
            if (remove.contains(row->docIdDownload)) chosen->push_back(row);
        bool answer = false;
        switch (screen) {
        case 6: answer = runTask(ShipDocumentsDetailsImp().removeDocumentsFromBD(store, chosen)); break;
        case 4: answer = runTask(OtherDocumentsImp().removeDocumentsFromBD(chosen)); break;
        case 2: answer = runTask(CrewDocumentsDetailsDetailsImp().removeDocumentsFromBD(chosen)); break;
        default: runTask(MaritimeDocumentsImp().removeDocumentsFromBD(chosen)); break;
        }
        QCOMPARE(answer, nothingLeft);
        QCOMPARE(runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size(), documentsLeft);
        for (const qint64 id : remove) {
            for (const char* table : {"tb_documentDetails", "tb_docTitulares"}) {
                const Rows left = runTask(
                    db->rawQuery(QStringLiteral("SELECT id FROM %1 WHERE docIdDownload = ? AND idUserEntity = '10231'")
                                     .arg(QLatin1String(table)),
                                 {id}));
                QVERIFY(left.isEmpty());
            }
        }
        // Another user's rows of the same document stay.
        QCOMPARE(
            runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_docTitulares WHERE idUserEntity = '999'"))).size(),
            3);
        const int crewLeft = int(runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_tripulanteDetails"))).size());
        QCOMPARE(crewLeft, nothingLeft && screen != 6 ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestDocumentLists)
#include "tst_document_lists.moc"
