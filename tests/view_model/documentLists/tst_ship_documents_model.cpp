// The ships of the Ships tab against a real database file and the real keyring.
#include "document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"

#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::runTask;

namespace {

const QString kShip = QStringLiteral("[NAVIO]");

void execute(const QString& sql, const QVariantList& arguments = {}) {
    runTask(test::seedDatabase()->execute(sql, arguments));
}

QStringList plates(const Documents& rows) {
    QStringList out;
    for (const auto& row : *rows) out << row->docMatriculaNavio;
    return out;
}

}  // namespace

class TestShipDocumentsModel : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn();
        test::clearDocuments();
        test::seed({
            {1, kShip, 1, QStringLiteral("Licença"), QStringLiteral("234590815"), QStringLiteral("Titular"),
             QStringLiteral("PT-1")},
            {2, QStringLiteral("[Navio/Pesca]"), 0, QStringLiteral("Vistoria"), QStringLiteral("198765436"),
             QStringLiteral("Outro"), QStringLiteral("PT-1")},
            {3, QStringLiteral("[navio]"), 1, QStringLiteral("Arqueação"), QStringLiteral("234590815"),
             QStringLiteral("Titular"), QStringLiteral("pt-2")},
            {4, kShip, 1, QStringLiteral("Sem matrícula"), QStringLiteral("234590815")},
            {5, kShip, 1, QStringLiteral("Matrícula vazia"), QStringLiteral("234590815"), QStringLiteral("Titular"),
             QStringLiteral("VAZIA")},
            {6, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815"),
             QStringLiteral("Titular"), QStringLiteral("PT-9")},
            // Another user's ship, also under an id of this user's documents.
            {7, kShip, 1, QStringLiteral("Alheio"), QStringLiteral("1"), QStringLiteral("Alheio"),
             QStringLiteral("XX-7"), QStringLiteral("999")},
            {1, kShip, 1, QStringLiteral("Alheio"), QStringLiteral("1"), QStringLiteral("Alheio"),
             QStringLiteral("XX-1"), QStringLiteral("999")},
        });
        execute(QStringLiteral("UPDATE tb_documentDetails SET docMatriculaNavio = '' WHERE docIdDownload = 5"));
        execute(
            QStringLiteral("UPDATE tb_documentDetails SET docActividadeNavio = 'Pesca', docTipoNavio = 'Arrastão', "
                           "docNomeNavio = 'Gaivota' WHERE docIdDownload IN (1, 2) AND idUserEntity = '10231'"));
        // A second holder of the first ship's document.
        Batch batch;
        batch.insert(QStringLiteral("tb_docTitulares"),
                     test::asRow({{QStringLiteral("titNifNipc"), QStringLiteral("500100200")},
                                  {QStringLiteral("titNome"), QStringLiteral("Armador")},
                                  {QStringLiteral("titTipo"), QStringLiteral("ENTID")},
                                  {QStringLiteral("docIdDownload"), 1},
                                  {QStringLiteral("idUserEntity"), QStringLiteral("10231")}}));
        runTask(test::seedDatabase()->commit(batch));
    }

    void loadsOneRowPerPlateOfTheUsersShips() {
        state::Store store;
        const Documents ships = runTask(SubjectListImp(Subjects::Ships).load(store));
        // NULL plates and empty plates are one ship without a plate; the classification ignores case.
        QCOMPARE(plates(ships), (QStringList{QString(), QStringLiteral("PT-1"), QStringLiteral("pt-2")}));
        QVERIFY((QStringList{QStringLiteral("Sem matrícula"), QStringLiteral("Matrícula vazia")})
                    .contains(ships->at(0)->docTipo));
        QCOMPARE(store.read(cells::listShipDocuments), ships);
        QCOMPARE(store.read(cells::tempListShipDocuments), ships);
        const auto& first = *ships->at(1);
        QCOMPARE(first.docActividadeNavio, QStringLiteral("Pesca"));
        QCOMPARE(first.docTipoNavio, QStringLiteral("Arrastão"));
        QCOMPARE(first.docNomeNavio, QStringLiteral("Gaivota"));
        QVERIFY(ships->at(2)->docActividadeNavio.isEmpty() && ships->at(2)->docTipoNavio.isEmpty());
    }

    void withoutAUserNoShipIsListed() {
        state::Store store;
        auto earlier = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        earlier->push_back(std::make_shared<GeneralDocumentsObject>());
        store.set(cells::listShipDocuments, earlier);
        test::signOut();
        const Documents ships = runTask(SubjectListImp(Subjects::Ships).load(store));
        QVERIFY(ships->empty());
        QVERIFY(store.read(cells::listShipDocuments)->empty());
        QVERIFY(store.read(cells::tempListShipDocuments)->empty());
    }

    void theChosenShipOpensItsDocuments_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("without a plate, NULL or empty") << 0 << QStringList{"N-4", "N-5"};
        QTest::newRow("held by three holders") << 1 << QStringList{"N-1", "N-1", "N-2"};
    }
    void theChosenShipOpensItsDocuments() {
        QFETCH(int, position);
        QFETCH(QStringList, documents);
        state::Store store;
        const Documents ships = runTask(SubjectListImp(Subjects::Ships).load(store));
        SubjectListImp(Subjects::Ships).choose(store, *ships->at(size_t(position)));
        QCOMPARE(store.read(cells::chosenShipPlate), ships->at(size_t(position))->docMatriculaNavio);
        const Documents rows = runTask(ShipDocumentsDetailsImp().getShipDocumentsDetailsBD(store));
        QStringList numbers;
        for (const auto& row : *rows) numbers << row->docNum;
        numbers.sort();
        QCOMPARE(numbers, documents);
    }

    void listsAreWrittenAsGiven() {
        state::Store store;
        auto ships = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        SubjectListImp model(Subjects::Ships);
        model.setList(store, ships);
        QCOMPARE(store.read(cells::listShipDocuments), ships);
        auto shown = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        model.setTempList(store, shown);
        QCOMPARE(store.read(cells::tempListShipDocuments), shown);
    }
};

QTEST_GUILESS_MAIN(TestShipDocumentsModel)
#include "tst_ship_documents_model.moc"
