// The update of one document against the stand-in backend over HTTPS: a newer version replaces
// the row, its holders, its shares and its PDF as a set; a failed fetch changes nothing. The
// update runs once through the options sheet as the user presses it, and through its view model
// for each fault.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/maritimeDocuments/document_details_card.h"
#include "UI/maritimeDocuments/maritime_documents.h"
#include "accessible_finder.h"
#include "data_ref/documents_pdf_ref.h"
#include "pdf/pdf_plugin.h"
#include "permissions/permissions_plugin.h"
#include "qr/qr_code_plugin.h"
#include "replaced_store.h"
#include "secure_storage/secure_storage_plugin.h"
#include "snack_bar.h"
#include "standin_session.h"
#include "state/all_cells.h"
#include "stdout_capture.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"
#include "utils/secure_storage.h"
#include "view_model/documentLists/document_update.h"

#include <QAccessible>
#include <QDir>
#include <QScopeGuard>
#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::press;
using test::runTask;
using test::snackText;

namespace {

// A document of the stand-in's demo user, shared by her with one person.
constexpr qint64 kDocument = 700104;
const QString kDocNum = QStringLiteral("CC-MCP-2018-000977");
const QByteArray kOldPdf = "%PDF-1.4\n% the version stored before\n%%EOF\n";

// Runs sql with kDocument bound to its single placeholder and flattens the result into text: each
// row becomes its "key=value" pairs joined by ';', and rows are joined by newlines. Because
// QVariantMap iterates in key order, the fields come out alphabetically, which is why the expected
// strings below start with idUserEntity.
QString rowsOf(const QString& sql) {
    const Rows rows = runTask(test::seedDatabase()->rawQuery(sql, {kDocument}));
    QStringList lines;
    for (const QVariantMap& row : rows) {
        QStringList fields;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != u"id") fields << it.key() + u'=' + it.value().toString();
        lines << fields.join(u';');
    }
    // No rows gives an empty string and one row gives text with no newline;
    // checkNewerVersionStored uses this to count rows.
    return lines.join(u'\n');
}

// What is stored of the document: its row, holders, shares and file.
struct Stored {
    // Each field holds the flattened rows of one table for kDocument.
    QString document, holders, shares;
    // The bytes of the document's PDF, or empty when the file cannot be opened.
    QByteArray file;
    // The defaulted comparison covers all four fields, so "stored() == before" asserts that none
    // of the table rows and not the file changed.
    bool operator==(const Stored&) const = default;
};

// Holders and shares are ordered by NIF so that the same rows always give the same text and
// snapshots compare reliably.
Stored stored() {
    QFile file(document_files::pdfPath(kDocument));
    return {rowsOf(QStringLiteral("SELECT * FROM tb_documentDetails WHERE docIdDownload = ?")),
            rowsOf(QStringLiteral("SELECT titNifNipc, titNome, titTipo, idUserEntity FROM tb_docTitulares "
                                  "WHERE docIdDownload = ? ORDER BY titNifNipc")),
            rowsOf(QStringLiteral("SELECT sharedWithNif, sharedWithNome, idUserEntity FROM tb_docPartilhas "
                                  "WHERE docIdDownload = ? ORDER BY sharedWithNif")),
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
}

// The document as imported long ago, with a holder and a share the backend no longer has.
void seedOldVersion() {
    // The table rows are cleared first, so kDocument's rows are the only ones stored when a test
    // starts.
    test::clearDocuments();
    test::SeedDocument d{kDocument,
                         QStringLiteral("[TITULAR]"),
                         1,
                         QStringLiteral("Certificado antigo"),
                         QStringLiteral("111111111"),
                         QStringLiteral("Titular antigo")};
    // docNum is set to kDocNum so the update finds this row under the number that init bumped on
    // the server.
    QVariantMap row = test::documentRow(d);
    row[QStringLiteral("docNum")] = kDocNum;
    // This date is older than the one bumpVersion returns in init, so the server's version counts
    // as newer.
    row[QStringLiteral("docDataUltimaAtual")] = QStringLiteral("2020-01-01 00:00:00");
    row[QStringLiteral("docFlagPartilhada")] = 1;
    // The row, its holder and its share are committed together in one Batch.
    Batch batch;
    batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
    // The holder NIF and name come from the seed values, not from the server's version, so after a
    // successful update this row must be gone.
    batch.insert(QStringLiteral("tb_docTitulares"), test::asRow({{QStringLiteral("titNifNipc"), d.holderNif},
                                                                 {QStringLiteral("titNome"), d.holderName},
                                                                 {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                                                                 {QStringLiteral("docIdDownload"), kDocument},
                                                                 {QStringLiteral("idUserEntity"), d.user}}));
    // A share with a NIF the server's version does not list; a successful update must drop it, and
    // a failed one must keep it.
    batch.insert(QStringLiteral("tb_docPartilhas"),
                 test::asRow({{QStringLiteral("sharedWithNif"), QStringLiteral("222222222")},
                              {QStringLiteral("sharedWithNome"), QStringLiteral("Partilha antiga")},
                              {QStringLiteral("docIdDownload"), kDocument},
                              {QStringLiteral("idUserEntity"), d.user}}));
    runTask(test::seedDatabase()->commit(batch));
    // writeAtomically returns an empty string on success, and any other text is its error.
    QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kDocument), kOldPdf), QString());
}

}  // namespace

// All tests share one server session, started once in initTestCase; init clears its faults and
// resets its state before each test.
class TestDocumentUpdate : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    // Passed to registerDemoUser and, with a zero-millisecond duration, as the first argument of
    // every updateDocument call.
    QObject screen_;

    // The version the stand-in now holds: its modification date and its PDF.
    QString newerDate_;
    // Fetched from the server in init, so the file check compares against the bytes the update
    // itself downloads.
    QByteArray newerPdf_;

    // Asserts the outcome of a successful update: one document row carrying newerDate_ and the
    // server's docTipo and idUserEntity, the server's single holder and single share in place of
    // the seeded ones, the file equal to newerPdf_, and no *.part file left in the documents
    // folder.
    void checkNewerVersionStored() {
        const Stored now = stored();
        // contains is used instead of an exact match because the flattened row also holds every
        // other column.
        QVERIFY2(now.document.contains(QStringLiteral("docDataUltimaAtual=") + newerDate_), qPrintable(now.document));
        QVERIFY(now.document.contains(QStringLiteral("docTipo=Certificado de Competência - Mestre Costeiro Pescador")));
        QVERIFY(now.document.contains(QStringLiteral("idUserEntity=10231")));
        // No newline means at most one row; the contains checks above rule out zero rows.
        QCOMPARE(now.document.count(u'\n'), 0);  // still one row
        QCOMPARE(now.holders,
                 QStringLiteral("idUserEntity=10231;titNifNipc=234590815;titNome=Joana Marques Ferreira;titTipo=PESS"));
        QCOMPARE(now.shares,
                 QStringLiteral("idUserEntity=10231;sharedWithNif=198765436;sharedWithNome=Rui Manuel Almeida"));
        QCOMPARE(now.file, newerPdf_);
        // An update that leaves any *.part file in the folder fails here, whatever the outcome.
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.part")}), QStringList());
    }

    // The record of the stored document, as last updated at updated.
    static std::shared_ptr<GeneralDocumentsObject> storedDocument(const QString& updated) {
        // Only the id, the number and docDataUltimaAtual are set. The date alone decides whether
        // the update sees a newer version: the seeded old date gives Updated, and newerDate_ gives
        // AlreadyLatest.
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docIdDownload = kDocument;
        document->docNum = kDocNum;
        document->docDataUltimaAtual = updated;
        return document;
    }

    // The update as the card runs it, and what the console said in lines that hold text.
    std::pair<UpdateOutcome, QStringList> update(state::Store& state,
                                                 const std::shared_ptr<GeneralDocumentsObject>& document,
                                                 const QString& text) {
        // Console output is captured only while this object lives, so only the lines printed
        // during this update are filtered.
        test::StdoutCapture console;
        const UpdateOutcome outcome =
            runTask(updateDocument({&screen_, std::chrono::milliseconds(0)}, state, document));
        // filter keeps only the lines that contain text, so a test can count the error lines of
        // one step.
        return {outcome, console.lines().filter(text)};
    }

private Q_SLOTS:
    void initTestCase() {
        // Registers the plugins and waits up to 20 seconds for the session; a non-empty return is
        // the failure message.
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar, TwPdfPluginRegisterWithRegistrar,
                            TwPermissionsPluginRegisterWithRegistrar, TwQrCodePluginRegisterWithRegistrar},
                           std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // The demo user registers this installation.
        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
    }
    void init() {
        // Faults and server state are reset before the version bump, so a fault set by an earlier
        // test cannot leak into this one.
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        // bumpVersion returns the record it made newer, and its docDataUltimaAtual is the date a
        // successful update must store.
        const QJsonObject bumped = session_.server().bumpVersion(kDocNum);
        newerDate_ = bumped.value(QStringLiteral("docDataUltimaAtual")).toString();
        QVERIFY(!newerDate_.isEmpty());
        // The PDF is fetched with the stored login details, before the request log is cleared, so
        // this fetch never counts in a test's request totals.
        newerPdf_ =
            runTask(getDocumentsPdfData(QString::number(kDocument), runTask(SecureStorage().getLoginDetails())));
        QVERIFY(document_files::looksLikePdf(newerPdf_));
        QVERIFY(newerPdf_ != kOldPdf);
        QVERIFY(session_.server().clearRequestLog());
        // Seeding comes last so the local database and file hold the old version while the server
        // holds the newer one.
        seedOldVersion();
    }
    void cleanupTestCase() { session_.stop(); }

    void aNewerVersionReplacesRowHoldersSharesAndFile() {
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        // The record in genericRefObject plays the shown document; on success the cell is expected
        // to hold the reloaded record instead.
        state.set(cells::genericRefObject, document);
        QCOMPARE(runTask(updateDocument({&screen_, std::chrono::milliseconds(0)}, state, document)),
                 UpdateOutcome::Updated);
        checkNewerVersionStored();
        // The shown record is the reloaded one.
        QCOMPARE(state.read(cells::genericRefObject)->docDataUltimaAtual, newerDate_);
    }

    // A restart of the interface root while the update waits: the new version is stored, and the
    // lists are left to the new root, whose store the update never touches.
    void anUpdateOutlivingItsStoreStillStoresTheVersion() {
        // replace() swaps in a new store while the update still holds the old one, like a restart
        // of the interface root.
        test::ReplacedStore root;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        root.current().set(cells::genericRefObject, document);
        QCoro::Task<UpdateOutcome> updating =
            updateDocument({&screen_, std::chrono::milliseconds(0)}, root.current(), document);
        // The task is not ready yet, so it is suspended mid-update and the replacement happens
        // while it waits.
        QVERIFY(!updating.isReady());
        root.replace();
        QCOMPARE(runTask(std::move(updating)), UpdateOutcome::Updated);
        checkNewerVersionStored();
        // Neither cell is set in the new store, so the update wrote only to the store it was
        // started with.
        QVERIFY(!root.current().hasValue(cells::genericRefObject));
        QVERIFY(!root.current().hasValue(cells::refreshFlagMaritimeDocuments));
    }

    void theLatestVersionStoresNothing() {
        state::Store state;
        // The date already equals the server's newest, so the update must stop before fetching
        // anything.
        auto document = storedDocument(newerDate_);
        state.set(cells::genericRefObject, document);
        const Stored before = stored();
        QCOMPARE(runTask(updateDocument({&screen_, std::chrono::milliseconds(0)}, state, document)),
                 UpdateOutcome::AlreadyLatest);
        QVERIFY(stored() == before);
        // The PDF endpoint was never called, so the check ended the update.
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 0);
    }

    void aFailedFetchChangesNothing_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("line");
        // Each prefix is the console line the failing step prints; the rows below pair an endpoint
        // and a fault with the step expected to report it.
        const QString check = QStringLiteral("Error on getDocumentsUpdateData: ");
        const QString metadata = QStringLiteral("Error on getListDocsMetadataRef: ");
        const QString pdf = QStringLiteral("Error on importPdf: ");
        QTest::newRow("check refused") << "listDocsToUpdate" << QJsonObject{{"status", 500}} << check;
        QTest::newRow("metadata refused")
            << "listDocsMetadata" << QJsonObject{{"status", 409}, {"statusmessage", "err.x"}} << metadata;
        QTest::newRow("metadata malformed") << "listDocsMetadata" << QJsonObject{{"body", "malformed"}} << metadata;
        QTest::newRow("pdf refused") << "getDocContent" << QJsonObject{{"status", 500}} << pdf;
        QTest::newRow("pdf is a web page") << "getDocContent" << QJsonObject{{"body", "html"}} << pdf;
        QTest::newRow("pdf empty") << "getDocContent" << QJsonObject{{"body", "empty"}} << pdf;
        // A text body that begins like a PDF but stops before its end marker.
        QTest::newRow("pdf without its end")
            << "getDocContent" << QJsonObject{{"body", "text"}, {"bodyText", "%PDF-1.7\n1 0 obj\n<< /Type /Catalog"}}
            << pdf;
        QTest::newRow("pdf cut halfway") << "getDocContent" << QJsonObject{{"cut", -2}} << pdf;
        QTest::newRow("pdf connection dropped") << "getDocContent" << QJsonObject{{"drop", true}} << pdf;
    }
    void aFailedFetchChangesNothing() {
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, line);
        // setFault returns false when the server does not accept the fault.
        QVERIFY(session_.server().setFault(endpoint, fault));
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        state.set(cells::genericRefObject, document);
        const Stored before = stored();
        const auto [outcome, lines] = update(state, document, line);
        QCOMPARE(outcome, UpdateOutcome::Failed);
        // The faulted endpoint was really reached, so the failure comes from that fault and not
        // from an earlier step.
        QVERIFY(!session_.server().requestLog(endpoint).isEmpty());
        QVERIFY(stored() == before);
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.part")}), QStringList());
        // The cell still holds the same shared pointer, so the shown record is not replaced on
        // failure.
        QCOMPARE(state.read(cells::genericRefObject), document);
        // Exactly one line of the expected step is printed for a failed update.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(line));
    }

    // The backend's newer version of a document the signed-in user has no row of: the other
    // user's rows stay as they are, and nothing is added for this one.
    void aNewerVersionOfNoStoredRowWritesNothing_data() {
        QTest::addColumn<bool>("otherUserStoresIt");
        QTest::newRow("nobody stores it") << false;
        // Either the rows are deleted, or all three tables keep them with idUserEntity changed to
        // '999'.
        QTest::newRow("only another user stores it") << true;
    }
    void aNewerVersionOfNoStoredRowWritesNothing() {
        QFETCH(bool, otherUserStoresIt);
        const QString other = QStringLiteral("UPDATE %1 SET idUserEntity = '999' WHERE docIdDownload = ?");
        // All three tables are changed, so the signed-in user has no document, holder or share row
        // for kDocument.
        for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas"}) {
            const QString sql =
                otherUserStoresIt
                    ? other.arg(QLatin1StringView(table))
                    : QStringLiteral("DELETE FROM %1 WHERE docIdDownload = ?").arg(QLatin1StringView(table));
            runTask(test::seedDatabase()->execute(sql, {kDocument}));
        }
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        state.set(cells::genericRefObject, document);
        const Stored before = stored();
        // The failure is reported by the step that writes the metadata, not by a fetch.
        const auto [outcome, lines] = update(state, document, QStringLiteral("Error on updateListDocsMetaData: "));
        QCOMPARE(outcome, UpdateOutcome::Failed);
        QCOMPARE(lines.size(), 1);
        // In the other-user case the '999' rows are part of before, so this also shows they were
        // left as they were.
        QVERIFY(stored() == before);
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.part")}), QStringList());
    }

    // The new file cannot take the old one's place: the rows the update wrote go back.
    void aFailedMoveOfTheNewFilePutsTheOldRowsBack() {
        // The file is removed and a directory with a child is made at its path, so the downloaded
        // file cannot be moved into place.
        QVERIFY(QFile::remove(document_files::pdfPath(kDocument)));
        QVERIFY(QDir().mkpath(document_files::pdfPath(kDocument) + QStringLiteral("/in-the-way")));
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        state.set(cells::genericRefObject, document);
        const Stored before = stored();
        const auto [outcome, lines] = update(state, document, QStringLiteral("Error saving pdf file in system: "));
        // The directory is removed before the checks, so a failing check does not leave it at the
        // path where the next init writes the file.
        QVERIFY(QDir(document_files::pdfPath(kDocument)).removeRecursively());
        QCOMPARE(outcome, UpdateOutcome::Failed);
        QCOMPARE(lines.size(), 1);
        QVERIFY(stored() == before);
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.part")}), QStringList());
        // No journal file is left behind once the rows have been put back.
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // The metadata of the document's number names, by its download id, another stored document:
    // nothing is written over either.
    void aNewerVersionMatchedByDownloadIdAloneWritesNothing() {
        // Another stored document, under its own number and download id 700101.
        const QString otherNumber = QStringLiteral("CIM-PT-2019-004512");
        test::SeedDocument other{700101, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"),
                                 QStringLiteral("234590815")};
        QVariantMap row = test::documentRow(other);
        row[QStringLiteral("docNum")] = otherNumber;
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
        runTask(test::seedDatabase()->commit(batch));
        const QByteArray otherPdf = "%PDF-1.4\n% the other document\n%%EOF\n";
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700101), otherPdf), QString());
        // The fault makes the metadata returned for kDocNum carry docIdDownload 700101, the id of
        // the other stored document.
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"),
                                           QJsonObject{{"field", "docIdDownload"}, {"fieldValue", "700101"}}));
        // Reads the other document's whole row, so every column of it can be compared before and
        // after the update.
        const auto otherRows = [] {
            return runTask(test::seedDatabase()->rawQuery(
                QStringLiteral("SELECT * FROM tb_documentDetails WHERE docIdDownload = 700101")));
        };
        const Rows otherBefore = otherRows();
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        state.set(cells::genericRefObject, document);
        const Stored before = stored();
        const auto [outcome, lines] = update(state, document, QStringLiteral("Error on updateListDocsMetaData: "));
        QCOMPARE(outcome, UpdateOutcome::Failed);
        QCOMPARE(lines.size(), 1);
        // The error line names the other document's number, so the clash was detected by number.
        QVERIFY2(lines.first().contains(otherNumber), qPrintable(lines.first()));
        QVERIFY(stored() == before);
        QCOMPARE(otherRows(), otherBefore);
        QFile kept(document_files::pdfPath(700101));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), otherPdf);
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.part")}), QStringList());
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // The document is stored, then the lists fail to reload (the user's id is gone from the
    // keyring meanwhile): the update is told as done, the reload's failure on the console.
    void anUpdateWhoseListsFailToReloadIsStillUpdated() {
        // The PDF answer is held back by 2000 ms, leaving time to remove the user id while the
        // download is still in flight.
        QVERIFY(session_.server().setFault(QStringLiteral("getDocContent"), {{"delay", 2000}}));
        // The guard restores idUserEntity on any exit from the test, including a failed check, so
        // later tests still find a signed-in user.
        const auto restoreUser = qScopeGuard(
            [] { runTask(SecureStorage().addValue(QString(SecureStorage::kIdUserEntity), QStringLiteral("10231"))); });
        state::Store state;
        auto document = storedDocument(QStringLiteral("2020-01-01 00:00:00"));
        state.set(cells::genericRefObject, document);
        UpdateOutcome outcome;
        QStringList lines;
        {
            // Capture runs in this inner scope so it covers only the update and ends before the
            // assertions.
            test::StdoutCapture console;
            QCoro::Task<UpdateOutcome> updating =
                updateDocument({&screen_, std::chrono::milliseconds(0)}, state, document);
            // While the PDF is on its way.
            QTRY_COMPARE_WITH_TIMEOUT(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 1, 10000);
            // Writing std::nullopt removes the user id from the keyring while the PDF is still on
            // its way.
            runTask(SecureStorage().addValue(QString(SecureStorage::kIdUserEntity), std::nullopt));
            outcome = runTask(std::move(updating));
            lines = console.lines();
        }
        QCOMPARE(outcome, UpdateOutcome::Updated);
        checkNewerVersionStored();
        // The list reload failed once and printed one line, yet the outcome stays Updated and the
        // new version is stored.
        QCOMPARE(lines.filter(QStringLiteral("Error on getMaritimeDocumentsBD")).size(), 1);
    }

    // Through the options sheet of the open card, as a user presses it: twice while it runs.
    void updateFromTheOptionsSheet_data() {
        QTest::addColumn<bool>("pdfFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("newer version") << false << "Documento atualizado com sucesso";
        QTest::newRow("pdf fetch fails") << true << "Aconteceu um erro";
    }
    void updateFromTheOptionsSheet() {
        QFETCH(bool, pdfFails);
        QFETCH(QString, message);
        // Only the failing row faults the PDF endpoint; the other row runs against the server as
        // reset in init.
        if (pdfFails) QVERIFY(session_.server().setFault(QStringLiteral("getDocContent"), {{"status", 500}}));
        state::Store state;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* list = new MaritimeDocuments(state);
        host.navigator()->push(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 10000);
        // The seeded kDocument is the only entry in the list, so openDocument(0) opens it.
        QCOMPARE(state.read(cells::tempListMaritimeDocuments)->size(), size_t(1));
        list->openDocument(0);
        auto* card = qobject_cast<DocumentDetailsCard*>(host.navigator()->top());
        QVERIFY(card);
        QVERIFY(press(card, QStringLiteral("Opções")));
        QTRY_COMPARE(host.popupCount(), 1);
        // The QPointer turns null once the sheet is deleted, which the wait below relies on.
        QPointer<ui::Popup> sheet = host.topPopup();
        const Stored before = stored();

        QVERIFY(press(sheet, QStringLiteral("Atualizar")));
        // The loader shows while the update runs, so the second press lands during the update.
        QTRY_VERIFY(host.loader()->isShowing());
        // The request counts below, one for each endpoint, show that the second press started no
        // second update.
        QVERIFY(press(sheet, QStringLiteral("Atualizar")));  // a second press while it runs does nothing
        const QString checking = QStringLiteral("A verificar se existem atualizações para este documento...");
        QVERIFY(host.loader()->content());
        QCOMPARE(host.loader()->content()->accessibleName(), checking);
        // Waits up to 30 seconds for the sheet to close after the update ends.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet, 30000);
        QCOMPARE(snackText(host), message);
        QVERIFY(!host.loader()->isShowing());
        // The card stays on top after both outcomes, so the update does not navigate away.
        QCOMPARE(host.navigator()->top(), card);
        QCOMPARE(session_.server().requestLog(QStringLiteral("listDocsToUpdate")).size(), 1);
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 1);
        if (pdfFails) {
            QVERIFY(stored() == before);
            // On failure the card keeps the record with the old date.
            QCOMPARE(card->record().docDataUltimaAtual, QStringLiteral("2020-01-01 00:00:00"));
        } else {
            checkNewerVersionStored();
            QCOMPARE(card->record().docDataUltimaAtual, newerDate_);
        }
    }
};

QTEST_MAIN(TestDocumentUpdate)
#include "tst_document_update.moc"
