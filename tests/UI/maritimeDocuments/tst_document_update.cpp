// The update of one document from its options sheet, against the stand-in backend over HTTPS,
// the real keyring and a real database file.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/maritimeDocuments/document_options_sheet.h"
#include "data_ref/app_parameters_ref.h"
#include "data_ref/documents_pdf_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "data_ref/register_ref.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_server.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"
#include "utils/deployment_settings.h"
#include "utils/document_files.h"
#include "utils/platform_channels.h"
#include "utils/rest_api.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"

#include <QAccessible>
#include <QtTest>

using namespace tw;
using test::runTask;

namespace {

constexpr qint64 kDocument = 700101;
const QString kOldDate = QStringLiteral("2020-01-01 00:00:00");
const QByteArray kOldPdf = QByteArray("%PDF-1.4\n% the version before\n%%EOF\n");

void store(const QString& key, const QString& value) { runTask(SecureStorage().addValue(key, value)); }

QAccessibleInterface* findNamed(QAccessibleInterface* root, const QString& name) {
    if (!root) return nullptr;
    if (root->text(QAccessible::Name) == name && root->role() == QAccessible::Button) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findNamed(root->child(i), name)) return found;
    return nullptr;
}

QVariantMap storedRow() {
    const Rows rows = runTask(test::seedDatabase()->rawQuery(
        QStringLiteral("SELECT * FROM tb_documentDetails WHERE docIdDownload = ? AND idUserEntity = '10231'"), {kDocument}));
    return rows.size() == 1 ? rows.front() : QVariantMap();
}

QStringList storedHolders() {
    const Rows rows = runTask(test::seedDatabase()->rawQuery(
        QStringLiteral("SELECT titNifNipc FROM tb_docTitulares WHERE docIdDownload = ? AND idUserEntity = '10231' ORDER BY id"),
        {kDocument}));
    QStringList nifs;
    for (const auto& row : rows) nifs << row.value(QStringLiteral("titNifNipc")).toString();
    return nifs;
}

QByteArray storedFile() {
    QFile file(document_files::pdfPath(kDocument));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestDocumentUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<test::HeadlessEngine> engine_;
    std::unique_ptr<test::StandinServer> server_;
    QObject context_;
    DocumentDetailsModel metadata_;

    // The stored document as the stand-in described it, but older, marked as having a newer
    // version, with a stale second holder and the earlier file.
    void seedOlderVersion() {
        test::clearDocuments();
        DocumentDetailsModel older = metadata_;
        older.docDataUltimaAtual = kOldDate;
        older.docUpdateState = 2;
        older.idUserEntity = QStringLiteral("10231");
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), older.toJson());
        for (const QString& nif : {QStringLiteral("234590815"), QStringLiteral("111111111")})
            batch.insert(QStringLiteral("tb_docTitulares"),
                         {{QStringLiteral("titNifNipc"), nif}, {QStringLiteral("titNome"), QStringLiteral("Antigo")},
                          {QStringLiteral("titTipo"), QStringLiteral("PESS")}, {QStringLiteral("docIdDownload"), kDocument},
                          {QStringLiteral("idUserEntity"), QStringLiteral("10231")}});
        runTask(test::seedDatabase()->commit(batch));
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kDocument), kOldPdf), QString());
    }

    // Presses "Atualizar" on the options sheet of the stored document and waits for its end.
    void updateFromTheSheet(state::Store& state) {
        const documents::Documents rows = runTask(documents::MaritimeDocumentsImp().getMaritimeDocumentsBD(state));
        QVERIFY(!rows->empty());
        state.set(cells::genericRefObject, rows->front());
        ui::AppHost host;
        host.resize(400, 720);
        auto* page = new QWidget;
        host.navigator()->push(page);
        auto* sheet = new documents::DocumentOptionsSheet(3, page, state);
        QPointer<ui::Popup> popup = ui::showSheet(page, sheet, {.heightFraction = 0.87});
        auto* entry = findNamed(QAccessible::queryAccessibleInterface(sheet), QStringLiteral("Atualizar"));
        QVERIFY(entry && entry->actionInterface());
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());  // acts once
        QVERIFY(host.loader()->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!popup, 30000);
        QVERIFY(!host.loader()->isShowing());
        QCOMPARE(server_->requestLog(QStringLiteral("listDocsToUpdate")).size(), 1);
    }

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>(
            std::initializer_list<test::HeadlessEngine::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        platform::attach(engine_->messenger());
        server_ = std::make_unique<test::StandinServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
        server_->exportEnvironment();
        QCOMPARE(applyDeploymentSettings(), std::nullopt);
        QVERIFY(loadSqliteLibrary());
        runTask(SecureStorage().deleteAllValues());
        // Registers this installation as the demo user.
        store(QStringLiteral("username"), QStringLiteral("demo"));
        store(QStringLiteral("userPassword"), QStringLiteral("Demo#2026"));
        store(QStringLiteral("isRegister"), QStringLiteral("true"));
        QVERIFY(runTask(userVerifyCredentials(&context_)).flagValid);
        runTask(getPinRequest(&context_, QStringLiteral("EMAIL")));
        store(QStringLiteral("pinNum"), server_->lastCode());
        runTask(SecureStorage().generateUUIDOnRegister());
        const RegisterDetailsObject account = runTask(appRegister(&context_));
        store(QStringLiteral("authorizToken"), account.authorizToken);
        store(QStringLiteral("idUser"), account.userData.idUser);
        store(QStringLiteral("idUserEntity"), QString::number(account.userData.idUserEntity));
        store(QStringLiteral("isRegister"), QStringLiteral("false"));
        const DocumentsDetailsObject answer =
            runTask(getListDocsMetadataRef(&context_, {QStringLiteral("CIM-PT-2019-004512")}));
        QCOMPARE(answer.resultData.size(), 1);
        metadata_ = *answer.resultData.front();
        QCOMPARE(metadata_.docIdDownload, kDocument);
    }
    void init() {
        QVERIFY(server_->clearFaults());
        QVERIFY(server_->clearRequestLog());
        seedOlderVersion();
    }
    void cleanupTestCase() {
        server_.reset();
        platform::attach(nullptr);
        engine_.reset();
    }

    void newerVersionReplacesRowHoldersAndFile() {
        state::Store state;
        updateFromTheSheet(state);
        const QVariantMap row = storedRow();
        QCOMPARE(row.value(QStringLiteral("docDataUltimaAtual")).toString(), metadata_.docDataUltimaAtual);
        QCOMPARE(row.value(QStringLiteral("docUpdateState")).toInt(), 3);
        QStringList expected;
        for (const auto& holder : *metadata_.docTitulares) expected << holder->titNifNipc;
        QCOMPARE(storedHolders(), expected);
        const QByteArray pdf = runTask(getDocumentsPdfData(QString::number(kDocument), runTask(SecureStorage().getLoginDetails())));
        QCOMPARE(storedFile(), pdf);
        QVERIFY(!QFile::exists(document_files::pdfPath(kDocument) + QStringLiteral(".part")));
        // The open card's record is the reloaded one.
        QCOMPARE(state.read(cells::genericRefObject)->docDataUltimaAtual, metadata_.docDataUltimaAtual);
    }

    void failedPdfFetchChangesNothing_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("refused") << QJsonObject{{QStringLiteral("status"), 500}};
        QTest::newRow("not a pdf") << QJsonObject{{QStringLiteral("body"), QStringLiteral("html")}};
        QTest::newRow("empty body") << QJsonObject{{QStringLiteral("body"), QStringLiteral("empty")}};
    }
    void failedPdfFetchChangesNothing() {
        QFETCH(QJsonObject, fault);
        QVERIFY(server_->setFault(QStringLiteral("getDocContent"), fault));
        state::Store state;
        updateFromTheSheet(state);
        QCOMPARE(server_->requestLog(QStringLiteral("getDocContent")).size(), 1);
        const QVariantMap row = storedRow();
        QCOMPARE(row.value(QStringLiteral("docDataUltimaAtual")).toString(), kOldDate);
        QCOMPARE(row.value(QStringLiteral("docUpdateState")).toInt(), 2);
        QCOMPARE(storedHolders(), (QStringList{QStringLiteral("234590815"), QStringLiteral("111111111")}));
        QCOMPARE(storedFile(), kOldPdf);
    }
};

QTEST_MAIN(TestDocumentUpdate)
#include "tst_document_update.moc"
