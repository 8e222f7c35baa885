// 5,000 document rows in the kit's long list; each step changes the shown-rows cell as a screen
// does and grabs the viewport, which repaints the rows in sight.
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/document_list_view.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace tw;

namespace {

state::RowList<GeneralDocumentsObject> fiveThousandRows() {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (int i = 0; i < 5000; ++i) {
        auto row = std::make_shared<GeneralDocumentsObject>();
        row->docTipo = QStringLiteral("Certificado de navegabilidade n.º %1").arg(i);
        row->titNome = QStringLiteral("Titular %1").arg(i % 37);
        row->docMatriculaNavio = QStringLiteral("PT-%1").arg(i, 4, 10, QLatin1Char('0'));
        row->docEstado = i % 3 ? QStringLiteral("Válido") : QStringLiteral("Inválido");
        row->docFlagUtilizadorTitular = i % 2;
        row->docFlagPartilhada = i % 4 == 0;
        row->docFlagPartilhavel = i % 5 != 0;
        row->docDataEmissao = QStringLiteral("2024-%1-10").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        rows->push_back(row);
    }
    return rows;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    std::printf("%-18s mean %.2f ms, median %.2f ms, max %.2f ms per redraw (%zu runs; aim: under 16 ms)\n", what, mean,
                ms[ms.size() / 2], ms.back(), ms.size());
}

std::vector<double> time(int repeats, const std::function<void(int)>& step, QWidget& viewport) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        viewport.grab();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    state::Store store;
    const auto all = fiveThousandRows();
    store.set(cells::tempListMaritimeDocuments, all);
    kit::DocumentListView view(store,
                               {&cells::tempListMaritimeDocuments, &cells::listItemsCheckedMaritimeDocuments,
                                &cells::refreshFlagMaritimeDocuments},
                               [](const GeneralDocumentsObject& row, int) {
                                   return kit::DocumentItemFields{
                                       .rowNumber = 3,
                                       .layout = 7,
                                       .firstText = row.titNome,
                                       .secondText = row.docTipo,
                                       .sharedState = row.docSharedState(),
                                       .statusFlag = row.docEstado == QStringLiteral("Válido")};
                               });
    view.resize(412, 915);
    view.show();
    QApplication::processEvents();
    view.viewport()->grab();  // fonts and icons loaded before timing

    // Typing "pt-0", then each keystroke alternating between a longer and a shorter query.
    const QStringList queries{QStringLiteral("pt-"), QStringLiteral("pt-0"), QStringLiteral("pt-01"),
                              QStringLiteral("pt-0"), QString()};
    report("search keystroke", time(
                                   repeats,
                                   [&](int i) {
                                       store.set(cells::tempListMaritimeDocuments,
                                                 kit::searchShips(all, queries[i % queries.size()]));
                                   },
                                   *view.viewport()));

    const QStringList states{kit::choice::kValid, kit::choice::kInvalid, kit::choice::kBoth};
    report("filter", time(
                         repeats,
                         [&](int i) {
                             kit::ListFilterChoices choices;
                             choices.status = states[i % states.size()];
                             choices.myDocuments = kit::choice::kBoth;
                             choices.thirdParties = kit::choice::kBoth;
                             choices.ownership = kit::choice::kBoth;
                             store.set(cells::tempListMaritimeDocuments, kit::filteredRows(all, choices));
                         },
                         *view.viewport()));
    return 0;
}
