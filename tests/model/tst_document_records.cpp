#include "model/document_details_model.h"
#include "model/documents_details_object.h"
#include "model/documents_import_object.h"
#include "model/documents_info_compact_object.h"
#include "model/general_documents_object.h"
#include "utils/app_error.h"
#include "utils/json_text.h"

#include <QtTest>

using tw::DocumentDetailsModel;

namespace {
QJsonObject object(const char* text) { return tw::json::parseObject(QByteArray(text)); }
}  // namespace

class TestDocumentRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectGivesDefaults() {
        const DocumentDetailsModel record = DocumentDetailsModel::fromJson({});
        QVERIFY(record.docNum.isEmpty() && record.docClassifs.isEmpty() && record.docTipo.isEmpty());
        QCOMPARE(record.idUserEntity, QStringLiteral("-1"));
        QCOMPARE(record.docFlagPartilhavel + record.docFlagRecPartilha + record.docFlagUtilizadorTitular +
                     record.docFlagPartilhada,
                 0);
        QCOMPARE(record.docIdDownload, 0);
        QCOMPARE(record.docUpdateState, 1);
        QVERIFY(!record.docTitulares && !record.docPartilhas);
    }

    void fullDocument() {
        const DocumentDetailsModel record = DocumentDetailsModel::fromJson(object(R"({
            "docClassifs": ["TITULAR", "OUTRO"], "docEstado": "VALIDO", "docNum": "CIM-1", "docTipo": "Cédula",
            "docIdDownload": 9007199254740993, "docFlagPartilhavel": false, "docFlagUtilizadorTitular": true,
            "docFlagRecPartilha": "yes", "docFlagPartilhada": 0, "idUserEntity": null,
            "docTitulares": [{"titNifNipc": "123456789", "titNome": "Ana", "titTipo": "PESS", "docIdDownload": 3}],
            "docPartilhas": []})"));
        QCOMPARE(record.docClassifs, QStringLiteral("[TITULAR, OUTRO]"));
        QCOMPARE(record.docUpdateState, 3);
        QCOMPARE(record.docTipo, QStringLiteral("Cédula"));
        QCOMPARE(record.docIdDownload, Q_INT64_C(9007199254740993));
        QCOMPARE(record.docFlagPartilhavel, 0);
        QCOMPARE(record.docFlagUtilizadorTitular, 1);
        QCOMPARE(record.docFlagRecPartilha, 1);
        QCOMPARE(record.docFlagPartilhada, 1);  // a number counts as set
        QCOMPARE(record.idUserEntity, QStringLiteral("-1"));
        QVERIFY(record.docTitulares);
        QCOMPARE(record.docTitulares->size(), 1);
        QCOMPARE(record.docTitulares->first()->titNome, QStringLiteral("Ana"));
        QCOMPARE(record.docTitulares->first()->idUserEntity, QStringLiteral("-1"));
        QVERIFY(!record.docPartilhas);  // an empty list is none
    }

    void updateState_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("state");
        QTest::newRow("valid") << QByteArray(R"({"docEstado":"VALIDO"})") << 3;
        QTest::newRow("invalid") << QByteArray(R"({"docEstado":"INVALIDO"})") << 1;
        QTest::newRow("empty") << QByteArray(R"({"docEstado":""})") << 1;
        QTest::newRow("absent") << QByteArray("{}") << 1;
    }
    void updateState() {
        QFETCH(QByteArray, json);
        QFETCH(int, state);
        QCOMPARE(DocumentDetailsModel::fromJson(tw::json::parseObject(json)).docUpdateState, state);
    }

    void classificationTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QByteArray(R"({"docClassifs":["TITULAR"]})") << "[TITULAR]";
        QTest::newRow("none") << QByteArray(R"({"docClassifs":[]})") << "[]";
        QTest::newRow("null") << QByteArray(R"({"docClassifs":null})") << "";
    }
    void classificationTexts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(DocumentDetailsModel::fromJson(tw::json::parseObject(json)).docClassifs, text);
    }

    // A present value of the wrong type fails the whole reading, whichever reader meets it.
    void hostileDocuments_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number as text") << QByteArray(R"({"docNum": 12})");
        QTest::newRow("text as integer") << QByteArray(R"({"docIdDownload": "12"})");
        QTest::newRow("fraction as integer") << QByteArray(R"({"docIdDownload": 1.5})");
        QTest::newRow("classification not a list") << QByteArray(R"({"docClassifs": "TITULAR"})");
        QTest::newRow("classification of numbers") << QByteArray(R"({"docClassifs": [1]})");
        QTest::newRow("holder not an object") << QByteArray(R"({"docTitulares": ["Ana"]})");
        QTest::newRow("holder with a bad field") << QByteArray(R"({"docTitulares": [{"titNome": false}]})");
        QTest::newRow("share with a bad id") << QByteArray(R"({"docPartilhas": [{"docIdDownload": "x"}]})");
        QTest::newRow("user id as number") << QByteArray(R"({"idUserEntity": 5})");
    }
    void hostileDocuments() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, DocumentDetailsModel::fromJson(tw::json::parseObject(json)));
    }

    void envelopes() {
        const auto details = tw::DocumentsDetailsObject::fromJson(
            object(R"({"recordCount":{"listedRecs":2,"totalRecs":5},"resultData":[{"docNum":"A"},{"docNum":"B"}]})"));
        QCOMPARE(details.recordCount.listedRecs, 2);
        QCOMPARE(details.recordCount.totalRecs, 5);
        QCOMPARE(details.resultData.size(), 2);
        QCOMPARE(details.resultData[1]->docNum, QStringLiteral("B"));

        const auto withoutList =
            tw::DocumentsImportObject::fromJson(object(R"({"recordCount":{"listedRecs":0,"totalRecs":3}})"));
        QCOMPARE(withoutList.recordCount.totalRecs, 3);
        QVERIFY(withoutList.resultData.isEmpty());
        const auto withoutCounts =
            tw::DocumentsImportObject::fromJson(object(R"({"resultData":[{"docId":4,"docTipo":"X"}]})"));
        QCOMPARE(withoutCounts.recordCount.listedRecs, 0);
        QCOMPARE(withoutCounts.resultData.first()->docId, 4);
        QCOMPARE(withoutCounts.resultData.first()->docTipo, QStringLiteral("X"));
    }

    void hostileEnvelopes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("counts without total") << QByteArray(R"({"recordCount":{"listedRecs":1}})");
        QTest::newRow("counts as text") << QByteArray(R"({"recordCount":{"listedRecs":"1","totalRecs":1}})");
        QTest::newRow("count beyond 32 bits")
            << QByteArray(R"({"recordCount":{"listedRecs":1,"totalRecs":4294967297}})");
        QTest::newRow("count written 2.0") << QByteArray(R"({"recordCount":{"listedRecs":2.0,"totalRecs":2}})");
        QTest::newRow("count written 1e2") << QByteArray(R"({"recordCount":{"listedRecs":1,"totalRecs":1e2}})");
        QTest::newRow("ids written 5.0") << QByteArray(R"({"resultData":[{"docIdDownload":5.0,"docId":5.0}]})");
        QTest::newRow("result not a list") << QByteArray(R"({"resultData":{}})");
        QTest::newRow("element not an object") << QByteArray(R"({"resultData":[1]})");
        QTest::newRow("element with a bad field") << QByteArray(R"({"resultData":[{"docNum":1}]})");
    }
    void hostileEnvelopes() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, tw::DocumentsImportObject::fromJson(tw::json::parseObject(json)));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, tw::DocumentsDetailsObject::fromJson(tw::json::parseObject(json)));
    }

    void compactInfoKeepsItsOrder() {
        const tw::DocumentsInfoCompactObject info{QStringLiteral("N\"1"), QStringLiteral("2026-01-01")};
        QCOMPARE(tw::json::write(info.toJson()),
                 QByteArray("{\"docNum\":\"N\\\"1\",\"docDataUltimaAtual\":\"2026-01-01\"}"));
    }

    void sharedState_data() {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("shared");
        QTest::addColumn<int>("shareable");
        QTest::addColumn<int>("state");
        QTest::newRow("own, not shared") << 1 << 0 << 1 << 0;
        QTest::newRow("own, shared") << 1 << 1 << 0 << 1;
        QTest::newRow("third party, may share") << 0 << 0 << 1 << 2;
        QTest::newRow("third party, may not share") << 0 << 1 << 0 << 3;
    }
    void sharedState() {
        QFETCH(int, holder);
        QFETCH(int, shared);
        QFETCH(int, shareable);
        QFETCH(int, state);
        tw::GeneralDocumentsObject document;
        document.docFlagUtilizadorTitular = holder;
        document.docFlagPartilhada = shared;
        document.docFlagPartilhavel = shareable;
        QCOMPARE(document.docSharedState(), state);
    }
};

QTEST_GUILESS_MAIN(TestDocumentRecords)
#include "tst_document_records.moc"
