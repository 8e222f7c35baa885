// The filter sheets' rules on the synchronisation lists' rows: a text on the names, a first date
// and an issue date, each met on and after its day, all of them together.
#include "UI/navigationDrawer/synchronization/synchronization_filter.h"
#include "model/doc_titulares.h"

#include <QtTest>

Q_DECLARE_METATYPE(tw::state::OptionalDate)

using namespace tw;
using namespace tw::sync_hub;

namespace {

std::shared_ptr<DocumentImportModel> offered(const QString& holder, const QString& issued, const QString& updated) {
    auto row = std::make_shared<DocumentImportModel>();
    row->docNomeTitular = holder;
    row->docDataEmissao = issued;
    row->docDataUltimaAtual = updated;
    return row;
}

state::RowList<DocumentImportModel> offeredRows() {
    auto rows = state::newList<std::shared_ptr<DocumentImportModel>>();
    rows->push_back(offered(QStringLiteral("Joana Ferreira"), QStringLiteral("2024-03-05 10:00:00"),
                            QStringLiteral("2024-06-01 09:00:00")));
    rows->push_back(offered(QStringLiteral("Rui Almeida"), QStringLiteral("2024-03-04 23:59:59"),
                            QStringLiteral("2025-01-01 00:00:00")));
    rows->push_back(offered(QStringLiteral("JOANA Sousa"), QStringLiteral("2023-01-01"), QStringLiteral("2024-03-05")));
    rows->push_back(offered(QStringLiteral("Ana Joana"), QStringLiteral("not a date"), QStringLiteral("")));
    return rows;
}

QStringList holders(const state::RowList<DocumentImportModel>& rows) {
    QStringList names;
    for (const auto& row : *rows) names << row->docNomeTitular;
    return names;
}

state::OptionalDate day(int year, int month, int dayOfMonth) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

}  // namespace

class TestSynchronizationFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsMeetEveryCriterionSet_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<state::OptionalDate>("firstDate");
        QTest::addColumn<state::OptionalDate>("issueDate");
        QTest::addColumn<QStringList>("shown");
        const state::OptionalDate none;
        QTest::newRow("nothing set: every row")
            << QString() << none << none << QStringList{"Joana Ferreira", "Rui Almeida", "JOANA Sousa", "Ana Joana"};
        QTest::newRow("text, case aside")
            << QStringLiteral("joana") << none << none << QStringList{"Joana Ferreira", "JOANA Sousa", "Ana Joana"};
        QTest::newRow("a text no row holds, whatever the dates")
            << QStringLiteral("Zé") << day(2000, 1, 1) << day(2000, 1, 1) << QStringList{};
        QTest::newRow("issued on the chosen day itself")
            << QString() << none << day(2024, 3, 5) << QStringList{"Joana Ferreira"};
        QTest::newRow("text and date: both, not either")
            << QStringLiteral("joana") << none << day(2024, 1, 1) << QStringList{"Joana Ferreira"};
        QTest::newRow("first date on the last update")
            << QString() << day(2024, 3, 5) << none << QStringList{"Joana Ferreira", "Rui Almeida", "JOANA Sousa"};
        QTest::newRow("all three") << QStringLiteral("a") << day(2024, 6, 1) << day(2024, 3, 1)
                                   << QStringList{"Joana Ferreira", "Rui Almeida"};
    }
    void rowsMeetEveryCriterionSet() {
        QFETCH(QString, text);
        QFETCH(state::OptionalDate, firstDate);
        QFETCH(state::OptionalDate, issueDate);
        QFETCH(QStringList, shown);
        const auto full = offeredRows();
        const auto rows = syncFilteredRows(full, SyncFilterCriteria{text, firstDate, issueDate});
        QCOMPARE(holders(rows), shown);
        // The very rows of the full list, which stays as it was.
        for (const auto& row : *rows) QVERIFY(std::find(full->begin(), full->end(), row) != full->end());
        QCOMPARE(full->size(), size_t(4));
    }

    void documentsToUpdateMatchShipOrFirstHolder() {
        auto withHolder = std::make_shared<DocumentDetailsModel>();
        withHolder->docNomeNavio = QStringLiteral("Estrela do Mar");
        auto holder = std::make_shared<DocTitulares>();
        holder->titNome = QStringLiteral("Rui Almeida");
        withHolder->docTitulares = DocumentDetailsModel::Holders{holder};
        auto withoutHolders = std::make_shared<DocumentDetailsModel>();
        withoutHolders->docNomeNavio = QStringLiteral("Rui Barbosa");
        auto rows = state::newList<std::shared_ptr<DocumentDetailsModel>>();
        rows->push_back(withHolder);
        rows->push_back(withoutHolders);
        QCOMPARE(syncFilteredRows(rows, {QStringLiteral("almeida"), {}, {}})->size(), size_t(1));
        QCOMPARE(syncFilteredRows(rows, {QStringLiteral("estrela"), {}, {}})->front(), withHolder);
        QCOMPARE(syncFilteredRows(rows, {QStringLiteral("rui"), {}, {}})->size(), size_t(2));
    }

    void expiredDocumentsCompareTheirEndOfValidity() {
        auto ended = std::make_shared<GeneralDocumentsObject>();
        ended->titNome = QStringLiteral("Ana");
        ended->docDataFinalValidade = QStringLiteral("2024-05-10");
        ended->docDataUltimaAtual = QStringLiteral("2030-01-01 00:00:00");
        auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        rows->push_back(ended);
        QCOMPARE(syncFilteredRows(rows, {QString(), day(2024, 5, 10), {}})->size(), size_t(1));
        QCOMPARE(syncFilteredRows(rows, {QString(), day(2024, 5, 11), {}})->size(), size_t(0));
        QCOMPARE(syncFilteredRows(rows, {QStringLiteral("ANA"), {}, {}})->size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestSynchronizationFilter)
#include "tst_synchronization_filter.moc"
