// The import of thousands of 200 KB documents from the stand-in, as the synchronisation bar runs
// it, against curl fetching the same PDFs ten at a time (reusing its connections, and with a new
// connection per request) plus one bulk insert of the same rows.
#include "data_ref/app_parameters_ref.h"
#include "data_ref/register_ref.h"
#include "headless_engine.h"
#include "permissions/permissions_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_server.h"
#include "state/all_cells.h"
#include "task_runner.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/db_helper.h"
#include "utils/deployment_settings.h"
#include "utils/document_files.h"
#include "utils/json_text.h"
#include "utils/platform_channels.h"
#include "utils/secure_storage.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/import_pipeline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace tw;
using test::runTask;

namespace {

// Records the longest time between two paints of the overlay.
class PaintGaps : public QObject {
public:
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 largest = 0;
    qint64 largestEnd = 0;  // when the longest gap ended, from the start of the import
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock.elapsed();
            if (last >= 0 && now - last > largest) {
                largest = now - last;
                largestEnd = now;
            }
            last = now;
        }
        return false;
    }
};

void store(const QString& key, const QString& value) { runTask(SecureStorage().addValue(key, value)); }

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The processor time (user and system) of this process, or of its ended children, in ms: unlike
// the elapsed time, it hardly moves with the load of the machine.
qint64 cpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& time) { return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    test::HeadlessEngine engine({TwSecureStoragePluginRegisterWithRegistrar, TwPermissionsPluginRegisterWithRegistrar});
    platform::attach(engine.messenger());
    test::StandinServer server(
        {QStringLiteral("--generate"), QString::number(wanted), QStringLiteral("--pdf-size"), QStringLiteral("200K")});
    if (!server.isRunning()) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    server.exportEnvironment();
    applyDeploymentSettings();
    if (!loadSqliteLibrary()) return 1;
    QObject context;

    runTask(SecureStorage().deleteAllValues());
    store(QStringLiteral("username"), QStringLiteral("demo"));
    store(QStringLiteral("userPassword"), QStringLiteral("Demo#2026"));
    store(QStringLiteral("isRegister"), QStringLiteral("true"));
    runTask(userVerifyCredentials(&context));
    Batch parameters;
    parameters.remove(QStringLiteral("tb_appParameters"));
    parameters.remove(QStringLiteral("tb_documentDetails"));
    parameters.remove(QStringLiteral("tb_docTitulares"));
    parameters.remove(QStringLiteral("tb_docPartilhas"));
    parameters.insert(QStringLiteral("tb_appParameters"), runTask(getAppParams(&context)).toJson());
    runTask(runTask(DbHelper().db())->commit(parameters));
    runTask(getPinRequest(&context, QStringLiteral("EMAIL")));
    store(QStringLiteral("pinNum"), server.lastCode());
    runTask(SecureStorage().generateUUIDOnRegister());
    const RegisterDetailsObject account = runTask(appRegister(&context));
    store(QStringLiteral("authorizToken"), account.authorizToken);
    store(QStringLiteral("idUser"), account.userData.idUser);
    store(QStringLiteral("idUserEntity"), QString::number(account.userData.idUserEntity));
    store(QStringLiteral("isRegister"), QStringLiteral("false"));
    QDir(document_files::folder()).removeRecursively();

    const DocumentsImportObject offered = runTask(DocumentsImportImp().displayData(&context, {}), 120000);
    QStringList numbers;
    for (const auto& row : offered.resultData)
        if (numbers.size() < wanted) numbers << row->docNum;
    std::printf("documents offered: %lld, importing %lld\n", qlonglong(offered.resultData.size()),
                qlonglong(numbers.size()));

    // The import, behind the overlay that counts the stored documents.
    state::Store state;
    ui::AppHost host;
    host.resize(400, 720);
    host.show();
    kit::MyOverlayFields fields;
    fields.kind = kit::OverlayKind::ImportProgress;
    fields.counterCell = &cells::numberOfDocumentsImported;
    fields.total = int(numbers.size());
    fields.textWhileZero = QStringLiteral("A importar metadados");
    fields.countedText = QStringLiteral("Documentos importados");
    auto* overlay = new kit::MyOverlay(fields, state);
    PaintGaps gaps;
    overlay->installEventFilter(&gaps);
    host.loader()->showContent(overlay);
    // Every change of the counter asks for a repaint, as the overlay of the bar does.
    state.watch(cells::numberOfDocumentsImported, overlay, [overlay] { overlay->update(); });
    QApplication::processEvents();
    sync::PipelineRun run;
    run.context = &context;
    run.mode = sync::PipelineMode::Import;
    run.docNums = numbers;
    run.maxAppThreads = 10;
    QElapsedTimer clock;
    gaps.clock.start();
    clock.start();
    const qint64 cpuBefore = cpuMs(RUSAGE_SELF);
    const sync::PipelineOutcome outcome = runTask(sync::runImportPipeline(run, state), 3600000);
    const qint64 importMs = clock.elapsed();
    const qint64 importCpuMs = cpuMs(RUSAGE_SELF) - cpuBefore;
    host.loader()->hideContent();
    std::printf("import: %lld ms, stored %d of %d\n", importMs, outcome.stored, outcome.selected);

    // The same PDFs by curl, ten at a time, with the same headers.
    const LoginDetails login = runTask(SecureStorage().getLoginDetails());
    const CallerInfoObject caller{login.callerInfo->idUserEntity,
                                  login.callerInfo->userName.toUpper(),
                                  QStringLiteral("en"),
                                  QStringLiteral("apptidewatch"),
                                  QStringLiteral("1"),
                                  login.callerInfo->systemUUID};
    QTemporaryDir curlDir;
    QFile config(curlDir.filePath(QStringLiteral("curl.conf")));
    config.open(QIODevice::WriteOnly);
    const QByteArray callerHeader = json::write(caller.toJson());
    const Rows ids =
        runTask(runTask(DbHelper().db())->rawQuery(QStringLiteral("SELECT docIdDownload FROM tb_documentDetails")));
    for (const QVariantMap& row : ids) {
        const QByteArray id = QByteArray::number(row.value(QStringLiteral("docIdDownload")).toLongLong());
        config.write("url = \"" + server.baseUrlText().toUtf8() +
                     "TALVERN_MobAPI/rest/tidewatch/docinfo/getDocContent?id=" + id + "\"\n");
        config.write("output = \"" + curlDir.filePath(QString::fromLatin1(id + ".pdf")).toUtf8() + "\"\n");
    }
    config.close();
    // Once reusing its connections, once with a new connection per request as the app makes them
    // (the stand-in closes a connection whose request asks it to).
    const QStringList curlArguments{QStringLiteral("--silent"),
                                    QStringLiteral("--parallel"),
                                    QStringLiteral("--parallel-max"),
                                    QStringLiteral("10"),
                                    QStringLiteral("--cacert"),
                                    server.caFile(),
                                    QStringLiteral("-H"),
                                    QStringLiteral("callerinfo: ") + QString::fromUtf8(callerHeader),
                                    QStringLiteral("-H"),
                                    QStringLiteral("Authorization: ") + *login.authorizToken,
                                    QStringLiteral("-K"),
                                    config.fileName()};
    struct CurlPass {
        qint64 ms = 0;
        int exitCode = -1;
        qint64 cpuMs = 0;
    };
    auto runCurl = [&clock](const QStringList& arguments) {
        QProcess curl;
        const qint64 cpuBefore = cpuMs(RUSAGE_CHILDREN);
        clock.restart();
        curl.start(QStringLiteral("curl"), arguments);
        curl.waitForFinished(-1);
        return CurlPass{clock.elapsed(), curl.exitCode(), cpuMs(RUSAGE_CHILDREN) - cpuBefore};
    };
    const CurlPass reusing = runCurl(curlArguments);
    const CurlPass fresh =
        runCurl(curlArguments + QStringList{QStringLiteral("-H"), QStringLiteral("Connection: close")});

    // The same rows in one transaction of a new database file.
    const Rows documents =
        runTask(runTask(DbHelper().db())->rawQuery(QStringLiteral("SELECT * FROM tb_documentDetails")));
    const Rows holders = runTask(runTask(DbHelper().db())->rawQuery(QStringLiteral("SELECT * FROM tb_docTitulares")));
    auto copy = runTask(DbHelper().initDb(curlDir.filePath(QStringLiteral("bulk.db"))));
    Batch bulk;
    auto add = [&bulk](const QString& table, const Rows& rows) {
        for (QVariantMap row : rows) {
            row.remove(QStringLiteral("id"));
            json::Object values;
            for (auto it = row.begin(); it != row.end(); ++it) values.append({it.key(), it.value()});
            bulk.insert(table, values);
        }
    };
    add(QStringLiteral("tb_documentDetails"), documents);
    add(QStringLiteral("tb_docTitulares"), holders);
    clock.restart();
    runTask(copy->commit(bulk), 600000);
    const qint64 insertMs = clock.elapsed();

    const qint64 baselineMs = reusing.ms + insertMs;
    const qint64 freshBaselineMs = fresh.ms + insertMs;
    std::printf("curl --parallel-max 10: %lld ms (exit %d), bulk insert: %lld ms, together %lld ms\n", reusing.ms,
                reusing.exitCode, insertMs, baselineMs);
    std::printf("ratio import / baseline: %.2f\n", baselineMs > 0 ? double(importMs) / double(baselineMs) : 0.0);
    std::printf(
        "curl --parallel-max 10, one new connection per request: %lld ms (exit %d), with the bulk insert %lld ms\n",
        fresh.ms, fresh.exitCode, freshBaselineMs);
    std::printf("ratio import / one-connection-per-request baseline: %.2f\n",
                freshBaselineMs > 0 ? double(importMs) / double(freshBaselineMs) : 0.0);
    std::printf("processor time: import %lld ms, curl %lld ms, curl with a new connection per request %lld ms\n",
                importCpuMs, reusing.cpuMs, fresh.cpuMs);
    std::printf("peak RSS: %ld KB\n", peakRssKb());
    std::printf("largest gap between overlay repaints: %lld ms, ending %lld ms after the start\n", gaps.largest,
                gaps.largestEnd);
    platform::attach(nullptr);
    return outcome.kind == sync::PipelineOutcome::Success ? 0 : 2;
}
