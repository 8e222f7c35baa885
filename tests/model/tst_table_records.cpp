#include "model/access_requests_object.h"
#include "model/app_parameters_object.h"
#include "model/broken_box_submission_model.h"
#include "model/captured_deep_sea_species_model.h"
#include "model/crew_details_model.h"
#include "model/crew_member_details_model.h"
#include "model/doc_partilhas.h"
#include "model/doc_titulares.h"
#include "model/document_details_model.h"
#include "model/person_object.h"
#include "model/reported_capture_model.h"
#include "model/request_details_model.h"
#include "task_runner.h"
#include "utils/db_helper.h"

#include <QtTest>

using tw::json::Object;
using tw::test::runTask;

namespace {
// A record whose every field differs from its default, with awkward texts.
tw::DocumentDetailsModel document() {
    const QJsonObject json{{"docClassifs", QJsonArray{"TITULAR"}},
                           {"docDataEmissao", "2025-01-02"},
                           {"docDataFinalValidade", "2030-01-02"},
                           {"docDataInicioValidade", "2025-01-02"},
                           {"docDataUltimaAtual", "2025-06-07T10:00:00"},
                           {"docEstado", "VALIDO"},
                           {"docFile", "f.pdf"},
                           {"docFlagPartilhavel", true},
                           {"docFlagRecPartilha", true},
                           {"docFlagUtilizadorTitular", true},
                           {"docIdDownload", 4242},
                           {"docMatriculaNavio", "LX-1"},
                           {"docMimeType", "application/pdf"},
                           {"docNomeNavio", "Maré"},
                           {"docNum", "N'1"},
                           {"docNumRastreio", "R1"},
                           {"docTipo", "Cédula \"marítima\""},
                           {"docTrackingUrl", "https://x/y?a=1"},
                           {"docActividadeNavio", "Pesca"},
                           {"docTipoNavio", "Arrasto"},
                           {"docFlagPartilhada", true},
                           {"docEmissor", "DGRM"},
                           {"docTitulares", QJsonArray{QJsonObject{{"titNome", "Ana"}}}},
                           {"docPartilhas", QJsonArray{QJsonObject{{"sharedWithNif", "1"}}}},
                           {"idUserEntity", "77"}};
    return tw::DocumentDetailsModel::fromJson(json);
}
}  // namespace

class TestTableRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(tw::loadSqliteLibrary()); }

    void roundTrip_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Object>("row");
        QTest::newRow("document") << "tb_documentDetails" << document().toJson();
        QTest::newRow("holder") << "tb_docTitulares"
                                << tw::DocTitulares{"123456789", "Ana Sá", "PESS", 4242, "77"}.toJson();
        QTest::newRow("share") << "tb_docPartilhas" << tw::DocPartilhas{"987654321", "Rui", 4242, "77"}.toJson();
        QTest::newRow("request") << "tb_pedidoDetails"
                                 << tw::RequestDetailsModel{"Cat",       "2026-01-01", "2026-01-02", "Aberto",
                                                            "https://l", "P-1",        "T",          "77"}
                                        .toJson();
        QTest::newRow("crew") << "tb_tripulacaoDetails" << tw::CrewDetailsModel{0, "Equipa", "Maré", "77"}.toJson();
        QTest::newRow("crew member") << "tb_tripulanteDetails"
                                     << tw::CrewMemberDetailsModel{"Rui", "123", 3, "77"}.toJson();
        QTest::newRow("parameters") << "tb_appParameters" << tw::AppParametersObject{30, 4, "QUAYNET Ç"}.toJson();
        QTest::newRow("recent user") << "tb_recentUsers" << tw::PersonObject{"N", "123", "77", 5}.toJson();
        tw::AccessRequestsObject access;
        access.docTipo = QStringLiteral("Licença");
        access.docEstado = 2;
        access.docNum = QStringLiteral("A-1");
        access.idUserEntity = QStringLiteral("77");
        QTest::newRow("access request") << "tb_accessRequests" << access.toJson();
        tw::BrokenBoxSubmissionModel brokenBox;
        brokenBox.shipLicense = QStringLiteral("L1");
        brokenBox.latitude = QStringLiteral("38.7223");
        brokenBox.longitude = QStringLiteral("-9.1393");
        brokenBox.communicationState = 1;
        brokenBox.contactName = QStringLiteral("Zé");
        QTest::newRow("broken box") << "tb_BrokenBoxSubmissions" << brokenBox.toJson();
        tw::ReportedCaptureModel capture;
        capture.captureId = QStringLiteral("C-1");
        capture.arrivalTime = QStringLiteral("10:30");
        capture.communicationState = 0;
        QTest::newRow("capture") << "tb_DeepSeaCaptureSubmissions" << capture.toJson();
        QTest::newRow("species")
            << "tb_CapturedDeepSeaSpecies"
            << tw::CapturedDeepSeaSpeciesModel{"Peixe-espada", "27.1", "10.5", "9", "C-1", "77"}.toJson();
        QTest::newRow("notification") << "tb_notifications"
                                      << Object{{"notifId", 1},
                                                {"notifData", "2026-01-01"},
                                                {"notifRead", 0},
                                                {"idUserEntity", "77"}};
    }
    void roundTrip() {
        QFETCH(QString, table);
        QFETCH(Object, row);
        const auto database = runTask(tw::DbHelper().db());
        tw::Batch batch;
        batch.remove(table);
        batch.insert(table, row);
        runTask(database->commit(batch));
        QStringList columns;
        for (const auto& entry : row) columns.append(entry.first);
        const tw::Rows rows = runTask(database->query(table, columns));
        QCOMPARE(rows.size(), 1);
        for (const auto& [column, value] : row) {
            const QVariant stored = rows.first().value(column);
            if (value.isNull()) {
                QVERIFY2(stored.isNull(), qPrintable(column));
            } else if (value.typeId() == QMetaType::QString) {
                QCOMPARE(stored, value);
            } else {
                QCOMPARE(stored.typeId(), int(QMetaType::LongLong));
                QCOMPARE(stored.toLongLong(), value.toLongLong());
            }
        }
    }

    void documentRowKeepsHoldersAndSharesOut() {
        const Object row = document().toJson();
        QCOMPARE(row.size(), 26);
        QVERIFY(tw::json::valueOf(row, u"docTitulares").isNull());
        QVERIFY(tw::json::valueOf(row, u"docPartilhas").isNull());
        QCOMPARE(tw::json::valueOf(row, u"docUpdateState").toInt(), 3);
        QCOMPARE(row.first().first, QStringLiteral("docClassifs"));
        QCOMPARE(row.last().first, QStringLiteral("idUserEntity"));
    }
};

QTEST_GUILESS_MAIN(TestTableRecords)
#include "tst_table_records.moc"
