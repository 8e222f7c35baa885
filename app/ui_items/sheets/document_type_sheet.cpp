#include "ui_items/sheets/document_type_sheet.h"

#include "l10n/ui_items_texts.h"
#include "model/document_details_model.h"
#include "model/document_import_model.h"
#include "model/general_documents_object.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/rows/document_type_widget.h"
#include "utils/console.h"

#include <QBoxLayout>

namespace tw::kit {

ChecklistSource documentTypes(int screen, state::Store& store) {
    // Runs action on the list of the screen.
    auto onList = [screen](auto action) { withDocumentList(screen, action); };
    ChecklistSource source{.title = l10n::kit::kDocumentTypes, .hint = l10n::kit::kTypeOfDocument};
    source.readSearching = [onList, &store] {
        bool searching = false;
        onList([&](const auto& list) { searching = store.read(*list.types.searchBool); });
        return searching;
    };
    source.footShown = [onList, &store] {
        bool shown = false;
        onList([&](const auto& list) { shown = store.read(*list.types.buttonBool); });
        return shown;
    };
    source.addRows = [onList, screen, &store](QBoxLayout* rows) {
        onList([&](const auto& list) {
            const auto shown = store.read(*list.types.shown);
            const auto ticked = store.read(*list.types.ticked);
            for (int i = 0; i < int(shown->size()); ++i)
                rows->addWidget(new DocumentTypeWidget({.position = i,
                                                        .screenNumber = screen,
                                                        .layout = TypeCheckRow,
                                                        .title = shown->at(i),
                                                        .isChecked = !ticked->empty() && holds(ticked, shown->at(i))},
                                                       store));
        });
    };
    source.watch = [onList, &store](QObject* receiver, std::function<void()> redraw) {
        onList([&](const auto& list) {
            store.watch(*list.types.searchBool, receiver, redraw);
            store.watch(*list.types.buttonBool, receiver, redraw);
            store.watch(*list.types.refreshFlag, receiver, redraw);
            store.watch(*list.types.shown, receiver, redraw);
        });
    };
    source.setSearching = [onList, &store](bool searching) {
        onList([&](const auto& list) {
            if (auto model = list.model()) model->setSearchBoolDocumentTypesFilterValue(store, searching);
        });
    };
    source.showAll = [onList, &store] {
        onList([&](const auto& list) {
            if (auto model = list.model()) model->setDocumentTypeTempList(store, store.read(*list.types.all));
        });
    };
    source.search = [onList, &store](const QString& query) {
        onList([&](const auto& list) {
            auto model = list.model();
            if (!model) return;
            const auto all = store.read(*list.types.all);
            const auto matches = matchingTypes(all, query);
            model->setDocumentTypeTempList(store, query.isEmpty() ? all : matches);
            console::printLine(QStringLiteral("Searching ") + QString::fromUtf8(list.typeWords) +
                               QStringLiteral(" document types"));
            printSuggestions(matches);
        });
    };
    source.back = [onList, &store] {
        onList([&](const auto& list) {
            if (auto model = list.model()) {
                model->clearAllItemsCheckedFlagDocumentTypesFilter(store);
                model->setSearchBoolDocumentTypesFilterValue(store, false);
                model->setDocumentTypeTempList(store, store.read(*list.types.all));
            }
        });
    };
    source.clean = [onList, &store] {
        onList([&](const auto& list) {
            auto model = list.model();
            if (!model) return;
            model->clearAllItemsCheckedFlagDocumentTypesFilter(store);
            // Only the browsed lists of the tabs have a three-state button; the others show all rows.
            using Row = typename std::decay_t<decltype(list)>::RowType;
            if constexpr (std::is_same_v<Row, GeneralDocumentsObject>)
                if (list.inTab()) return showRowsByOwnershipAndClearTicks(store, list);
            model->setTempList(store, store.read(*list.full));
        });
    };
    source.apply = [onList, &store] {
        onList([&](const auto& list) {
            auto model = list.model();
            if (!model) return;
            model->setTempList(store, rowsOfTypes(store.read(*list.full), store.read(*list.types.ticked)));
            model->setDocumentTypeTempList(store, store.read(*list.types.all));
        });
    };
    return source;
}

}  // namespace tw::kit
