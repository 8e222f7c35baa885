// The stand-in's document rules: the lists to import and shared, metadata records, PDF content,
// update detection, shares (created, revoked, rejected) as later answers show them, notifications,
// requests, and the generated documents of the benchmarks.
#include "standin_client.h"
#include "standin_server.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QtTest>

using namespace standin_test;
using tw::test::StandinServer;

namespace {

QStringList numbersOf(const QJsonArray& items) {
    QStringList out;
    for (const QJsonValue& v : items) out << v.toObject().value(QStringLiteral("docNum")).toString();
    return out;
}

QJsonObject byNum(const QJsonArray& items, const QString& num) {
    for (const QJsonValue& v : items)
        if (v.toObject().value(QStringLiteral("docNum")).toString() == num) return v.toObject();
    return {};
}

QString pdfText(const QByteArray& bytes, int* pages = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    if (pages) *pages = pdf.status() == QPdfDocument::Status::Ready ? pdf.pageCount() : -1;
    if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() < 1) return {};
    return pdf.getAllText(0).text();
}

}  // namespace

class TestStandinDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void importListOffersTheUsersDocumentsNotStored();
    void importEntriesHaveTheDocumentImportShape();
    void sharedListOffersActiveSharesOnly();
    void metadataRecordsHaveTheDocumentDetailsShape();
    void metadataIsSeenFromTheCaller();
    void metadataLeavesOutUnknownAndForeignDocuments();
    void badListHeadersAreRefused();
    void pdfContentIsARealPdfNamingTheDocument();
    void pdfContentIsRefusedForOthers();
    void updateListAnswersNewerVersions();
    void shareCreationShowsInLaterAnswers();
    void shareCreationRefusals();
    void revocationShowsInLaterAnswers();
    void rejectionShowsInLaterAnswers();
    void notificationsAreTheCallersLatest();
    void requestsAreTheCallers();
    void listLimitKeepsTheTotal();
    void generatedDocumentsForBenchmarks();

private:
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Client> client_;
    Account demo_, rui_, ana_;
};

void TestStandinDocuments::initTestCase() {
    server_ = std::make_unique<StandinServer>();
    QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
    client_ = std::make_unique<Client>(*server_);
}

void TestStandinDocuments::cleanupTestCase() {
    client_.reset();
    server_.reset();
}

void TestStandinDocuments::init() {
    QVERIFY(server_->resetState());
    QVERIFY(client_->signIn(kDemo, &demo_));
    QVERIFY(client_->signIn(kRui, &rui_));
    QVERIFY(client_->signIn(kAna, &ana_));
}

void TestStandinDocuments::importListOffersTheUsersDocumentsNotStored() {
    Reply all = client_->importList(demo_, {}, "D");
    QCOMPARE(all.status, 200);
    QCOMPARE(all.totalRecs(), 22);
    QCOMPARE(all.listedRecs(), 22);
    const QStringList numbers = numbersOf(all.resultList());
    QVERIFY(numbers.contains(QStringLiteral("CIM-PT-2019-004512")));   // own
    QVERIFY(numbers.contains(QStringLiteral("NAV-PN-2023-0456")));     // ship of the company
    QVERIFY(numbers.contains(QStringLiteral("ARQ-A-2008-0077")));      // ship of the user
    QVERIFY(numbers.contains(QStringLiteral("CIM-PT-2011-000871")));   // another holder
    QVERIFY(!numbers.contains(QStringLiteral("CIM-PT-2020-006634")));  // shared with the user: list "P"

    const Reply some = client_->importList(
        demo_,
        {QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("NAV-PN-2023-0456"), QStringLiteral("NOT-A-NUMBER")},
        "D");
    QCOMPARE(some.totalRecs(), 20);
    QVERIFY(!numbersOf(some.resultList()).contains(QStringLiteral("CIM-PT-2019-004512")));
    QVERIFY(!numbersOf(some.resultList()).contains(QStringLiteral("NAV-PN-2023-0456")));

    // Rui holds three documents of his own; Joana's certificate reaches him by share (list "P").
    const Reply rui = client_->importList(rui_, {}, "D");
    QCOMPARE(numbersOf(rui.resultList()).size(), 3);
    QVERIFY(numbersOf(rui.resultList()).contains(QStringLiteral("CIM-PT-2016-002210")));
}

void TestStandinDocuments::importEntriesHaveTheDocumentImportShape() {
    const Reply r = client_->importList(demo_, {}, "D");
    QVERIFY(r.contentType.startsWith("application/json"));
    QCOMPARE(r.statusMessage, QByteArray("ok"));
    const QJsonObject e = byNum(r.resultList(), QStringLiteral("STCW-VI1-2021-11873"));
    QCOMPARE(e.keys(),
             (QStringList{QStringLiteral("docDataEmissao"), QStringLiteral("docDataUltimaAtual"),
                          QStringLiteral("docEstado"), QStringLiteral("docId"), QStringLiteral("docNomeTitular"),
                          QStringLiteral("docNum"), QStringLiteral("docTipo")}));
    QVERIFY(e.value(QStringLiteral("docId")).isDouble());
    QCOMPARE(e.value(QStringLiteral("docId")).toInteger(), 700102);
    QCOMPARE(e.value(QStringLiteral("docEstado")).toString(), QStringLiteral("INVALIDO"));  // expired 2026-10-03
    QCOMPARE(e.value(QStringLiteral("docNomeTitular")).toString(), QStringLiteral("Joana Marques Ferreira"));
    QCOMPARE(e.value(QStringLiteral("docDataEmissao")).toString(), QStringLiteral("2021-10-04 09:00:00"));
    QCOMPARE(byNum(r.resultList(), QStringLiteral("CIM-PT-2019-004512")).value(QStringLiteral("docEstado")).toString(),
             QStringLiteral("VALIDO"));
}

void TestStandinDocuments::sharedListOffersActiveSharesOnly() {
    Reply r = client_->importList(demo_, {}, "P");
    QCOMPARE(r.status, 200);
    // Two active shares from Ana; Rui's share of CMED-2025-099014 ended on 2026-10-01.
    QCOMPARE(numbersOf(r.resultList()),
             (QStringList{QStringLiteral("CMED-2026-012009"), QStringLiteral("CIM-PT-2020-006634")}));
    QCOMPARE(r.totalRecs(), 2);
    r = client_->importList(demo_, {QStringLiteral("CIM-PT-2020-006634")}, "P");
    QCOMPARE(numbersOf(r.resultList()), QStringList{QStringLiteral("CMED-2026-012009")});
    QCOMPARE(client_->importList(ana_, {}, "P").totalRecs(), 0);
}

void TestStandinDocuments::metadataRecordsHaveTheDocumentDetailsShape() {
    const Reply r =
        client_->metadata(demo_, {QStringLiteral("NAV-PN-2023-0456"), QStringLiteral("CC-MCP-2018-000977")});
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 2);
    const QJsonObject ship = r.resultList().at(0).toObject();
    const QStringList keys = {"docActividadeNavio",
                              "docClassifs",
                              "docDataEmissao",
                              "docDataFinalValidade",
                              "docDataInicioValidade",
                              "docDataUltimaAtual",
                              "docEmissor",
                              "docEstado",
                              "docFile",
                              "docFlagPartilhada",
                              "docFlagPartilhavel",
                              "docFlagRecPartilha",
                              "docFlagUtilizadorTitular",
                              "docIdDownload",
                              "docMatriculaNavio",
                              "docMimeType",
                              "docNomeNavio",
                              "docNum",
                              "docNumRastreio",
                              "docPartilhas",
                              "docTipo",
                              "docTipoNavio",
                              "docTitulares",
                              "docTrackingUrl"};
    QCOMPARE(ship.keys(), keys);
    QCOMPARE(ship.value(QStringLiteral("docClassifs")).toArray(), QJsonArray{QStringLiteral("NAVIO")});
    QCOMPARE(ship.value(QStringLiteral("docMatriculaNavio")).toString(), QStringLiteral("PN-1234-C"));
    QCOMPARE(ship.value(QStringLiteral("docNomeNavio")).toString(), QStringLiteral("Estrela do Mar"));
    QCOMPARE(ship.value(QStringLiteral("docActividadeNavio")).toString(), QStringLiteral("Pesca costeira"));
    QCOMPARE(ship.value(QStringLiteral("docTipoNavio")).toString(), QStringLiteral("Cerco"));
    QVERIFY(ship.value(QStringLiteral("docIdDownload")).isDouble());
    for (const char* flag :
         {"docFlagPartilhada", "docFlagPartilhavel", "docFlagRecPartilha", "docFlagUtilizadorTitular"})
        QVERIFY2(ship.value(QLatin1String(flag)).isBool(), flag);
    const QJsonObject holder = ship.value(QStringLiteral("docTitulares")).toArray().at(0).toObject();
    QCOMPARE(holder.value(QStringLiteral("titNifNipc")).toString(), QStringLiteral("508764327"));
    QCOMPARE(holder.value(QStringLiteral("titTipo")).toString(), QStringLiteral("ENTID"));
    QCOMPARE(holder.value(QStringLiteral("docIdDownload")).toInteger(), 700201);

    const QJsonObject own = r.resultList().at(1).toObject();
    QCOMPARE(own.value(QStringLiteral("docClassifs")).toArray(), QJsonArray{QStringLiteral("TITULAR")});
    QVERIFY(own.value(QStringLiteral("docMatriculaNavio")).isNull());
    QCOMPARE(own.value(QStringLiteral("docFlagUtilizadorTitular")), QJsonValue(true));
    QCOMPARE(own.value(QStringLiteral("docFlagPartilhada")), QJsonValue(true));  // shared with Rui in the seed
    const QJsonArray partilhas = own.value(QStringLiteral("docPartilhas")).toArray();
    QCOMPARE(partilhas.size(), 1);
    QCOMPARE(partilhas.at(0).toObject().value(QStringLiteral("sharedWithNif")).toString(), QStringLiteral("198765436"));
    QCOMPARE(partilhas.at(0).toObject().value(QStringLiteral("sharedWithNome")).toString(),
             QStringLiteral("Rui Manuel Almeida"));
}

void TestStandinDocuments::metadataIsSeenFromTheCaller() {
    // Rui's certificate: his own for him, another holder's for Joana.
    const QJsonObject forRui =
        client_->metadata(rui_, {QStringLiteral("CIM-PT-2016-002210")}).resultList().at(0).toObject();
    QCOMPARE(forRui.value(QStringLiteral("docClassifs")).toArray(), QJsonArray{QStringLiteral("TITULAR")});
    QCOMPARE(forRui.value(QStringLiteral("docFlagUtilizadorTitular")), QJsonValue(true));
    const QJsonObject forDemo =
        client_->metadata(demo_, {QStringLiteral("CIM-PT-2016-002210")}).resultList().at(0).toObject();
    QCOMPARE(forDemo.value(QStringLiteral("docClassifs")).toArray(), QJsonArray{QStringLiteral("OUTRO")});
    QCOMPARE(forDemo.value(QStringLiteral("docFlagUtilizadorTitular")), QJsonValue(false));
    // Joana's certificate shared with Rui without permission to share it on.
    const QJsonObject shared =
        client_->metadata(rui_, {QStringLiteral("CC-MCP-2018-000977")}).resultList().at(0).toObject();
    QCOMPARE(shared.value(QStringLiteral("docClassifs")).toArray(), QJsonArray{QStringLiteral("TITULAR")});
    QCOMPARE(shared.value(QStringLiteral("docFlagUtilizadorTitular")), QJsonValue(false));
    QCOMPARE(shared.value(QStringLiteral("docFlagPartilhavel")), QJsonValue(false));
    QCOMPARE(shared.value(QStringLiteral("docFlagRecPartilha")), QJsonValue(true));
    QCOMPARE(shared.value(QStringLiteral("docFlagPartilhada")), QJsonValue(false));
    QCOMPARE(shared.value(QStringLiteral("docPartilhas")).toArray().size(), 0);
    // Ana's medical certificate, shared with Joana with permission to share it on.
    const QJsonObject mayShare =
        client_->metadata(demo_, {QStringLiteral("CMED-2026-012009")}).resultList().at(0).toObject();
    QCOMPARE(mayShare.value(QStringLiteral("docFlagPartilhavel")), QJsonValue(true));
}

void TestStandinDocuments::metadataLeavesOutUnknownAndForeignDocuments() {
    const Reply r = client_->metadata(
        demo_, {QStringLiteral("NOPE-1"), QStringLiteral("CC-MAR-2021-005120"), QStringLiteral("CMED-2025-099014"),
                QStringLiteral("LP-2026-A-00342"), QStringLiteral("LP-2026-A-00342")});
    QCOMPARE(r.status, 200);
    QCOMPARE(numbersOf(r.resultList()), QStringList{QStringLiteral("LP-2026-A-00342")});
    QCOMPARE(r.totalRecs(), 1);
    QCOMPARE(client_->metadata(demo_, {}).totalRecs(), 0);
}

void TestStandinDocuments::badListHeadersAreRefused() {
    Reply r = client_->call(demo_, "GET", kImport, {{"docSelector", "D"}});
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.missing_parameter"));
    r = client_->call(demo_, "GET", kImport, {{"docNumListLocal", "[1,2]"}, {"docSelector", "D"}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_parameter"));
    r = client_->call(demo_, "GET", kImport, {{"docNumListLocal", "[]"}, {"docSelector", "X"}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_parameter"));
    r = client_->call(demo_, "GET", kUpdate, {{"docInfoCompact", "{\"docNum\":\"A\"}"}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_parameter"));
    r = client_->call(demo_, "GET", kMetadata, {{"docNumListGet", "not json"}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_parameter"));
}

void TestStandinDocuments::pdfContentIsARealPdfNamingTheDocument() {
    const Reply r = client_->call(demo_, "GET", kContent + QStringLiteral("700201"));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.contentType, QByteArray("application/pdf"));
    QVERIFY(r.body.startsWith("%PDF-1."));
    QVERIFY(r.body.trimmed().endsWith("%%EOF"));
    QCOMPARE(r.contentLength, r.body.size());
    int pages = 0;
    const QString text = pdfText(r.body, &pages);
    QCOMPARE(pages, 1);
    QVERIFY2(text.contains(QStringLiteral("Certificado de Navegabilidade")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("NAV-PN-2023-0456")));
    QVERIFY(text.contains(QStringLiteral("Estrela do Mar")));
    // The shared document too.
    const Reply shared = client_->call(demo_, "GET", kContent + QStringLiteral("700901"));
    QCOMPARE(shared.status, 200);
    QVERIFY(pdfText(shared.body).contains(QStringLiteral("Ana Catarina Sousa")));
}

void TestStandinDocuments::pdfContentIsRefusedForOthers() {
    Reply r = client_->call(demo_, "GET", kContent + QStringLiteral("700903"));
    QCOMPARE(r.status, 403);
    QCOMPARE(r.statusMessage, QByteArray("err.document_access_denied"));
    r = client_->call(demo_, "GET", kContent + QStringLiteral("123"));
    QCOMPARE(r.status, 404);
    QCOMPARE(r.statusMessage, QByteArray("err.document_not_found"));
    r = client_->call(demo_, "GET", kContent + QStringLiteral("abc"));
    QCOMPARE(r.status, 400);
}

void TestStandinDocuments::updateListAnswersNewerVersions() {
    auto check = [&](const QString& num, const QString& date) {
        const QByteArray compact =
            "[{\"docNum\":\"" + num.toUtf8() + "\",\"docDataUltimaAtual\":\"" + date.toUtf8() + "\"}]";
        return client_->call(demo_, "GET", kUpdate, {{"docInfoCompact", compact}});
    };
    Reply r = check(QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("2024-03-02 10:15:00"));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 0);
    r = check(QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("2024-03-01 09:00:00"));
    QCOMPARE(r.totalRecs(), 1);
    QCOMPARE(r.resultList().at(0).toObject().value(QStringLiteral("docDataUltimaAtual")).toString(),
             QStringLiteral("2024-03-02 10:15:00"));
    QCOMPARE(r.resultList().at(0).toObject().value(QStringLiteral("docTitulares")).toArray().size(), 1);

    const QJsonObject bumped =
        server_->bumpVersion(QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("2026-12-14 08:00:00"));
    QCOMPARE(bumped.value(QStringLiteral("version")).toInt(), 2);
    r = check(QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("2024-03-02 10:15:00"));
    QCOMPARE(r.totalRecs(), 1);
    const QJsonObject record = r.resultList().at(0).toObject();
    QCOMPARE(record.value(QStringLiteral("docDataUltimaAtual")).toString(), QStringLiteral("2026-12-14 08:00:00"));
    QCOMPARE(record.value(QStringLiteral("docIdDownload")).toInteger(), 700101);  // the download id stays
    QVERIFY(pdfText(client_->call(demo_, "GET", kContent + QStringLiteral("700101")).body)
                .contains(QStringLiteral("2026-12-14 08:00:00")));
    QCOMPARE(check(QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("2026-12-14 08:00:00")).totalRecs(), 0);

    // Several at once, with documents of another user of the device and unknown ones left out.
    const QByteArray many =
        "[{\"docNum\":\"CIM-PT-2019-004512\",\"docDataUltimaAtual\":\"2024-03-02 10:15:00\"},"
        "{\"docNum\":\"NAV-PN-2023-0456\",\"docDataUltimaAtual\":\"2025-06-03 12:00:00\"},"
        "{\"docNum\":\"CC-MAR-2021-005120\",\"docDataUltimaAtual\":\"2000-01-01 00:00:00\"},"
        "{\"docNum\":\"LP-2026-PN-00871\",\"docDataUltimaAtual\":\"\"},"
        "{\"docNum\":\"GONE-1\",\"docDataUltimaAtual\":\"2000-01-01 00:00:00\"}]";
    r = client_->call(demo_, "GET", kUpdate, {{"docInfoCompact", many}});
    QCOMPARE(numbersOf(r.resultList()),
             (QStringList{QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("LP-2026-PN-00871")}));
    QCOMPARE(client_->call(demo_, "GET", kUpdate, {{"docInfoCompact", "[]"}}).totalRecs(), 0);
}

void TestStandinDocuments::shareCreationShowsInLaterAnswers() {
    // Joana shares her seafarer's card with Ana, who may share it on.
    Reply r = client_->share(demo_, QStringLiteral("700101"), QString::fromLatin1(kAna.nif), true);
    QCOMPARE(r.status, 200);
    QCOMPARE(r.statusMessage, QByteArray("msg.document_share_created"));
    QCOMPARE(r.resultObject().value(QStringLiteral("sharedWithNome")).toString(), QStringLiteral("Ana Catarina Sousa"));

    const QJsonObject mine =
        client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).resultList().at(0).toObject();
    QCOMPARE(mine.value(QStringLiteral("docFlagPartilhada")), QJsonValue(true));
    QCOMPARE(mine.value(QStringLiteral("docPartilhas"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("sharedWithNif"))
                 .toString(),
             QString::fromLatin1(kAna.nif));

    const Reply offered = client_->importList(ana_, {}, "P");
    QCOMPARE(numbersOf(offered.resultList()), QStringList{QStringLiteral("CIM-PT-2019-004512")});
    const QJsonObject hers =
        client_->metadata(ana_, {QStringLiteral("CIM-PT-2019-004512")}).resultList().at(0).toObject();
    QCOMPARE(hers.value(QStringLiteral("docFlagPartilhavel")), QJsonValue(true));
    QCOMPARE(hers.value(QStringLiteral("docFlagRecPartilha")), QJsonValue(true));
    QCOMPARE(client_->call(ana_, "GET", kContent + QStringLiteral("700101")).status, 200);

    // Ana is told.
    const Reply notes = client_->call(ana_, "GET", kNotif, {{"lastNotifId", "231656"}});
    const QJsonObject latest = notes.resultList().at(0).toObject();
    QCOMPARE(latest.value(QStringLiteral("notifTitulo")).toString(), QStringLiteral("Documento partilhado consigo"));
    QVERIFY(latest.value(QStringLiteral("notifTexto")).toString().contains(QStringLiteral("CIM-PT-2019-004512")));
    QVERIFY(latest.value(QStringLiteral("notifId")).toInteger() > 231720);

    // Ana shares it on with Rui; Rui's list shows it, Ana's own metadata shows the share.
    QCOMPARE(client_->share(ana_, QStringLiteral("700101"), QString::fromLatin1(kRui.nif), false).status, 200);
    QVERIFY(numbersOf(client_->importList(rui_, {}, "P").resultList()).contains(QStringLiteral("CIM-PT-2019-004512")));
    const QJsonObject anaView =
        client_->metadata(ana_, {QStringLiteral("CIM-PT-2019-004512")}).resultList().at(0).toObject();
    QCOMPARE(anaView.value(QStringLiteral("docFlagPartilhada")), QJsonValue(true));
    // ...and Joana's record still lists only her own share.
    const QJsonObject again =
        client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).resultList().at(0).toObject();
    QCOMPARE(again.value(QStringLiteral("docPartilhas")).toArray().size(), 1);
}

void TestStandinDocuments::shareCreationRefusals() {
    auto expect = [&](const Account& who, const char* docId, const char* nif, int status, const char* message) {
        const Reply r = client_->share(who, QString::fromLatin1(docId), QString::fromLatin1(nif), false);
        QCOMPARE(r.status, status);
        QCOMPARE(r.statusMessage, QByteArray(message));
    };
    expect(demo_, "700103", kAna.nif, 403, "err.cannot_share_not_permitted");  // not shareable
    expect(demo_, "700903", kRui.nif, 403, "err.cannot_share_not_permitted");  // not the user's
    expect(rui_, "700104", kAna.nif, 403, "err.cannot_share_not_permitted");   // received without permission
    expect(demo_, "700101", kDemo.nif, 409, "err.cannot_share_with_self");
    expect(demo_, "700501", kRui.nif, 409, "err.cannot_share_with_holder");
    expect(demo_, "700104", kRui.nif, 409, "err.document_share_duplicated");
    expect(demo_, "700101", "227600143", 400, "err.invalid_nif");
    expect(demo_, "700101", "245133780", 404, "err.user_not_found");
    expect(demo_, "999999", kAna.nif, 404, "err.document_not_found");
    const Reply bad = client_->call(demo_, "PUT", kShare, {{"docShareInfo", "{\"docId\":\"700101\"}"}});
    QCOMPARE(bad.status, 400);
    // Nothing was shared by the refusals.
    QCOMPARE(client_->importList(ana_, {}, "P").totalRecs(), 0);
}

void TestStandinDocuments::revocationShowsInLaterAnswers() {
    // The seed holds Joana's share of CC-MCP-2018-000977 with Rui.
    QVERIFY(numbersOf(client_->importList(rui_, {}, "P").resultList()).contains(QStringLiteral("CC-MCP-2018-000977")));
    Reply r = client_->revoke(demo_, QStringLiteral("700104"), QString::fromLatin1(kRui.nif));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.statusMessage, QByteArray("msg.document_share_revoked"));
    QVERIFY(!numbersOf(client_->importList(rui_, {}, "P").resultList()).contains(QStringLiteral("CC-MCP-2018-000977")));
    QCOMPARE(client_->metadata(rui_, {QStringLiteral("CC-MCP-2018-000977")}).totalRecs(), 0);
    QCOMPARE(client_->call(rui_, "GET", kContent + QStringLiteral("700104")).status, 403);
    const QJsonObject mine =
        client_->metadata(demo_, {QStringLiteral("CC-MCP-2018-000977")}).resultList().at(0).toObject();
    QCOMPARE(mine.value(QStringLiteral("docFlagPartilhada")), QJsonValue(false));
    QCOMPARE(mine.value(QStringLiteral("docPartilhas")).toArray().size(), 0);
    const QJsonObject told =
        client_->call(rui_, "GET", kNotif, {{"lastNotifId", "231656"}}).resultList().at(0).toObject();
    QCOMPARE(told.value(QStringLiteral("notifTitulo")).toString(), QStringLiteral("Partilha de documento cancelada"));

    r = client_->revoke(demo_, QStringLiteral("700104"), QString::fromLatin1(kRui.nif));
    QCOMPARE(r.status, 404);
    QCOMPARE(r.statusMessage, QByteArray("err.document_share_not_found"));
    r = client_->revoke(demo_, QStringLiteral("700104"), QString::fromLatin1(kDemo.nif));
    QCOMPARE(r.statusMessage, QByteArray("err.cannot_reject_shared_by_self"));
    // Only the one who shared can revoke.
    r = client_->revoke(rui_, QStringLiteral("700901"), QString::fromLatin1(kDemo.nif));
    QCOMPARE(r.statusMessage, QByteArray("err.document_share_not_found"));
    // A document id given as a JSON number is read the same.
    QCOMPARE(client_->share(demo_, QStringLiteral("700104"), QString::fromLatin1(kRui.nif), false).status, 200);
    r = client_->call(demo_, "PUT", kRevoke,
                      {{"docShareKey", "{\"docId\":700104,\"sharedWithPersonNif\":\"198765436\"}"}});
    QCOMPARE(r.status, 200);
}

void TestStandinDocuments::rejectionShowsInLaterAnswers() {
    Reply r = client_->reject(demo_, QStringLiteral("700901"));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.statusMessage, QByteArray("msg.document_share_rejected"));
    QCOMPARE(numbersOf(client_->importList(demo_, {}, "P").resultList()),
             QStringList{QStringLiteral("CMED-2026-012009")});
    QCOMPARE(client_->call(demo_, "GET", kContent + QStringLiteral("700901")).status, 403);
    // Ana's record no longer lists the share, and she is told.
    const QJsonObject hers =
        client_->metadata(ana_, {QStringLiteral("CIM-PT-2020-006634")}).resultList().at(0).toObject();
    QCOMPARE(hers.value(QStringLiteral("docFlagPartilhada")), QJsonValue(false));
    const QJsonObject told =
        client_->call(ana_, "GET", kNotif, {{"lastNotifId", "231656"}}).resultList().at(0).toObject();
    QCOMPARE(told.value(QStringLiteral("notifTitulo")).toString(), QStringLiteral("Partilha de documento recusada"));
    r = client_->reject(demo_, QStringLiteral("700901"));
    QCOMPARE(r.status, 404);
    QCOMPARE(r.statusMessage, QByteArray("err.document_share_not_found"));
    QCOMPARE(client_->reject(demo_, QStringLiteral("700101")).statusMessage,
             QByteArray("err.document_share_not_found"));
    // After a rejection the same user may share it again with her.
    QCOMPARE(client_->share(ana_, QStringLiteral("700901"), QString::fromLatin1(kDemo.nif), false).status, 200);
    QCOMPARE(client_->importList(demo_, {}, "P").totalRecs(), 2);
}

void TestStandinDocuments::notificationsAreTheCallersLatest() {
    Reply r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 6);  // 231650 is older than the id the application sends
    const QJsonObject first = r.resultList().at(0).toObject();
    QCOMPARE(first.keys(),
             (QStringList{QStringLiteral("notifData"), QStringLiteral("notifId"), QStringLiteral("notifTexto"),
                          QStringLiteral("notifTitulo"), QStringLiteral("notifTpDesc")}));
    QVERIFY(first.value(QStringLiteral("notifId")).isDouble());
    QCOMPARE(first.value(QStringLiteral("notifId")).toInteger(), 231701);  // newest first
    QCOMPARE(client_->call(rui_, "GET", kNotif, {{"lastNotifId", "231656"}}).totalRecs(), 1);
    QCOMPARE(client_->call(demo_, "GET", kNotif, {}).totalRecs(), 7);
    QCOMPARE(client_->call(demo_, "GET", kNotif, {{"lastNotifId", "x"}}).status, 400);
    // Added through the control route.
    QVERIFY(server_
                ->control("POST", QStringLiteral("addNotification"),
                          {{QStringLiteral("user"), QStringLiteral("rui.almeida")},
                           {QStringLiteral("notifTitulo"), QStringLiteral("Teste")}})
                .contains(QStringLiteral("notifId")));
    QCOMPARE(client_->call(rui_, "GET", kNotif, {{"lastNotifId", "231656"}}).totalRecs(), 2);
}

void TestStandinDocuments::requestsAreTheCallers() {
    const QByteArray crit = "{\"pedStartDate\":\"2022-01-01 00:00:59\",\"pedEndDate\":\"2022-12-02 00:00:59\"}";
    Reply r = client_->call(demo_, "GET", kPedidos, {{"pedidoCrit", crit}});
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 7);
    const QJsonObject first = r.resultList().at(0).toObject();
    QCOMPARE(first.keys(),
             (QStringList{QStringLiteral("pedidoCategoria"), QStringLiteral("pedidoDataSubmissao"),
                          QStringLiteral("pedidoDataUltimaAtual"), QStringLiteral("pedidoEstado"),
                          QStringLiteral("pedidoLink"), QStringLiteral("pedidoNum"), QStringLiteral("pedidoTipo")}));
    QCOMPARE(first.value(QStringLiteral("pedidoNum")).toString(), QStringLiteral("PED-2026-004730"));
    QCOMPARE(client_->call(rui_, "GET", kPedidos, {{"pedidoCrit", crit}}).totalRecs(), 1);
    QCOMPARE(client_->call(demo_, "GET", kPedidos, {}).statusMessage, QByteArray("err.missing_parameter"));
    QCOMPARE(client_->call(demo_, "GET", kPedidos, {{"pedidoCrit", "[]"}}).statusMessage,
             QByteArray("err.invalid_parameter"));

    StandinServer byDate({QStringLiteral("--filter-pedidos-by-date")});
    QVERIFY2(byDate.isRunning(), qPrintable(byDate.errorString()));
    Client client(byDate);
    Account demo;
    QVERIFY(client.signIn(kDemo, &demo));
    r = client.call(demo, "GET", kPedidos, {{"pedidoCrit", crit}});
    QCOMPARE(r.totalRecs(), 1);
    QCOMPARE(r.resultList().at(0).toObject().value(QStringLiteral("pedidoNum")).toString(),
             QStringLiteral("PED-2022-001178"));
}

void TestStandinDocuments::listLimitKeepsTheTotal() {
    StandinServer limited({QStringLiteral("--list-limit"), QStringLiteral("5")});
    QVERIFY2(limited.isRunning(), qPrintable(limited.errorString()));
    Client client(limited);
    Account demo;
    QVERIFY(client.signIn(kDemo, &demo));
    const Reply r = client.importList(demo, {}, "D");
    QCOMPARE(r.listedRecs(), 5);
    QCOMPARE(r.totalRecs(), 22);
    QCOMPARE(r.resultList().size(), 5);
}

void TestStandinDocuments::generatedDocumentsForBenchmarks() {
    StandinServer big(
        {QStringLiteral("--generate"), QStringLiteral("5000"), QStringLiteral("--pdf-size"), QStringLiteral("200K")});
    QVERIFY2(big.isRunning(), qPrintable(big.errorString()));
    Client client(big);
    Account demo;
    QVERIFY(client.signIn(kDemo, &demo));
    const Reply all = client.importList(demo, {}, "D");
    QCOMPARE(all.totalRecs(), 5022);
    const QStringList numbers = numbersOf(all.resultList());
    QVERIFY(numbers.contains(QStringLiteral("GEN-000001")));
    QVERIFY(numbers.contains(QStringLiteral("GEN-005000")));

    // The local list travels in one large header.
    QStringList local = numbers.mid(0, 4000);
    const Reply rest = client.importList(demo, local, "D");
    QCOMPARE(rest.totalRecs(), 1022);

    const Reply meta = client.metadata(demo, numbers.mid(0, 500));
    QCOMPARE(meta.totalRecs(), 500);
    const Reply one = client.metadata(demo, {QStringLiteral("GEN-000010")});
    const qint64 id =
        byNum(one.resultList(), QStringLiteral("GEN-000010")).value(QStringLiteral("docIdDownload")).toInteger();
    QVERIFY(id > 0);
    const Reply pdf = client.call(demo, "GET", kContent + QString::number(id));
    QCOMPARE(pdf.status, 200);
    QCOMPARE(pdf.body.size(), 200 * 1024);
    int pages = 0;
    QVERIFY(pdfText(pdf.body, &pages).contains(QStringLiteral("GEN-000010")));
    QCOMPARE(pages, 1);
    // Seeded documents are padded as well.
    QCOMPARE(client.call(demo, "GET", kContent + QStringLiteral("700101")).body.size(), 200 * 1024);
}

QTEST_MAIN(TestStandinDocuments)
#include "tst_standin_documents.moc"
