#include "UI/maritimeDocuments/document_list_screen.h"

#include "UI/maritimeDocuments/document_details_card.h"
#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/lists/document_list_view.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/lists/my_header_list.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/documentLists/document_list_imp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::documents {

namespace {

kit::BrowsingBinding bindingOf(int screen) {
    kit::BrowsingBinding binding{};
    kit::withBrowsingList(screen, [&](const kit::BrowsingBinding& b) { binding = b; });
    return binding;
}

void raiseTabLayer(BottomNavModelImp& nav, state::Store& store, int screen) {
    switch (screen) {
    case kit::ShipDocumentsList: return nav.incrementappLayerShipDocuments(store);
    case kit::HolderDocumentsList: return nav.incrementappLayerOtherDocuments(store);
    case kit::CrewMemberDocumentsList: return nav.incrementappLayerCrewDocuments(store);
    default: return nav.incrementappLayerMaritimeDocuments(store);
    }
}

kit::DocumentRowFields rowFields(int screen, DocumentListScreen* owner) {
    return [screen, owner](const GeneralDocumentsObject& row, int position) {
        kit::DocumentItemFields fields;
        fields.rowNumber = screen;
        fields.layout = screen == kit::OwnDocumentsList ? kit::OwnDocumentRow : kit::DocumentRow;
        fields.updateState = row.docUpdateState;
        fields.secondText = row.docTipo;
        fields.firstText = screen == kit::ShipDocumentsList  ? row.docMatriculaNavio
                           : screen == kit::OwnDocumentsList ? QString()
                                                             : row.titNome;
        fields.sharedState = row.docSharedState();
        fields.statusFlag = row.docEstado == QLatin1String("VALIDO");
        fields.onTap = [owner, position] { owner->openDocument(position); };
        return fields;
    };
}

}  // namespace

DocumentListScreen::DocumentListScreen(kit::ListScreen screen, state::Store& store, QWidget* parent)
    : QWidget(parent), screen_(screen), store_(store) {
    const kit::BrowsingBinding list = bindingOf(screen);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);

    body_ = new QStackedWidget(this);
    progress_ = kit::centredText(body_);
    progress_->setText(kit::text(l10n::documents::kLoading));
    progress_->setAccessibleName(progress_->text());
    body_->addWidget(progress_);
    list_ =
        new kit::DocumentListView(store, {list.shown, list.ticked, list.refreshFlag}, rowFields(screen, this), body_);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->addWidget(list_);
    message_ = kit::centredText(body_);
    body_->addWidget(message_);
    layout->addWidget(body_, 1);

    bottomSlot_ = new QWidget(this);
    new QVBoxLayout(bottomSlot_);
    bottomSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bottomSlot_);

    rebuildHeader();
    redrawBody();
    followSelectionBar();

    // Redraws: the bar and heading follow the three-state value and the holder's type; the body
    // the rows; the bottom slot the tab bar's state.
    if (list.threeState) store.watch(*list.threeState, this, [this] { rebuildHeader(); });
    if (screen == kit::HolderDocumentsList) store.watch(cells::holderType, this, [this] { rebuildHeader(); });
    for (auto* cell : {list.full, list.shown})
        store.watch(*cell, this, [this] {
            rebuildHeader();
            redrawBody();
        });
    store.watch(*list.refreshFlag, this, [this] { redrawBody(); });
    store.watch(cells::isBottNavHidden, this, [this] { followSelectionBar(); });
    if (screen != kit::ShipDocumentsList) {
        auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
        store.watch(cells::isAbsorbingSync, this, absorb);
        absorb();
    }
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] {
        rebuildHeader();
        redrawBody();
    });
    detached(load());
}

QCoro::Task<> DocumentListScreen::load() {
    QPointer<DocumentListScreen> self(this);
    state::Store& store = store_;
    const kit::BrowsingBinding list = bindingOf(screen_);
    try {
        co_await DocumentListImp(screen_).loadDocuments(store);
        if (!self) co_return;
        loadFailed_ = false;
    } catch (...) {
        if (!self) co_return;
        // Never the rows of an earlier subject under this one's heading, nor its types in the checklist.
        store.set(*list.full, state::newList<std::shared_ptr<GeneralDocumentsObject>>());
        store.set(*list.shown, state::newList<std::shared_ptr<GeneralDocumentsObject>>());
        store.set(*list.types.all, state::newList<QString>());
        store.set(*list.types.shown, state::newList<QString>());
        if (const auto model = list.model()) model->clearAllItemsCheckedFlagDocumentTypesFilter(store);
        loadFailed_ = true;
        console::printLine(QStringLiteral("Error loading the document list of screen ") + QString::number(screen_));
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    loading_ = false;
    rebuildHeader();
    redrawBody();
    Q_EMIT loaded();
}

void DocumentListScreen::rebuildHeader() {
    const kit::BrowsingBinding list = bindingOf(screen_);
    const bool entity = store_.read(cells::holderType) == QLatin1String("ENTID");
    const int barNumber = screen_ == kit::OwnDocumentsList ? kit::TypesAndFilterBar
                          : screen_ == kit::HolderDocumentsList
                              ? (entity ? kit::TypesAndThreeStateBar : kit::TypesAndFilterBar)
                              : kit::TypesAndThreeStateBar;
    if (!bar_ || bar_->fields().barNumber != barNumber) {
        delete bar_;
        kit::AppBarAssistantFields fields;
        fields.barNumber = barNumber;
        fields.screenNumber = screen_;
        if (screen_ != kit::OwnDocumentsList) {
            fields.filterButtonCell = list.threeState;
            fields.onFilterButton = [this] { changeDocumentButtonFilterIcon(); };
        }
        bar_ = new kit::AppBarAssistant(fields, store_, header_);
        static_cast<QVBoxLayout*>(header_->layout())->insertWidget(0, bar_);
    }
    if (!headerRow_) {
        headerRow_ = new QWidget(header_);
        auto* row = new QHBoxLayout(headerRow_);
        row->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
        heading_ = new QLabel(headerRow_);
        heading_->setTextFormat(Qt::PlainText);
        heading_->setFont(kit::face(kit::kSemiBold, 16));
        row->addWidget(heading_, 1);
        selectAll_ = new kit::MyHeaderList(screen_, store_, headerRow_);
        row->addWidget(selectAll_);
        header_->layout()->addWidget(headerRow_);
        auto* divider = new QFrame(header_);
        divider->setFrameShape(QFrame::HLine);
        header_->layout()->addWidget(divider);
    }
    using namespace l10n::documents;
    const int value = list.threeState && screen_ != kit::OwnDocumentsList ? store_.read(*list.threeState) : 0;
    const l10n::TextPair heading = screen_ == kit::OwnDocumentsList ? kMyDocuments
                                   : screen_ == kit::HolderDocumentsList
                                       ? (entity ? kEntityDocuments : kPersonDocuments)
                                   : value == 0 ? kDocuments
                                   : value == 1 ? kMyDocuments
                                                : kThirdPartyDocuments;
    heading_->setText(kit::text(heading));
    selectAll_->setVisible(!store_.read(*list.shown)->empty());
    const bool alwaysShown = screen_ == kit::ShipDocumentsList || screen_ == kit::CrewMemberDocumentsList;
    header_->setVisible(alwaysShown || !store_.read(*list.full)->empty());
}

void DocumentListScreen::redrawBody() {
    if (loading_) {
        body_->setCurrentWidget(progress_);
        return;
    }
    const kit::BrowsingBinding list = bindingOf(screen_);
    const auto& shown = store_.read(*list.shown);
    if (!shown->empty()) {
        body_->setCurrentWidget(list_);
        return;
    }
    using namespace l10n::documents;
    const l10n::TextPair text = loadFailed_                        ? kLoadFailed
                                : store_.read(*list.full)->empty() ? kNoDocuments
                                                                   : kNoMatches;
    message_->setText(kit::text(text));
    message_->setAccessibleName(message_->text());
    body_->setCurrentWidget(message_);
}

void DocumentListScreen::followSelectionBar() {
    const bool hidden = store_.read(cells::isBottNavHidden);
    auto* slotLayout = bottomSlot_->layout();
    while (auto* item = slotLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& makeBar = kit::featureServices().checkedDocumentsBar;
    if (hidden && makeBar) slotLayout->addWidget(makeBar(screen_, bottomSlot_, store_));
    bottomSlot_->setVisible(hidden && makeBar);
}

void DocumentListScreen::openDocument(int position) {
    const kit::BrowsingBinding list = bindingOf(screen_);
    const auto shown = store_.read(*list.shown);
    if (position < 0 || position >= int(shown->size())) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    raiseTabLayer(nav, store_, screen_);
    nav.modifyBottNavHidden(store_);
    if (!store_.read(*list.ticked)->empty()) nav.modifyBottNavHidden(store_);
    const auto document = shown->at(size_t(position));
    if (screen_ == kit::ShipDocumentsList) store_.set(cells::chosenShipDoc, document);
    store_.set(cells::genericRefObject, document);
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new DocumentDetailsCard(screen_, store_));
}

void DocumentListScreen::changeDocumentButtonFilterIcon() {
    const kit::BrowsingBinding list = bindingOf(screen_);
    if (!list.threeState || screen_ == kit::OwnDocumentsList) return;
    DocumentListImp model(screen_);
    if (store_.read(*list.threeState) == 2) model.setFilterValue(store_);
    else model.incrementFilterValue(store_);
    kit::showRowsByOwnershipAndClearTicks(store_, list);
}

}  // namespace tw::documents
