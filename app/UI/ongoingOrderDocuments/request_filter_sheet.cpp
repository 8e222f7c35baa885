#include "UI/ongoingOrderDocuments/request_filter_sheet.h"

#include "l10n/documents_texts.h"
#include "l10n/requests_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/form/pickers.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/checklist_sheet.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tw::requests {

namespace {

const bool registered = [] {
    kit::featureServices().sheets[kit::Sheet::RequestFilter] = [](const kit::MyModalFields&, QWidget*,
                                                                  state::Store& store) -> QWidget* {
        return new RequestFilterSheet(store);
    };
    return true;
}();

// The cells of a picker.
struct PickerCells {
    l10n::TextPair title;
    const state::Cell<state::TextList>& all;
    const state::Cell<state::TextList>& shown;
    const state::Cell<bool>& searchBool;
    const state::Cell<bool>& buttonBool;
};

const PickerCells& pickerCells(RequestPickerKind kind) {
    static const PickerCells category{
        l10n::requests::kOrderCategory, cells::listOrderCategories, cells::tempListOrderCategories,
        cells::searchBoolCategoriesFilterOnGoingOrderInquiry, cells::buttonBoolCategoriesFilterOnGoingOrderInquiry};
    static const PickerCells type{l10n::requests::kOrderType, cells::listOrderTypesFilterOnGoingOrderInquiry,
                                  cells::tempListOrderTypesFilterOnGoingOrderInquiry,
                                  cells::searchBoolOrderTypesFilterOnGoingOrderInquiry,
                                  cells::buttonBoolOrderTypesFilterOnGoingOrderInquiry};
    static const PickerCells states{l10n::requests::kOrderStates, cells::listStatesFilterOnGoingOrderInquiry,
                                    cells::tempListStatesFilterOnGoingOrderInquiry,
                                    cells::searchBoolStatesFilterOnGoingOrderInquiry,
                                    cells::buttonBoolStatesFilterOnGoingOrderInquiry};
    switch (kind) {
    case RequestPickerKind::Category: return category;
    case RequestPickerKind::Type: return type;
    default: return states;
    }
}

void clearChoices(state::Store& store, RequestPickerKind kind) {
    OnGoingOrderDocumentsImp model;
    switch (kind) {
    case RequestPickerKind::Category: return model.clearAllItemsCheckedFlagCategoriesFilter(store);
    case RequestPickerKind::Type: return model.clearAllItemsCheckedFlagOrderTypesFilter(store);
    default: return model.clearAllItemsCheckedFlagStatesFilter(store);
    }
}

void setSearchBool(state::Store& store, RequestPickerKind kind, bool value) {
    OnGoingOrderDocumentsImp model;
    switch (kind) {
    case RequestPickerKind::Category: return model.setSearchBoolCategoriesFilterValue(store, value);
    case RequestPickerKind::Type: return model.setSearchBoolOrderTypesFilterValue(store, value);
    default: return model.setSearchBoolStatesFilterValue(store, value);
    }
}

void setShown(state::Store& store, RequestPickerKind kind, state::TextList shown) {
    OnGoingOrderDocumentsImp model;
    switch (kind) {
    case RequestPickerKind::Category: return model.setCategoriesTempList(store, std::move(shown));
    case RequestPickerKind::Type: return model.setOrderTypeTempList(store, std::move(shown));
    default: return model.setStatesTempList(store, std::move(shown));
    }
}

// The start of the picked day, so that every request of that day passes.
void setPickedDate(state::Store& store, const QDate& day) {
    OnGoingOrderDocumentsImp().setFilterDate(store, QDateTime(day, QTime(0, 0)));
}

}  // namespace

// ---- the pickers ----

kit::ChecklistSource requestPicker(RequestPickerKind kind, state::Store& store) {
    const PickerCells& picker = pickerCells(kind);
    kit::ChecklistSource source{
        .title = picker.title, .hint = picker.title, .foot = {.topBorder = false}, .closeOnClean = false};
    source.readSearching = [&picker, &store] { return store.read(picker.searchBool); };
    source.footShown = [&picker, &store] { return store.read(picker.buttonBool); };
    source.addRows = [&picker, kind, &store](QBoxLayout* rows) {
        const auto shown = store.read(picker.shown);
        const QString chosenCategory = store.read(cells::selectedOrderCategory);
        const auto ticked =
            store.read(kind == RequestPickerKind::Type ? cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry
                                                       : cells::listItemsCheckedStatesFilterOnGoingOrderInquiry);
        for (int i = 0; i < int(shown->size()); ++i) {
            const QString& text = shown->at(size_t(i));
            kit::DocumentTypeWidgetFields fields{.position = i, .screenNumber = kit::RequestsList, .title = text};
            if (kind == RequestPickerKind::Category) {
                fields.layout = kit::CategoryRadioRow;
                fields.radioValue = i;
                fields.radioGroupValue = text == chosenCategory ? i : -1;
            } else {
                fields.layout = kit::TypeCheckRow;
                fields.isChecked = kit::holds(ticked, text);
                fields.listKind = kind == RequestPickerKind::Type ? 0 : 1;
            }
            rows->addWidget(new kit::DocumentTypeWidget(fields, store));
        }
    };
    source.watch = [&picker, kind, &store](QObject* receiver, std::function<void()> draw) {
        // One draw after each operation, however many of the cells it wrote.
        auto* update = new state::CoalescedUpdate(receiver, std::move(draw));
        auto redraw = [update] { update->request(); };
        store.watch(picker.searchBool, receiver, redraw);
        store.watch(picker.shown, receiver, redraw);
        switch (kind) {
        case RequestPickerKind::Category:
            store.watch(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry, receiver, redraw);
            store.watch(cells::selectedOrderCategory, receiver, redraw);
            break;
        case RequestPickerKind::Type:
            store.watch(cells::refreshFlagDocumentTypesFilterOnGoingOrderInquiry, receiver, redraw);
            break;
        case RequestPickerKind::State:
            store.watch(cells::refreshFlagStatesFilterOnGoingOrderInquiry, receiver, redraw);
            break;
        }
        QObject::connect(&LanguageState::instance(), &LanguageState::changed, receiver, redraw);
    };
    source.setSearching = [kind, &store](bool searching) { setSearchBool(store, kind, searching); };
    source.showAll = [&picker, kind, &store] { setShown(store, kind, store.read(picker.all)); };
    source.search = [&picker, kind, &store](const QString& query) {
        const auto all = store.read(picker.all);
        const auto matches = kit::matchingTypes(all, query);
        setShown(store, kind, query.isEmpty() ? all : matches);
        if (kind != RequestPickerKind::Category) kit::printSuggestions(matches);
    };
    source.back = [kind, &store] {
        clearChoices(store, kind);
        setSearchBool(store, kind, false);
    };
    source.clean = [kind, &store] { clearChoices(store, kind); };
    // The choices are in the cells the moment they are made; Apply only closes the picker.
    source.apply = [] {};
    return source;
}

// ---- sheet 4 ----

RequestFilterSheet::RequestFilterSheet(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    style::fillBackground(this, style::modalBackgroundColor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(12));
    column->addStretch(1);
    column->addLayout(kit::cleanAndApplyButtons([this] { clean(); }, [this] { apply(); }));

    auto request = [this] { update_->request(); };
    for (const auto* cell : {&cells::selectedOrderCategory, &cells::selectedOrderType, &cells::selectedOrderState})
        store_.watch(*cell, this, request);
    store_.watch(cells::pickedDateFilterModalOnGoingOrderInquiry, this, request);
    connect(&LanguageState::instance(), &LanguageState::changed, this, request);
    redraw();
}

void RequestFilterSheet::redraw() {
    const QString category = store_.read(cells::selectedOrderCategory);
    const QString types = store_.read(cells::selectedOrderType);
    const QString states = store_.read(cells::selectedOrderState);
    const auto& day = store_.read(cells::pickedDateFilterModalOnGoingOrderInquiry);

    auto* fresh = new QWidget;
    auto* column = new QVBoxLayout(fresh);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(12));
    // A read-only field that shows its value as its hint; its button, named by the field's
    // label, is what the keyboard and assistive technology press.
    auto field = [&](const l10n::TextPair& label, const QString& value, const QString& none, bool enabled,
                     std::function<void()> onTap) {
        auto* built = new kit::MyTextFormField({.variant = kit::ReadOnlyField,
                                                .labelText = kit::text(label),
                                                .hintText = value.isEmpty() ? none : value,
                                                .hintColor = value.isEmpty() ? style::neutral5 : style::neutral2,
                                                .enabled = enabled,
                                                .onTap = std::move(onTap)},
                                               store_, fresh);
        built->trailingButton()->setAccessibleName(kit::text(label));
        built->trailingButton()->setAccessibleDescription(value.isEmpty() ? none : value);
        column->addWidget(built);
        return built;
    };
    category_ = field(l10n::requests::kCategory, category, kit::text(l10n::requests::kSelectCategory), true,
                      [this] { openPicker(RequestPickerKind::Category); });
    type_ = field(l10n::documents::kType, types, kit::text(l10n::requests::kSelectType), !category.isEmpty(),
                  [this] { openPicker(RequestPickerKind::Type); });
    state_ = field(l10n::kit::kStatus, states, kit::text(l10n::requests::kSelectState), true,
                   [this] { openPicker(RequestPickerKind::State); });
    date_ = field(l10n::kit::kIssuedAfter, day ? MyConvert::formatDateSlash(day) : QString(),
                  QStringLiteral("dd/mm/yyyy"), true, [this] { openDatePicker(); });
    date_->trailingButton()->setSymbol(kit::Icon::Calendar);
    date_->trailingButton()->setAccessibleName(kit::text(l10n::kit::kIssuedAfter));

    // The fields drawn before go once the event that changed the cells has returned; the focus
    // stays on the same field.
    int focused = -1;
    if (fields_) {
        const auto before = fields_->findChildren<kit::MyTextFormField*>();
        for (int i = 0; i < before.size(); ++i)
            if (before[i]->isAncestorOf(focusWidget())) focused = i;
        delete layout()->replaceWidget(fields_, fresh);
        fields_->hide();
        fields_->deleteLater();
    } else {
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, fresh);
    }
    fields_ = fresh;
    const kit::MyTextFormField* const drawn[] = {category_, type_, state_, date_};
    if (focused >= 0 && drawn[focused]->trailingButton()->isEnabled())
        drawn[focused]->trailingButton()->setFocus(Qt::OtherFocusReason);
}

void RequestFilterSheet::openPicker(RequestPickerKind kind) {
    ui::showSheet(this, new kit::ChecklistSheet(requestPicker(kind, store_)),
                  {.heightFraction = 0.94, .dismissible = false, .closesOnBack = false});
}

void RequestFilterSheet::openDatePicker() {
    const auto& chosen = store_.read(cells::pickedDateFilterModalOnGoingOrderInquiry);
    const kit::DatePickerRange range{chosen ? chosen->date() : QDate::currentDate(), QDate(1900, 1, 1),
                                     QDate(2100, 1, 1)};
    // The sheet may be gone when the picker confirms; the store outlives both.
    kit::openDatePicker(this, range, [&store = store_](QDate day) { setPickedDate(store, day); });
}

void RequestFilterSheet::pickDate(const QDate& day) { setPickedDate(store_, day); }

void RequestFilterSheet::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void RequestFilterSheet::clean() {
    OnGoingOrderDocumentsImp().cleanFilter(store_);
    close();
}

void RequestFilterSheet::apply() {
    if (OnGoingOrderDocumentsImp().applyFilter(store_)) close();
}

}  // namespace tw::requests
