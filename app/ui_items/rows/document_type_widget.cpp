/*
 * Builds the choice rows of filter and selection sheets: a check box or radio button beside one or
 * two lines of text. build picks the control and the text layout from the drawn layout.
 * connectChange wires the control so each toggle reaches changeTypeRow, which dispatches by layout
 * to one changeLayout function. Each of these finds the item at the row's position in a store cell
 * or the given persons, then changes the ticked or chosen state through the choiceRowServices
 * callbacks or a document-list model. The control is then set back to its drawn state; the sheet
 * redraws from the cells.
 */
#include "ui_items/rows/document_type_widget.h"

#include "model/general_documents_object.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/services/choice_row_services.h"
#include "utils/console.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tw::kit {

namespace {

QString describeTexts(const state::TextList& texts) {
    // An empty list prints as "[]".
    return QLatin1Char('[') + QStringList(texts->begin(), texts->end()).join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString describePersons(const state::RowList<PersonObject>& persons) {
    QStringList names;
    for (const auto& person : *persons) names << person->name;
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

template <typename T>
std::optional<T> itemAt(const state::SharedList<T>& list, int position) {
    // A null list, a negative position or one past the end gives nullopt, so callers do nothing.
    if (!list || position < 0 || position >= int(list->size())) return std::nullopt;
    return list->at(position);
}

// Adds the item to its ticked list, or removes it when already there, then prints the list.
template <typename T, typename Operation, typename Describe>
void toggleTicked(state::Store& store, const std::optional<T>& item, const state::Cell<state::SharedList<T>>& ticked,
                  const TickOperations<Operation>& operations, Describe describe) {
    // A missing item, or an unset add or remove callback, leaves the cells untouched and prints
    // nothing.
    if (!item) return;
    // An item already in the ticked list takes the remove operation, any other item takes add, so
    // each call flips it.
    const Operation& operation = holds(store.read(ticked), *item) ? operations.remove : operations.add;
    if (!operation) return;
    operation(store, *item);
    console::printLine(QStringLiteral("List : ") + describe(store.read(ticked)));
}

void changeDocumentType(state::Store& store, const DocumentTypeWidgetFields& f) {
    // The screen number picks the document list. The type at position among its shown types is
    // then added to or removed from that list's type filter.
    withDocumentList(f.screenNumber, [&](const auto& list) {
        const auto type = itemAt(store.read(*list.types.shown), f.position);
        auto model = list.model();
        if (!type || !model) return;
        if (holds(store.read(*list.types.ticked), *type)) model->deleteItemCheckedFlagDocumentTypesFilter(store, *type);
        else model->addItemCheckedFlagDocumentTypesFilter(store, *type);
        console::printLine(QStringLiteral("List : ") + describeTexts(store.read(*list.types.ticked)));
    });
}

void changeLayout1(state::Store& store, const DocumentTypeWidgetFields& f) {
    // Only the requests list has its own type filters; every other screen filters by document
    // type.
    if (f.screenNumber != RequestsList) return changeDocumentType(store, f);
    auto& services = choiceRowServices();
    // A non-zero listKind toggles request states; zero toggles order types.
    if (f.listKind != 0)
        toggleTicked(store, itemAt(store.read(cells::tempListStatesFilterOnGoingOrderInquiry), f.position),
                     cells::listItemsCheckedStatesFilterOnGoingOrderInquiry, services.requestStates, describeTexts);
    else
        toggleTicked(store, itemAt(store.read(cells::tempListOrderTypesFilterOnGoingOrderInquiry), f.position),
                     cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry, services.requestTypes, describeTexts);
}

void changeLayout2(state::Store& store, const DocumentTypeWidgetFields& f) {
    const auto& choose = choiceRowServices().setItemCheckedFlagCategoriesFilter;
    const auto category = itemAt(store.read(cells::tempListOrderCategories), f.position);
    // A category is chosen, not toggled: the callback gets the category and its position. Other
    // screens, a missing category or an unset callback change nothing.
    if (f.screenNumber != RequestsList || !category || !choose) return;
    choose(store, *category, f.position);
    console::printLine(QStringLiteral("List : ") + store.read(cells::selectedOrderCategory));
}

void changeLayout3(state::Store& store, const DocumentTypeWidgetFields& f) {
    // Seafarer rows act only on the crew member documents list.
    if (f.screenNumber != CrewMemberDocumentsList) return;
    toggleTicked(store, itemAt(store.read(cells::tempListMaritimeCrewDocumentsAddCrewModal), f.position),
                 cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal, choiceRowServices().crewSeafarers,
                 describePersons);
}

void changeLayout4(state::Store& store, const DocumentTypeWidgetFields& f) {
    auto& services = choiceRowServices();
    // shareSheetKind picks the sheet. Kinds 0 and 2 take persons from the fields; kind 1 takes
    // them from a store cell. Any other kind is ignored.
    switch (f.shareSheetKind) {
    case 0:
        return toggleTicked(store, itemAt(f.persons, f.position), cells::listItemsCheckedDocumentsShareModal,
                            services.shareRecipients, describePersons);
    case 1:
        return toggleTicked(store, itemAt(store.read(cells::tempListDocumentsCancelShareModal), f.position),
                            cells::listItemsCheckedCancelDocumentsShareModal, services.cancelShareRecipients,
                            describePersons);
    case 2:
        return toggleTicked(store, itemAt(f.persons, f.position),
                            cells::listItemsCheckedCancelSeveralDocumentsShareModal,
                            services.cancelSeveralShareRecipients, describePersons);
    default: return;
    }
}

void changeLayout5(state::Store& store, const DocumentTypeWidgetFields& f) {
    const auto& choose = choiceRowServices().setItemCheckedBrokenBoxShipLicenseNumberModal;
    // The selected tab picks the ship list: zero gives my ships, any other value the other ships.
    const auto& ships = store.read(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal) != 0
                            ? store.read(cells::listOtherShipsBrokenBoxShipLicenseNumberModal)
                            : store.read(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal);
    const auto ship = itemAt(ships, f.position);
    // The ship's docMatriculaNavio and position are passed to the callback. Unlike the other
    // layouts, nothing is printed.
    if (ship && choose) choose(store, (*ship)->docMatriculaNavio, f.position);
}

MyLabel* rowText(const QString& text, const QString& family) {
    auto* label = new MyLabel({.text = text, .color = style::neutral2, .fontSize = 14, .fontFamily = family});
    // The accessible name is the shown text.
    label->setAccessibleName(text);
    return label;
}

// The control's own idea of its state is never kept: a change goes to the cells, and the sheet
// rebuilds the row from them. A change that the cells ignore leaves the control as drawn. Taps,
// keys and assistive technology's "Toggle" (which does not click) all toggle the control.
void connectChange(QAbstractButton* control, state::Store& store, DocumentTypeWidgetFields fields) {
    // The drawn state is captured once, when the connection is made.
    const bool drawn = control->isChecked();
    QObject::connect(control, &QAbstractButton::toggled, control, [control, &store, fields, drawn](bool checked) {
        // The setChecked below emits toggled again with the drawn value; this return stops that
        // from running a second change.
        if (checked == drawn) return;  // the control set back as drawn
        // changeTypeRow may lead the sheet to rebuild its rows and delete this control. In that
        // case the QPointer is null and setChecked is skipped.
        QPointer<QAbstractButton> alive(control);
        changeTypeRow(store, fields);
        if (alive) alive->setChecked(drawn);
    });
}

QAbstractButton* checkBox(bool checked, const QString& title) {
    auto* box = new QCheckBox;
    box->setChecked(checked);
    box->setAccessibleName(title);
    return box;
}

QAbstractButton* radio(int radioValue, int radioGroupValue, const QString& title) {
    auto* button = new QRadioButton;
    // Without auto-exclusivity, clicking a checked radio unchecks it and still emits toggled.
    // Which radio is checked comes from radioValue matching radioGroupValue, not from a Qt button
    // group.
    button->setAutoExclusive(false);
    button->setChecked(radioValue == radioGroupValue);
    button->setAccessibleName(title);
    return button;
}

// Divider, texts at the left and control at the right; the ship row has its divider below.
QWidget* tile(QWidget* texts, QAbstractButton* control, bool dividerBelow, const char* name) {
    auto* row = new QWidget;
    row->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(px(16), px(10), px(16), px(10));
    // A stretch of 1 on the texts pushes the control to the right edge.
    line->addWidget(texts, 1);
    line->addWidget(control, 0, Qt::AlignVCenter);
    if (!dividerBelow) column->addWidget(new MyTileDivider);
    column->addLayout(line);
    if (dividerBelow) column->addWidget(new MyTileDivider);
    return row;
}

QWidget* twoLines(const QString& title, const QString& subtitle, const QString& subtitleFace) {
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(2));
    column->addWidget(rowText(title, kSemiBold));
    column->addWidget(rowText(subtitle, subtitleFace));
    return texts;
}

}  // namespace

int drawnTypeRowLayout(int layout) {
    // Any number outside TypeCheckRow..PersonCheckRow is drawn as ShipRadioRow, which is also
    // changeTypeRow's default branch.
    return layout >= TypeCheckRow && layout <= PersonCheckRow ? layout : ShipRadioRow;
}

void changeTypeRow(state::Store& store, const DocumentTypeWidgetFields& fields) {
    switch (drawnTypeRowLayout(fields.layout)) {
    case TypeCheckRow: return changeLayout1(store, fields);
    case CategoryRadioRow: return changeLayout2(store, fields);
    case SeafarerCheckRow: return changeLayout3(store, fields);
    case PersonCheckRow: return changeLayout4(store, fields);
    default: return changeLayout5(store, fields);
    }
}

// A shortcut for person rows that fills only the fields those rows read.
QWidget* listTileType4(state::Store& store, int position, const QString& title, const QString& subtitle, bool isChecked,
                       int shareSheetKind, const state::RowList<PersonObject>& persons) {
    return DocumentTypeWidget::build({.position = position,
                                      .layout = PersonCheckRow,
                                      .title = title,
                                      .subtitle = subtitle,
                                      .isChecked = isChecked,
                                      .shareSheetKind = shareSheetKind,
                                      .persons = persons},
                                     store);
}

QWidget* DocumentTypeWidget::build(const DocumentTypeWidgetFields& f, state::Store& store) {
    const int layout = drawnTypeRowLayout(f.layout);
    const bool radioRow = layout == CategoryRadioRow || layout == ShipRadioRow;
    // A person without a name is named by the NIF, drawn as a title.
    const bool unnamedPerson = layout == PersonCheckRow && f.title.isEmpty();
    // The same name labels the control for assistive technology.
    const QString name = unnamedPerson ? f.subtitle : f.title;
    QAbstractButton* control = radioRow ? radio(f.radioValue, f.radioGroupValue, name) : checkBox(f.isChecked, name);
    connectChange(control, store, f);
    // Type and category rows show one line; seafarer, person and ship rows show two. An unnamed
    // person's subtitle is drawn in the semibold face.
    QWidget* texts = layout == TypeCheckRow || layout == CategoryRadioRow
                         ? rowText(f.title, kMedium)
                         : twoLines(f.title, f.subtitle, unnamedPerson ? kSemiBold : kMedium);
    const QByteArray objectName = "listTileType" + QByteArray::number(layout);
    // The object name carries the drawn layout's number. Only the ship row has its divider below.
    return tile(texts, control, layout == ShipRadioRow, objectName.constData());
}

DocumentTypeWidget::DocumentTypeWidget(DocumentTypeWidgetFields fields, state::Store& store, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // fields_ keeps a copy of the fields; the built row fills this widget with no margins.
    column->addWidget(build(fields_, store));
}

// A recursive child search returns the first button it finds in the built row.
QAbstractButton* DocumentTypeWidget::control() const { return findChild<QAbstractButton*>(); }

}  // namespace tw::kit
