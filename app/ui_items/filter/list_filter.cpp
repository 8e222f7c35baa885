#include "ui_items/filter/list_filter.h"

#include "model/general_documents_object.h"
#include "ui_items/dispatch/sheet_cells.h"
#include "ui_items/lists/list_rules.h"

namespace tw::kit {

QString toggledChoice(const QString& current, const QString& option, const QString& a, const QString& b) {
    if (option != a && option != b) return QString();
    const QString other = option == a ? b : a;
    const bool optionOn = current == option || current == choice::kBoth;
    const bool otherOn = current == other || current == choice::kBoth;
    if (optionOn) return otherOn ? other : QString();
    return otherOn ? choice::kBoth : option;
}

namespace {

// Whether a choice between a and b lets a row through, given whether the row has a.
bool passes(const QString& choice, const QString& a, bool rowHasA) {
    if (choice.isEmpty() || choice == choice::kBoth) return true;
    return (choice == a) == rowHasA;
}

}  // namespace

QDateTime rowDateTime(const QString& text) {
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid()) date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid()) date = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return date;
}

state::RowList<GeneralDocumentsObject> filteredRows(const state::RowList<GeneralDocumentsObject>& full,
                                                    const ListFilterChoices& choices) {
    auto own = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    auto others = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    const QString ownership = choices.ownership.toLower();
    for (const auto& row : *full) {
        if (!passes(choices.status, choice::kValid, row->docEstado == QLatin1String("VALIDO"))) continue;
        const bool isOwn = row->docFlagUtilizadorTitular == 1;
        if (isOwn && !passes(choices.myDocuments, choice::kShared, row->docFlagPartilhada != 0)) continue;
        if (!isOwn && !passes(choices.thirdParties, choice::kAllowed, row->docFlagPartilhavel != 0)) continue;
        if (!ownership.isEmpty() && !row->docTipo.toLower().contains(ownership) &&
            !row->titNome.toLower().contains(ownership) && !row->docNomeNavio.toLower().contains(ownership))
            continue;
        if (choices.issuedAfter) {
            // A row whose issue date cannot be read is not known to be issued after the day.
            const QDateTime issued = rowDateTime(row->docDataEmissao);
            if (!issued.isValid() || issued < *choices.issuedAfter) continue;
        }
        (isOwn ? own : others)->push_back(row);
    }
    own->insert(own->end(), others->begin(), others->end());
    return own;
}

ListFilterChoices storedChoices(state::Store& store, int screen) {
    const SheetCells cells = sheetCells(Sheet::ListFilter, screen);
    if (!cells.cell5) return {};
    return {store.read(*cells.cell5), store.read(*cells.cell6), store.read(*cells.cell7), store.read(*cells.cell8),
            store.read(*cells.cell11)};
}

void applyListFilter(state::Store& store, int screen) {
    withBrowsingList(screen, [&](const BrowsingBinding& list) {
        if (auto model = list.model())
            model->setTempList(store, filteredRows(store.read(*list.full), storedChoices(store, screen)));
    });
}

void clearListFilter(state::Store& store, int screen) {
    withBrowsingList(screen, [&](const BrowsingBinding& list) {
        auto model = list.model();
        if (!model) return;
        model->resetModalFilters(store);
        model->clearAllItemsChecked(store);
        model->setFilterDate(store, std::nullopt);
        model->setSearchFieldInput(store, QString());
        model->resetSearchFieldInputController(store);
        showRowsByOwnershipAndClearTicks(store, list);
    });
}

}  // namespace tw::kit
