// What the backend answers decides nothing dangerous, against the stand-in over HTTPS, a real
// database file and the real keyring: an end of validity that is no date never makes a document
// expired, a request number repeated in one answer is stored once, only documents that were
// asked for are stored, a document without a download id is refused, and the number of workers
// stays bounded whatever the parameters say.
#include "../documentLists/document_seed.h"
#include "data_ref/app_parameters_ref.h"
#include "data_ref/documents_update_ref.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/all_cells.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"
#include "utils/sync_numbers_docs_and_requests.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/import_pipeline.h"

#include <QDir>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

using namespace tw;
using namespace tw::sync;
using test::runTask;

namespace {

constexpr int kGenerated = 5000;
constexpr qint64 kShownId = 700101;
const QString kShownNumber = QStringLiteral("CIM-PT-2019-004512");
const QStringList kOffered{kShownNumber, QStringLiteral("STCW-VI1-2021-11873"), QStringLiteral("CMED-2025-087331")};

Rows query(const QString& sql, const QVariantList& arguments = {}) {
    return runTask(test::seedDatabase()->rawQuery(sql, arguments));
}

int documentRows() { return int(query(QStringLiteral("SELECT id FROM tb_documentDetails")).size()); }

QStringList pdfsOnDisk() {
    QStringList names = QDir(document_files::folder()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.part")});
    names.sort();
    return names;
}

void removePdfs() {
    QDir folder(document_files::folder());
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.part")}))
        folder.remove(name);
    pending_documents::clear();
}

// The sync pass's screen, which these tests do not look at.
SyncPassScreen unseenScreen() {
    SyncPassScreen screen;
    screen.showOverlayText = [](const QString&) {};
    screen.hideOverlay = [] { return true; };
    screen.showSnackBar = [](const QString&, bool) {};
    screen.text = [](const l10n::TextPair& pair) { return QString::fromUtf8(pair.pt); };
    return screen;
}

// A number of /proc/self/status ("Threads", "VmRSS" in kB).
qint64 processStatus(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The highest thread count and resident size seen while it lives, sampled on the event loop.
class PeakWatch {
public:
    PeakWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
        sample();
        timer_.start();
    }
    qint64 threads() const { return threads_; }
    qint64 residentKb() const { return residentKb_; }

private:
    void sample() {
        threads_ = std::max(threads_, processStatus("Threads"));
        residentKb_ = std::max(residentKb_, processStatus("VmRSS"));
    }
    QTimer timer_;
    qint64 threads_ = 0;
    qint64 residentKb_ = 0;
};

}  // namespace

class TestSyncBackendAnswers : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject screen_;

    PipelineOutcome import(PipelineMode mode, const QStringList& numbers, state::Store& state, int threads = 10) {
        PipelineRun run;
        run.context = &screen_;
        run.mode = mode;
        run.docNums = numbers;
        run.maxAppThreads = threads;
        return runTask(runImportPipeline(run, state), 300000);
    }
    QStringList fetchedIds() {
        QStringList ids;
        for (const auto& entry : session_.server().requestLog(QStringLiteral("getDocContent")))
            ids << QUrlQuery(entry.query).queryItemValue(QStringLiteral("id"));
        ids.sort();
        return ids;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::milliseconds(30000),
                           {QStringLiteral("--generate"), QString::number(kGenerated)});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        QVERIFY(session_.server().clearRequestLog());
        test::clearDocuments();
        removePdfs();
    }
    void cleanupTestCase() { session_.stop(); }

    // The end of validity as the backend sends it; the last row, a past date, shows that the pass
    // does delete what has expired.
    void anEndThatIsNoDateSurvivesEveryPass_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("expired");
        QTest::newRow("absent") << QJsonObject{{"field", "docDataFinalValidade"}} << false;
        QTest::newRow("null") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "null"}} << false;
        QTest::newRow("empty") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "\"\""}} << false;
        QTest::newRow("written another way")
            << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "\"01/01/2020\""}} << false;
        QTest::newRow("no date at all") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "\"-\""}}
                                        << false;
        QTest::newRow("a past date") << QJsonObject{{"field", "docDataFinalValidade"},
                                                    {"fieldValue", "\"2020-01-01 00:00:00\""}}
                                     << true;
    }
    void anEndThatIsNoDateSurvivesEveryPass() {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, expired);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"), fault));
        state::Store state;
        QCOMPARE(import(PipelineMode::Import, {kShownNumber}, state).kind, PipelineOutcome::Success);
        QVERIFY(session_.server().clearFaults());
        QCOMPARE(documentRows(), 1);

        state.set(cells::sliderValue, 1.0);
        int offeredFirst = -1;
        for (int pass = 1; pass <= 3; ++pass) {
            QVERIFY(runTask(executeSyncServices(&screen_, state, unseenScreen()), 120000));
            QCOMPARE(documentRows(), expired ? 0 : 1);
            // Never listed as expired, nor offered again for import.
            QCOMPARE(state.read(cells::numberOfDocumentsInvalidSync), 0);
            for (const auto& listed : *state.read(cells::listDocumentsInvalid))
                QVERIFY(listed->docIdDownload != kShownId);
            const int offered = state.read(cells::numberOfDocumentsImportedSync);
            if (pass == 1) offeredFirst = offered;
            else if (!expired) QCOMPARE(offered, offeredFirst);
            else QCOMPARE(offered, offeredFirst + 1);
        }
    }

    // Ends stored by older versions or by hand: only a date in SQLite's form counts.
    void theExpiredListCountsOnlyDates_data() {
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<bool>("expired");
        QTest::newRow("NULL") << QVariant() << false;
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << false;
        QTest::newRow("a number") << QVariant(qint64(20200101)) << false;
        QTest::newRow("a day count") << QVariant(QStringLiteral("1")) << false;
        QTest::newRow("no such day") << QVariant(QStringLiteral("2020-13-45 00:00:00")) << false;
        QTest::newRow("a past day") << QVariant(QStringLiteral("2020-01-01")) << true;
        QTest::newRow("a past moment") << QVariant(QStringLiteral("2020-01-01 00:00:00")) << true;
        QTest::newRow("a future moment") << QVariant(QStringLiteral("2999-01-01 00:00:00")) << false;
    }
    void theExpiredListCountsOnlyDates() {
        QFETCH(QVariant, end);
        QFETCH(bool, expired);
        test::seed({{kShownId, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")}});
        runTask(test::seedDatabase()->execute(QStringLiteral("UPDATE tb_documentDetails SET docDataFinalValidade = ?"),
                                              {end}));
        state::Store state;
        QCOMPARE(int(runTask(DocumentsInvalidImp().getInvalidDocumentsBD(state))->size()), expired ? 1 : 0);
        state.set(cells::sliderValue, 1.0);
        runTask(DocumentsInvalidImp().deleteInvalidDocumentsThatExpired(state));
        QCOMPARE(documentRows(), expired ? 0 : 1);
    }

    void aRequestNumberRepeatedInOneAnswerIsStoredOnce_data() {
        QTest::addColumn<int>("repeat");
        QTest::newRow("twice") << 2;
        QTest::newRow("three times") << 3;
    }
    void aRequestNumberRepeatedInOneAnswerIsStoredOnce() {
        QFETCH(int, repeat);
        const QString clear = QStringLiteral("DELETE FROM tb_pedidoDetails");
        const QString stored =
            QStringLiteral("SELECT pedidoNum, COUNT(*) AS copies FROM tb_pedidoDetails GROUP BY pedidoNum");
        state::Store state;
        // The requests of an answer without repetitions.
        runTask(test::seedDatabase()->execute(clear));
        QVERIFY(runTask(executeSyncServices(&screen_, state, unseenScreen()), 120000));
        const qsizetype distinct = query(stored).size();
        QVERIFY(distinct > 0);

        runTask(test::seedDatabase()->execute(clear));
        QVERIFY(session_.server().setFault(QStringLiteral("listPedidos"), QJsonObject{{"repeat", repeat}}));
        QVERIFY(runTask(executeSyncServices(&screen_, state, unseenScreen()), 120000));
        const Rows rows = query(stored);
        QCOMPARE(rows.size(), distinct);
        for (const QVariantMap& row : rows)
            QVERIFY2(row.value(QStringLiteral("copies")).toInt() == 1,
                     qPrintable(row.value(QStringLiteral("pedidoNum")).toString()));
    }

    void onlyAskedDocumentsAreStored_data() {
        QTest::addColumn<int>("unasked");
        QTest::newRow("a few more") << 3;
        QTest::newRow("5,000 more") << kGenerated;
    }
    void onlyAskedDocumentsAreStored() {
        QFETCH(int, unasked);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"), QJsonObject{{"unasked", unasked}}));
        state::Store state;
        const PipelineOutcome outcome = import(PipelineMode::Import, kOffered, state);
        QCOMPARE(outcome.kind, PipelineOutcome::Success);
        QCOMPARE(outcome.stored, 3);
        QStringList numbers;
        for (const QVariantMap& row : query(QStringLiteral("SELECT docNum FROM tb_documentDetails ORDER BY docNum")))
            numbers << row.value(QStringLiteral("docNum")).toString();
        QStringList asked = kOffered;
        asked.sort();
        QCOMPARE(numbers, asked);
        QCOMPARE(fetchedIds(), (QStringList{"700101", "700102", "700103"}));
        QCOMPARE(pdfsOnDisk(), (QStringList{"700101.pdf", "700102.pdf", "700103.pdf"}));
        QCOMPARE(
            query(QStringLiteral("SELECT id FROM tb_docTitulares WHERE docIdDownload NOT IN (700101, 700102, 700103)"))
                .size(),
            0);
    }

    void theUpdateCheckKeepsOnlyAskedDocuments() {
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsToUpdate"), QJsonObject{{"unasked", 50}}));
        const DocumentsDetailsObject answer =
            runTask(getDocumentsUpdateData(&screen_, {{kShownNumber, QStringLiteral("2000-01-01 00:00:00")}}));
        QCOMPARE(answer.resultData.size(), 1);
        QCOMPARE(answer.resultData.first()->docNum, kShownNumber);
    }

    void aDocumentWithoutDownloadIdIsRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("below 0") << QStringLiteral("-5");
    }
    void aDocumentWithoutDownloadIdIsRefused() {
        QFETCH(QString, id);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"),
                                           QJsonObject{{"field", "docIdDownload"}, {"fieldValue", id}}));
        // The update from the options sheet of a stored document with a newer version.
        test::seed(
            {{kShownId, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula antiga"), QStringLiteral("234590815")}});
        runTask(test::seedDatabase()->execute(
            QStringLiteral("UPDATE tb_documentDetails SET docNum = ?, docDataUltimaAtual = ?"),
            {kShownNumber, QStringLiteral("2000-01-01 00:00:00")}));
        const QByteArray oldPdf = "%PDF-1.4\n% stored before\n%%EOF\n";
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kShownId), oldPdf), QString());
        auto shown = std::make_shared<GeneralDocumentsObject>();
        shown->docIdDownload = kShownId;
        shown->docNum = kShownNumber;
        shown->docDataUltimaAtual = QStringLiteral("2000-01-01 00:00:00");
        state::Store state;
        state.set(cells::genericRefObject, shown);
        const documents::UpdateOutcome outcome =
            runTask(documents::updateDocument({&screen_, std::chrono::milliseconds(0)}, state, shown), 60000);
        QVERIFY(outcome == documents::UpdateOutcome::Failed);
        QCOMPARE(query(QStringLiteral("SELECT docTipo FROM tb_documentDetails"))
                     .first()
                     .value(QStringLiteral("docTipo"))
                     .toString(),
                 QStringLiteral("Cédula antiga"));
        QCOMPARE(pdfsOnDisk(), QStringList{QStringLiteral("700101.pdf")});
        QCOMPARE(fetchedIds(), QStringList());

        // The import of the same answer stores nothing.
        test::clearDocuments();
        QCOMPARE(import(PipelineMode::Import, {kShownNumber}, state).stored, 0);
        QCOMPARE(documentRows(), 0);
        QCOMPARE(fetchedIds(), QStringList());
    }

    void workersStayBoundedWhateverTheParametersSay_data() {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("used");
        QTest::newRow("100,000") << 100000 << kMostAppThreads;
        QTest::newRow("17") << 17 << kMostAppThreads;
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("0") << 0 << 10;
        QTest::newRow("below 0") << -3 << 10;
    }
    void workersStayBoundedWhateverTheParametersSay() {
        QFETCH(int, threads);
        QFETCH(int, used);
        // The parameters as the registration stores them from the backend's answer.
        const QString parameters =
            QStringLiteral(
                R"({"resultData":{"maxRegisterValidDays":90,"maxAppThreads":%1,"txtOperRegistration":"Registo"}})")
                .arg(threads);
        QVERIFY(session_.server().setFault(QStringLiteral("getParams"), QJsonObject{{"bodyText", parameters}}));
        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
        const auto restoreParameters = qScopeGuard([this] {
            QVERIFY(session_.server().clearFaults());
            QVERIFY(test::registerDemoUser(session_.server(), &screen_));
        });
        QCOMPARE(runTask(readMaxAppThreads()), used);
        if (threads != 100000) return;

        // An import of many documents with the value read as the bar reads it.
        QStringList numbers;
        for (int i = 1; i <= 400; ++i) numbers << QStringLiteral("GEN-%1").arg(i, 6, 10, QLatin1Char('0'));
        const qint64 threadsBefore = processStatus("Threads");
        const qint64 residentBefore = processStatus("VmRSS");
        PipelineOutcome outcome;
        PeakWatch peak;
        state::Store state;
        outcome = import(PipelineMode::Import, numbers, state, runTask(readMaxAppThreads()));
        QCOMPARE(outcome.kind, PipelineOutcome::Success);
        QCOMPARE(outcome.stored, 400);
        // A worker and the connection thread of its request for each of at most 16 groups (and
        // as many metadata requests), with room for the threads Qt keeps besides.
        QVERIFY2(peak.threads() - threadsBefore <= 3 * kMostAppThreads,
                 qPrintable(QStringLiteral("%1 threads more").arg(peak.threads() - threadsBefore)));
        QVERIFY2(peak.residentKb() - residentBefore < 300 * 1024,
                 qPrintable(QStringLiteral("%1 kB more").arg(peak.residentKb() - residentBefore)));
        // At most 16 metadata requests: the numbers cut into groups of ceil(400 / 16).
        QCOMPARE(session_.server().requestLog(QStringLiteral("listDocsMetadata")).size(), kMostAppThreads);
    }
};

QTEST_MAIN(TestSyncBackendAnswers)
#include "tst_sync_backend_answers.moc"
