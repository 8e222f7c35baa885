#include "ui_items/dispatch/my_modal.h"

#include "UI/authExpired/auth_token_expired_sheet.h"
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
    case 1: {
        const bool short3or4 = fields.screenNumber == 3 ||
                               (fields.screenNumber == 4 && store.read(cells::holderType) == QLatin1String("PESS"));
        return short3or4 ? 0.6 : 0.8;
    }
    case 2:
    case 3:
    case 4: return 0.8;
    case 5:
    case 6: return 0.87;
    case 9: return AuthTokenExpiredSheet::kHeightFraction;
    default: return 0.94;
    }
}

bool sheetClosesOnTapOutside(int sheetNumber) { return sheetNumber >= 0 && sheetNumber <= 4; }

bool sheetClosesOnBack(int sheetNumber) {
    return sheetClosesOnTapOutside(sheetNumber) || sheetNumber == 6 || sheetNumber == 11;
}

MyModal::MyModal(MyModalFields fields, state::Store& store, QWidget* context, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    content_ = build(context, store);
    if (content_) column->addWidget(content_);
    // The kit's own sheets keep everything they show in cells, so a new one in the new language
    // shows the same choices.
    if (fields_.sheetNumber == 0 || fields_.sheetNumber == 1)
        connect(&LanguageState::instance(), &LanguageState::changed, this, [this, &store] { rebuild(store); });
}

void MyModal::rebuild(state::Store& store) {
    QWidget* old = content_;
    content_ = build(nullptr, store);
    delete layout()->replaceWidget(old, content_);  // the old item is ours to free
    // The type sheet's query lives only in its field.
    auto* oldTypes = qobject_cast<DocumentTypeSheet*>(old);
    auto* newTypes = qobject_cast<DocumentTypeSheet*>(content_);
    if (oldTypes && newTypes) newTypes->searchField()->setText(oldTypes->searchField()->text());
    const bool hadFocus = old->isAncestorOf(window()->focusWidget());
    old->hide();
    old->deleteLater();
    const QList<QWidget*> stops = ui::tabStopsIn(content_);
    if (hadFocus && !stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
}

QWidget* MyModal::build(QWidget* context, state::Store& store) {
    switch (fields_.sheetNumber) {
    case 0: return new DocumentTypeSheet(fields_, store, this);
    case 1: return new ListFilterSheet(fields_, store, this);
    case 9: return new AuthTokenExpiredSheet(this);
    default: {
        const auto& sheets = featureServices().sheets;
        const auto found = sheets.find(fields_.sheetNumber);
        return found != sheets.end() && found->second ? found->second(fields_, context, store) : nullptr;
    }
    }
}

ui::Popup* openSheet(QWidget* context, state::Store& store, int sheetNumber, int screenNumber) {
    MyModalFields fields{sheetNumber, screenNumber, sheetCells(sheetNumber, screenNumber)};
    const double fraction = sheetHeightFraction(fields, store);
    auto* sheet = new MyModal(std::move(fields), store, context);
    return ui::showSheet(context, sheet,
                         {.heightFraction = fraction, .dismissible = sheetClosesOnTapOutside(sheetNumber),
                          .closesOnBack = sheetClosesOnBack(sheetNumber)});
}

}  // namespace tw::kit
