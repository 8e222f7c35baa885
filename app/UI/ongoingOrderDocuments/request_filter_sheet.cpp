#include "UI/ongoingOrderDocuments/request_filter_sheet.h"

#include "l10n/documents_texts.h"
#include "l10n/requests_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/form/pickers.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/feature_services.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::requests {

namespace {

const bool registered = [] {
    kit::featureServices().sheets[4] = [](const kit::MyModalFields&, QWidget*, state::Store& store) -> QWidget* {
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
    static const PickerCells category{l10n::requests::kOrderCategory, cells::listOrderCategories,
                                      cells::tempListOrderCategories, cells::searchBoolCategoriesFilterOnGoingOrderInquiry,
                                      cells::buttonBoolCategoriesFilterOnGoingOrderInquiry};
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

QString joined(const state::TextList& texts) {
    return QLatin1Char('[') + QStringList(texts->begin(), texts->end()).join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The start of the picked day, so that every request of that day passes.
void setPickedDate(state::Store& store, const QDate& day) {
    OnGoingOrderDocumentsImp().setFilterDate(store, QDateTime(day, QTime(0, 0)));
}

void dismiss(QWidget* content) {
    if (auto* popup = ui::Popup::of(content)) popup->dismiss();
}

void fillBackground(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, style::modalBackgroundColor);
    widget->setPalette(colours);
}

// Clean and Apply side by side, in capitals.
QHBoxLayout* cleanAndApply(int cleanVariant, std::function<void()> onClean, std::function<void()> onApply) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kit::px(12));
    auto* cleanButton = new kit::MyButton(
        {.variant = cleanVariant, .text = kit::text(l10n::kit::kClean).toUpper(), .onPressed = std::move(onClean)});
    auto* applyButton =
        new kit::MyButton({.variant = 0, .text = kit::text(l10n::kit::kApply).toUpper(), .onPressed = std::move(onApply)});
    for (auto* button : {cleanButton, applyButton}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    return buttons;
}

}  // namespace

// ---- the pickers ----

RequestPicker::RequestPicker(RequestPickerKind kind, state::Store& store, QWidget* parent)
    : QWidget(parent), kind_(kind), store_(store), update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    fillBackground(this);
    const PickerCells& picker = pickerCells(kind_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::px(8), 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kit::px(8), 0, kit::px(8), kit::px(8));
    auto* backArrow = new kit::IconButton({.icon = kit::Icon::ArrowBack, .colour = style::neutral2});
    connect(backArrow, &QAbstractButton::clicked, this, &RequestPicker::back);
    title_ = new kit::MyLabel({.color = style::neutral2, .fontSize = 18, .fontFamily = kit::kSemiBold});
    searchField_ = new QLineEdit;
    searchField_->setFrame(false);
    searchField_->setFont(kit::face(kit::kMedium, 16));
    connect(searchField_, &QLineEdit::textEdited, this, &RequestPicker::search);
    searchToggle_ = new kit::IconButton({.icon = kit::Icon::Search, .colour = style::neutral2});
    connect(searchToggle_, &QAbstractButton::clicked, this,
            [this] { store_.read(pickerCells(kind_).searchBool) ? closeSearch() : openSearch(); });
    header->addWidget(backArrow);
    header->addWidget(title_, 1);
    header->addWidget(searchField_, 1);
    header->addWidget(searchToggle_);
    column->addLayout(header);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);

    footer_ = new QWidget;
    footer_->setAutoFillBackground(true);
    QPalette white = footer_->palette();
    white.setColor(QPalette::Window, style::secondaryWhite);
    footer_->setPalette(white);
    auto* footerLayout = cleanAndApply(10, [this] { clean(); }, [this] { apply(); });
    footerLayout->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    footer_->setLayout(footerLayout);
    column->addWidget(footer_);

    auto request = [this] { update_->request(); };
    store_.watch(picker.searchBool, this, request);
    store_.watch(picker.shown, this, request);
    switch (kind_) {
    case RequestPickerKind::Category:
        store_.watch(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry, this, request);
        store_.watch(cells::selectedOrderCategory, this, request);
        break;
    case RequestPickerKind::Type: store_.watch(cells::refreshFlagDocumentTypesFilterOnGoingOrderInquiry, this, request); break;
    case RequestPickerKind::State: store_.watch(cells::refreshFlagStatesFilterOnGoingOrderInquiry, this, request); break;
    }
    connect(&LanguageState::instance(), &LanguageState::changed, this, request);
    redraw();
}

void RequestPicker::redraw() {
    const PickerCells& picker = pickerCells(kind_);
    const bool searching = store_.read(picker.searchBool);
    const QString title = kit::text(picker.title);
    title_->setText(title);
    title_->setVisible(!searching);
    searchField_->setPlaceholderText(title);
    searchField_->setAccessibleName(title);
    searchField_->setVisible(searching);
    searchToggle_->setSymbol(searching ? kit::Icon::Close : kit::Icon::Search);
    footer_->setVisible(store_.read(picker.buttonBool));

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto shown = store_.read(picker.shown);
    const QString chosenCategory = store_.read(cells::selectedOrderCategory);
    const auto ticked = store_.read(kind_ == RequestPickerKind::Type ? cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry
                                                                     : cells::listItemsCheckedStatesFilterOnGoingOrderInquiry);
    for (int i = 0; i < int(shown->size()); ++i) {
        const QString& text = shown->at(size_t(i));
        kit::DocumentTypeWidgetFields fields{.position = i, .screenNumber = 5, .title = text};
        if (kind_ == RequestPickerKind::Category) {
            fields.layout = 2;
            fields.radioValue = i;
            fields.radioGroupValue = text == chosenCategory ? i : -1;
        } else {
            fields.layout = 1;
            fields.isChecked = kit::holds(ticked, text);
            fields.listKind = kind_ == RequestPickerKind::Type ? 0 : 1;
        }
        rows->addWidget(new kit::DocumentTypeWidget(fields, store_));
    }
    rows->addStretch(1);
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    scroll_->setWidget(content);
    rows_ = content;
}

void RequestPicker::close() { dismiss(this); }

void RequestPicker::back() {
    const RequestPickerKind kind = kind_;
    state::Store& store = store_;
    close();
    clearChoices(store, kind);
    setSearchBool(store, kind, false);
}

void RequestPicker::openSearch() {
    setSearchBool(store_, kind_, true);
    searchField_->setVisible(true);
    searchField_->setFocus();
}

void RequestPicker::closeSearch() {
    searchField_->clear();
    setSearchBool(store_, kind_, false);
    setShown(store_, kind_, store_.read(pickerCells(kind_).all));
}

void RequestPicker::search(const QString& query) {
    const auto all = store_.read(pickerCells(kind_).all);
    const auto matches = kit::matchingTypes(all, query);
    setShown(store_, kind_, query.isEmpty() ? all : matches);
    if (kind_ != RequestPickerKind::Category) console::printLine(QStringLiteral("Sugestoes: ") + joined(matches));
}

void RequestPicker::clean() { clearChoices(store_, kind_); }

void RequestPicker::apply() { close(); }

// ---- sheet 4 ----

RequestFilterSheet::RequestFilterSheet(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    fillBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(12));
    column->addStretch(1);
    column->addLayout(cleanAndApply(9, [this] { clean(); }, [this] { apply(); }));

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
        auto* built = new kit::MyTextFormField({.variant = 6,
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
    date_ = field(l10n::kit::kIssuedAfter, day ? MyConvert::formatDateSlash(day) : QString(), QStringLiteral("dd/mm/yyyy"),
                  true, [this] { openDatePicker(); });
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
    ui::showSheet(this, new RequestPicker(kind, store_), {.heightFraction = 0.94, .dismissible = false, .closesOnBack = false});
}

void RequestFilterSheet::openDatePicker() {
    const auto& chosen = store_.read(cells::pickedDateFilterModalOnGoingOrderInquiry);
    const kit::DatePickerRange range{chosen ? chosen->date() : QDate::currentDate(), QDate(1900, 1, 1), QDate(2100, 1, 1)};
    // The sheet may be gone when the picker confirms; the store outlives both.
    kit::openDatePicker(this, range, [&store = store_](QDate day) { setPickedDate(store, day); });
}

void RequestFilterSheet::pickDate(const QDate& day) { setPickedDate(store_, day); }

void RequestFilterSheet::close() { dismiss(this); }

void RequestFilterSheet::clean() {
    OnGoingOrderDocumentsImp().cleanFilter(store_);
    close();
}

void RequestFilterSheet::apply() {
    if (OnGoingOrderDocumentsImp().applyFilter(store_)) close();
}

}  // namespace tw::requests
