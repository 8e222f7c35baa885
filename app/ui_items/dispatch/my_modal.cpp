#include "ui_items/dispatch/my_modal.h"

#include "l10n/app_localizations.h"
#include "toolkit/accessibility.h"
#include "toolkit/popup.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/document_type_sheet.h"
#include "ui_items/sheets/list_filter_sheet.h"

#include <QVBoxLayout>

namespace tw::kit {

double sheetHeightFraction(const MyModalFields& fields, state::Store& store) {
    switch (fields.sheetNumber) {
    case Sheet::ListFilter: {
        const bool short3or4 = fields.screenNumber == 3 ||
                               (fields.screenNumber == 4 && store.read(cells::holderType) == QLatin1String("PESS"));
        return short3or4 ? 0.6 : 0.8;
    }
    case Sheet::ImportFilter:
    case Sheet::SynchronisationFilter:
    case Sheet::RequestFilter: return 0.8;
    case Sheet::Crew:
    case Sheet::DocumentOptions: return 0.87;
    default: {
        const auto& heights = featureServices().sheetHeights;
        const auto found = heights.find(fields.sheetNumber);
        return found != heights.end() ? found->second : 0.94;
    }
    }
}

bool sheetClosesOnTapOutside(Sheet sheet) { return sheet >= Sheet::DocumentTypes && sheet <= Sheet::RequestFilter; }

bool sheetClosesOnBack(Sheet sheet) {
    return sheetClosesOnTapOutside(sheet) || sheet == Sheet::DocumentOptions || sheet == Sheet::ShipPicker;
}

MyModal::MyModal(MyModalFields fields, state::Store& store, QWidget* context, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    content_ = build(context, store);
    if (content_) column->addWidget(content_);
    // The kit's own sheets keep everything they show in cells, so a new one in the new language
    // shows the same choices.
    if (fields_.sheetNumber == Sheet::DocumentTypes || fields_.sheetNumber == Sheet::ListFilter)
        connect(&LanguageState::instance(), &LanguageState::changed, this, [this, &store] { rebuild(store); });
}

void MyModal::rebuild(state::Store& store) {
    QWidget* old = content_;
    content_ = build(nullptr, store);
    delete layout()->replaceWidget(old, content_);  // the old item is ours to free
    // The type sheet's query lives only in its field.
    auto* oldTypes = qobject_cast<ChecklistSheet*>(old);
    auto* newTypes = qobject_cast<ChecklistSheet*>(content_);
    if (oldTypes && newTypes) newTypes->searchField()->setText(oldTypes->searchField()->text());
    const bool hadFocus = old->isAncestorOf(window()->focusWidget());
    old->hide();
    old->deleteLater();
    const QList<QWidget*> stops = ui::tabStopsIn(content_);
    if (hadFocus && !stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
}

QWidget* MyModal::build(QWidget* context, state::Store& store) {
    switch (fields_.sheetNumber) {
    case Sheet::DocumentTypes: return new ChecklistSheet(documentTypes(fields_.screenNumber, store), this);
    case Sheet::ListFilter: return new ListFilterSheet(fields_, store, this);
    default: {
        const auto& sheets = featureServices().sheets;
        const auto found = sheets.find(fields_.sheetNumber);
        return found != sheets.end() && found->second ? found->second(fields_, context, store) : nullptr;
    }
    }
}

ui::Popup* openSheet(QWidget* context, state::Store& store, Sheet sheet, int screenNumber) {
    MyModalFields fields{sheet, screenNumber, sheetCells(sheet, screenNumber)};
    const double fraction = sheetHeightFraction(fields, store);
    auto* modal = new MyModal(std::move(fields), store, context);
    return ui::showSheet(context, modal,
                         {.heightFraction = fraction,
                          .dismissible = sheetClosesOnTapOutside(sheet),
                          .closesOnBack = sheetClosesOnBack(sheet)});
}

}  // namespace tw::kit
