// The Personal tab on a seeded database of a given number of the user's documents (5,000 unless told).
#include "UI/maritimeDocuments/maritime_documents.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/all_cells.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/document_list_view.h"
#include "ui_items/lists/list_rules.h"
#include "utils/db_helper.h"
#include "utils/platform_channels.h"
#include "utils/secure_storage.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace tw;

namespace {

template <typename T>
T wait(QCoro::Task<T> task) {
    bool done = false;
    std::optional<T> value;
    auto run = [&]() -> QCoro::Task<> {
        value = co_await std::move(task);
        done = true;
    };
    auto running = run();
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return std::move(*value);
}

void waitVoid(QCoro::Task<> task) {
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto running = run();
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void seedDocuments(int count) {
    auto db = wait(DbHelper().db());
    Batch batch;
    batch.remove(QStringLiteral("tb_documentDetails"));
    batch.remove(QStringLiteral("tb_docTitulares"));
    for (int i = 1; i <= count; ++i) {
        const QString type = QStringLiteral("Certificado tipo %1").arg(i % 120);
        batch.insert(QStringLiteral("tb_documentDetails"),
                     {{QStringLiteral("docClassifs"), QStringLiteral("[TITULAR]")},
                      {QStringLiteral("docDataEmissao"),
                       QStringLiteral("2024-%1-10 10:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("docDataFinalValidade"), QStringLiteral("2030-01-01 00:00:00")},
                      {QStringLiteral("docDataInicioValidade"), QStringLiteral("2024-01-01 00:00:00")},
                      {QStringLiteral("docDataUltimaAtual"), QStringLiteral("2024-03-02 10:15:00")},
                      {QStringLiteral("docEstado"), i % 3 ? QStringLiteral("VALIDO") : QStringLiteral("INVALIDO")},
                      {QStringLiteral("docFile"), QStringLiteral("doc%1.pdf").arg(i)},
                      {QStringLiteral("docFlagPartilhavel"), i % 5 != 0},
                      {QStringLiteral("docFlagRecPartilha"), 0},
                      {QStringLiteral("docFlagUtilizadorTitular"), 1},
                      {QStringLiteral("docIdDownload"), i},
                      {QStringLiteral("docMimeType"), QStringLiteral("application/pdf")},
                      {QStringLiteral("docNum"), QStringLiteral("N-%1").arg(i)},
                      {QStringLiteral("docNumRastreio"), QStringLiteral("R-%1").arg(i)},
                      {QStringLiteral("docTipo"), type},
                      {QStringLiteral("docTrackingUrl"), QStringLiteral("https://quaynet.example/t/%1").arg(i)},
                      {QStringLiteral("docUpdateState"), i % 3 ? 3 : 1},
                      {QStringLiteral("docFlagPartilhada"), i % 4 == 0},
                      {QStringLiteral("docEmissor"), QStringLiteral("DGRM")},
                      {QStringLiteral("idUserEntity"), QStringLiteral("10231")}});
        batch.insert(QStringLiteral("tb_docTitulares"),
                     {{QStringLiteral("titNifNipc"), QStringLiteral("234590815")},
                      {QStringLiteral("titNome"), QStringLiteral("Joana Marques Ferreira")},
                      {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                      {QStringLiteral("docIdDownload"), i},
                      {QStringLiteral("idUserEntity"), QStringLiteral("10231")}});
    }
    waitVoid(db->commit(batch));
}

double rssMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

void report(const char* what, std::vector<double> ms, double aim) {
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    std::printf("%-26s mean %.2f ms, median %.2f ms, max %.2f ms (%zu runs; aim: under %.0f ms)\n", what, mean,
                ms[ms.size() / 2], ms.back(), ms.size(), aim);
}

std::vector<double> time(int repeats, const std::function<void(int)>& step, QWidget& frame) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        frame.grab();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5000;
    const QString documents = QLocale(QLocale::English).toString(count) + QStringLiteral(" documents");
    test::HeadlessEngine engine({TwSecureStoragePluginRegisterWithRegistrar});
    platform::attach(engine.messenger());
    if (!loadSqliteLibrary()) return 1;
    // The database is written by a child process, so that what the writing leaves in this
    // process's heap does not count in the resident memory measured below.
    if (argc > 3 && qstrcmp(argv[3], "--seed-only") == 0) {
        seedDocuments(count);
        platform::attach(nullptr);
        return 0;
    }
    waitVoid(SecureStorage().addValue(QString(SecureStorage::kIdUserEntity), QStringLiteral("10231")));
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QString::number(repeats), QString::number(count), QStringLiteral("--seed-only")}) != 0)
        return 1;

    // The load: the screen made, its query, the records and cells, and its first frame.
    // The longest the event loop went without a turn while the screen loaded: the window cannot
    // repaint more often than that.
    std::vector<double> loads;
    std::vector<double> stalls;
    std::unique_ptr<documents::MaritimeDocuments> screen;
    state::Store store;
    for (int i = 0; i < std::min(repeats, 10); ++i) {
        screen.reset();
        QElapsedTimer timer;
        timer.start();
        screen = std::make_unique<documents::MaritimeDocuments>(store);
        screen->resize(412, 915);
        screen->show();
        double stall = double(timer.nsecsElapsed()) / 1e6;
        while (screen->isLoading()) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            stall = std::max(stall, double(turn.nsecsElapsed()) / 1e6);
        }
        screen->grab();
        loads.push_back(double(timer.nsecsElapsed()) / 1e6);
        stalls.push_back(stall);
    }
    std::printf("rows listed: %zu\n", store.read(cells::tempListMaritimeDocuments)->size());
    report(qPrintable(QStringLiteral("load of ") + documents), loads, 300);
    report("longest turn while loading", stalls, 50);

    // A keystroke in the type checklist's search, then the types it leaves applied as a filter.
    documents::MaritimeDocumentsImp model;
    const auto types = store.read(cells::listDocumentTypesFilterMaritimeDocuments);
    const QStringList queries{QStringLiteral("c"),      QStringLiteral("ce"),      QStringLiteral("cert"),
                              QStringLiteral("tipo 1"), QStringLiteral("tipo 11"), QString()};
    report("search keystroke",
           time(
               repeats,
               [&](int i) {
                   model.setDocumentTypeTempList(store, kit::matchingTypes(types, queries[i % queries.size()]));
               },
               *screen),
           16);

    const QStringList states{kit::choice::kValid, kit::choice::kInvalid, kit::choice::kBoth};
    report("filter apply",
           time(
               repeats,
               [&](int i) {
                   model.setDocumentState(store, QString());
                   model.setDocumentState(store, states[i % states.size()]);
                   kit::applyListFilter(store, 3);
               },
               *screen),
           16);

    auto ticked = state::newList<QString>();
    report("type filter apply",
           time(
               repeats,
               [&](int i) {
                   auto chosen = state::newList<QString>();
                   chosen->push_back(types->at(size_t(i) % types->size()));
                   model.setTempList(store, kit::rowsOfTypes(store.read(cells::listMaritimeDocuments), chosen));
               },
               *screen),
           16);

    model.setTempList(store, store.read(cells::listMaritimeDocuments));
    screen->grab();
    std::printf("resident memory with %s listed: %.1f MB (aim: under 150 MB)\n", qPrintable(documents), rssMegabytes());
    platform::attach(nullptr);
    return 0;
}
