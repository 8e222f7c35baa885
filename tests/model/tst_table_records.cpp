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

// A ship report's fields by the names of their columns, each read from its own field; the row's key
// as "id". Written out here, apart from the reports' own lists of columns, so that a column read
// into the wrong field shows.
QVariantMap sharedReportFields(const tw::ShipReport& report) {
    return {{"id", report.id},
            {"shipLicense", report.shipLicense},
            {"contactName", report.contactName},
            {"contactPhoneNumber", report.contactPhoneNumber},
            {"contactEmail", report.contactEmail},
            {"submissionDate", report.submissionDate},
            {"communicationDate", report.communicationDate},
            {"communicationState", report.communicationState},
            {"idUserEntity", report.idUserEntity}};
}
QVariantMap reportFields(const tw::BrokenBoxSubmissionModel& report) {
    QVariantMap fields = sharedReportFields(report);
    fields.insert(QVariantMap{
        {"replacementPort", report.replacementPort}, {"latitude", report.latitude}, {"longitude", report.longitude}});
    return fields;
}
QVariantMap reportFields(const tw::ReportedCaptureModel& report) {
    QVariantMap fields = sharedReportFields(report);
    fields.insert(QVariantMap{{"captureId", report.captureId},
                              {"departurePort", report.departurePort},
                              {"departureDate", report.departureDate},
                              {"arrivalPort", report.arrivalPort},
                              {"arrivalDate", report.arrivalDate},
                              {"arrivalTime", report.arrivalTime}});
    return fields;
}

// The row of table read back as its kind of report: its fields, its type and its row as written again.
struct ReadBack {
    QVariantMap fields;
    QString type;
    Object row;
};
template <typename Report>
ReadBack readBackAs(const QVariantMap& stored) {
    const Report report = Report::fromRow(stored);
    return {reportFields(report), report.communicationType, report.toJson()};
}

// Every column of a report's table with a value of its own, so that two columns swapped show.
QVariantMap brokenBoxRow() {
    return {{"shipLicense", "PT-1234-FF"},
            {"contactName", "Zé d'Água"},
            {"contactPhoneNumber", "+351 912 345 678"},
            {"contactEmail", "ze@exemplo.pt"},
            {"replacementPort", "Peniche"},
            {"latitude", "39.3558"},
            {"longitude", "-9.3811"},
            {"submissionDate", "2026-03-01 09:15:00"},
            {"communicationDate", "2026-03-01 09:20:00"},
            {"communicationState", 1},
            {"idUserEntity", "10231"}};
}
QVariantMap captureRow() {
    return {{"captureId", "CAP-77"},
            {"shipLicense", "PT-9-AB"},
            {"contactName", "Ana \"Mestre\" Sousa"},
            {"contactPhoneNumber", "218 000 000"},
            {"contactEmail", "ana@exemplo.pt"},
            {"departurePort", "Sesimbra"},
            {"departureDate", "2026-02-10"},
            {"arrivalPort", "Figueira da Foz"},
            {"arrivalDate", "2026-02-14"},
            {"arrivalTime", "06:45"},
            {"submissionDate", "2026-02-14 07:00:00"},
            {"communicationDate", "2026-02-14 07:05:00"},
            {"communicationState", 1},
            {"idUserEntity", "10231"}};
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

    // A stored report comes back with each column in its own field, of its own kind, and is written
    // again as the row it came from.
    void shipReportRowsReadBackFieldByField_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("type");
        QTest::newRow("broken box") << "tb_BrokenBoxSubmissions" << brokenBoxRow() << "brokenBox";
        QTest::newRow("capture") << "tb_DeepSeaCaptureSubmissions" << captureRow() << "capture";
        // Kept without a connection: pending, not yet communicated.
        QVariantMap pendingBox = brokenBoxRow();
        pendingBox["communicationState"] = 0;
        pendingBox["communicationDate"] = "";
        QTest::newRow("pending broken box") << "tb_BrokenBoxSubmissions" << pendingBox << "brokenBox";
        QVariantMap pendingCapture = captureRow();
        pendingCapture["communicationState"] = 0;
        pendingCapture["communicationDate"] = "";
        QTest::newRow("pending capture") << "tb_DeepSeaCaptureSubmissions" << pendingCapture << "capture";
    }
    void shipReportRowsReadBackFieldByField() {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(QString, type);
        const auto database = runTask(tw::DbHelper().db());
        Object written;
        for (auto it = row.begin(); it != row.end(); ++it) written.append({it.key(), it.value()});
        tw::Batch batch;
        batch.remove(table);
        batch.insert(table, written);
        runTask(database->commit(batch));
        const tw::Rows rows = runTask(database->rawQuery(QStringLiteral("SELECT * FROM ") + table));
        QCOMPARE(rows.size(), 1);
        const QVariantMap& stored = rows.first();
        const ReadBack report = table == u"tb_BrokenBoxSubmissions" ? readBackAs<tw::BrokenBoxSubmissionModel>(stored)
                                                                    : readBackAs<tw::ReportedCaptureModel>(stored);
        QCOMPARE(report.type, type);
        // Every column of the table, and no other, has a field.
        QCOMPARE(report.fields.keys(), stored.keys());
        QVERIFY(report.fields.value("id").toLongLong() > 0);
        QCOMPARE(report.fields.value("id").toLongLong(), stored.value("id").toLongLong());
        for (auto it = row.begin(); it != row.end(); ++it)
            QCOMPARE(report.fields.value(it.key()).toString(), it.value().toString());
        // Written again, the report is the row it was read from, key aside.
        QCOMPARE(report.row.size(), qsizetype(row.size()));
        for (const auto& [column, value] : report.row) {
            QVERIFY2(row.contains(column), qPrintable(column));
            QCOMPARE(value.toString(), row.value(column).toString());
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
