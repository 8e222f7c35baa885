#include "UI/otherDocuments/other_documents.h"

#include "UI/otherDocuments/other_documents_details.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/lists/row_list_body.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::documents {

namespace {

// The holders of one kind ("ENTID", "PESS"), in list order.
Documents holdersOfKind(const Documents& holders, QLatin1StringView kind) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const auto& holder : *holders)
        if (holder->titTipo == kind) rows->push_back(holder);
    return rows;
}

}  // namespace

OtherDocuments::OtherDocuments(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    kit::AppBarAssistantFields fields;
    fields.barNumber = 5;
    fields.screenNumber = 4;
    fields.onSearch = [this](const QString& text) { searchElement(text); };
    fields.filterButtonCell = &cells::filterOtherDocumentsButton;
    fields.onFilterButton = [this] { changeDocumentButtonFilterIcon(); };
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
    store.watch(cells::listOtherDocuments, this, [this] {
        loadFailed_ = false;
        followHeader();
    });
    store.watch(cells::filterOtherDocumentsButton, this, [this] { followHeader(); });
    store.watch(cells::tempListOtherDocuments, this, [this] { redrawBody(); });
    store.watch(cells::refreshFlagOtherDocuments, this, [this] { redrawBody(); });
    // Nothing here takes input while a synchronisation rewrites the stored documents.
    auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
    store.watch(cells::isAbsorbingSync, this, absorb);
    absorb();
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] {
        followHeader();
        redrawBody();
    });
    detached(load());
}

QCoro::Task<> OtherDocuments::load() {
    QPointer<OtherDocuments> self(this);
    state::Store& store = store_;
    bool failed = false;
    try {
        co_await OtherDocumentsImp().getOtherDocumentsBD(store);
    } catch (...) {
        // The cells keep the holders of the last load that succeeded.
        failed = true;
        console::printLine(QStringLiteral("Error loading the holders list"));
    }
    if (!self) co_return;
    loading_ = false;
    loadFailed_ = failed;
    followHeader();
    redrawBody();
    Q_EMIT loaded();
}

void OtherDocuments::followHeader() {
    using namespace l10n::documents;
    const int value = store_.read(cells::filterOtherDocumentsButton);
    heading_->setText(kit::text(value == 0 ? kEntitiesAndPersons : value == 1 ? kEntities : kPersons));
    header_->setVisible(!store_.read(cells::listOtherDocuments)->empty());
}

void OtherDocuments::redrawBody() {
    using namespace l10n::documents;
    if (loading_) {
        body_->showLoading(kit::text(kLoading));
        return;
    }
    const auto shown = store_.read(cells::tempListOtherDocuments);
    if (shown->empty()) {
        const bool none = store_.read(cells::listOtherDocuments)->empty();
        // A failed read is never shown as a user without documents.
        body_->showMessage(kit::text(!none ? kNoMatches : loadFailed_ ? kLoadFailed : kNoDocuments));
        return;
    }
    std::vector<kit::DocumentItemFields> rows;
    rows.reserve(shown->size());
    for (int position = 0; position < int(shown->size()); ++position) {
        const GeneralDocumentsObject& holder = *shown->at(size_t(position));
        kit::DocumentItemFields fields;
        fields.position = position;
        fields.rowNumber = 4;
        fields.layout = 2;
        fields.secondText = holder.titNome;
        fields.firstText = MyConvert::formatNif(holder.titNifNipc);
        fields.onTap = [this, position] { openHolder(position); };
        rows.push_back(std::move(fields));
    }
    body_->showRows(rows);
}

void OtherDocuments::searchElement(const QString& text) {
    OtherDocumentsImp().setHolderTempList(store_, kit::searchHolders(store_.read(cells::listOtherDocuments), text));
}

void OtherDocuments::changeDocumentButtonFilterIcon() {
    OtherDocumentsImp model;
    if (store_.read(cells::filterOtherDocumentsButton) == 2) model.setFilterValue(store_);
    else model.incrementFilterValue(store_);
    const Documents holders = store_.read(cells::listOtherDocuments);
    switch (store_.read(cells::filterOtherDocumentsButton)) {
    case 0:
        model.setHolderTempList(store_, holders);
        model.clearAllItemsChecked(store_);
        break;
    case 1: model.setHolderTempList(store_, holdersOfKind(holders, QLatin1StringView("ENTID"))); break;
    default: model.setHolderTempList(store_, holdersOfKind(holders, QLatin1StringView("PESS"))); break;
    }
}

void OtherDocuments::openHolder(int position) {
    const auto shown = store_.read(cells::tempListOtherDocuments);
    if (position < 0 || position >= int(shown->size()) || !body_->isOnTop()) return;
    const auto holder = shown->at(size_t(position));
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerOtherDocuments(store_);
    OtherDocumentsImp model;
    model.setHolderNif(store_, holder->titNifNipc);
    model.setHolderType(store_, holder->titTipo);
    ui::Navigator::of(this)->push(new OtherDocumentsDetails(store_));
}

namespace {
const screens::Attachment attachOtherDocuments{
    screens::kOtherDocuments, [](state::Store& store) -> QWidget* { return new OtherDocuments(store); }};
}  // namespace

}  // namespace tw::documents
