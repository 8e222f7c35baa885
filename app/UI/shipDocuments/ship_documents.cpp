#include "UI/shipDocuments/ship_documents.h"

#include "UI/root/screen_registry.h"
#include "UI/shipDocuments/ship_documents_details.h"
#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/lists/row_list_body.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/shipDocuments/ship_documents_imp.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::documents {

ShipDocuments::ShipDocuments(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    kit::AppBarAssistantFields fields;
    fields.barNumber = 1;
    fields.onSearch = [this](const QString& text) { searchElement(text); };
    bar_ = new kit::AppBarAssistant(fields, store_, header_);
    headerLayout->addWidget(bar_);
    heading_ = new QLabel(header_);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(kit::face(kit::kSemiBold, 16));
    heading_->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    headerLayout->addWidget(heading_);
    auto* divider = new QFrame(header_);
    divider->setFrameShape(QFrame::HLine);
    headerLayout->addWidget(divider);
    layout->addWidget(header_);

    body_ = new kit::RowListBody(store_, this);
    layout->addWidget(body_, 1);

    followHeader();
    redrawBody();
    store.watch(cells::listShipDocuments, this, [this] {
        loadFailed_ = false;
        followHeader();
    });
    store.watch(cells::tempListShipDocuments, this, [this] { redrawBody(); });
    store.watch(cells::refreshFlagShipDocuments, this, [this] { redrawBody(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] {
        followHeader();
        redrawBody();
    });
    detached(load());
}

QCoro::Task<> ShipDocuments::load() {
    QPointer<ShipDocuments> self(this);
    state::Store& store = store_;
    bool failed = false;
    try {
        co_await ShipDocumentsImp().getShipDocumentsBD(store);
    } catch (...) {
        // The cells keep the ships of the last load that succeeded.
        failed = true;
        console::printLine(QStringLiteral("Error loading the ships list"));
    }
    if (!self) co_return;
    loading_ = false;
    loadFailed_ = failed;
    followHeader();
    redrawBody();
    Q_EMIT loaded();
}

void ShipDocuments::followHeader() {
    heading_->setText(kit::text(l10n::documents::kShips));
    header_->setVisible(!store_.read(cells::listShipDocuments)->empty());
}

void ShipDocuments::redrawBody() {
    using namespace l10n::documents;
    if (loading_) {
        body_->showLoading(kit::text(kLoading));
        return;
    }
    const auto shown = store_.read(cells::tempListShipDocuments);
    if (shown->empty()) {
        const bool none = store_.read(cells::listShipDocuments)->empty();
        // A failed read is never shown as a user without ships.
        body_->showMessage(kit::text(!none ? kNoMatches : loadFailed_ ? kLoadFailed : kNoShips));
        return;
    }
    std::vector<kit::DocumentItemFields> rows;
    rows.reserve(shown->size());
    for (int position = 0; position < int(shown->size()); ++position) {
        const GeneralDocumentsObject& ship = *shown->at(size_t(position));
        kit::DocumentItemFields fields;
        fields.position = position;
        fields.rowNumber = 5;
        fields.layout = 6;
        fields.secondText = ship.docMatriculaNavio.isEmpty() ? kit::text(kNoPlate) : ship.docMatriculaNavio;
        fields.firstText = ship.docActividadeNavio + QStringLiteral(" | ") + ship.docTipoNavio;
        fields.onTap = [this, position] { openShip(position); };
        rows.push_back(std::move(fields));
    }
    body_->showRows(rows);
}

void ShipDocuments::searchElement(const QString& text) {
    ShipDocumentsImp().setTempList(store_, kit::searchShips(store_.read(cells::listShipDocuments), text));
}

void ShipDocuments::openShip(int position) {
    const auto shown = store_.read(cells::tempListShipDocuments);
    if (position < 0 || position >= int(shown->size()) || !body_->isOnTop()) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerShipDocuments(store_);
    ShipDocumentsImp().saveShipPlate(store_, shown->at(size_t(position))->docMatriculaNavio);
    ui::Navigator::of(this)->push(new ShipDocumentsDetails(store_));
}

namespace {
const screens::Attachment attachShipDocuments{
    screens::kShipDocuments, [](state::Store& store) -> QWidget* { return new ShipDocuments(store); }};
}  // namespace

}  // namespace tw::documents
