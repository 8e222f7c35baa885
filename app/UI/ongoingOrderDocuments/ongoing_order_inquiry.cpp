#include "UI/ongoingOrderDocuments/ongoing_order_inquiry.h"

#include "UI/maritimeDocuments/document_details_card.h"
#include "UI/ongoingOrderDocuments/ongoing_order_inquiry_details.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "l10n/requests_texts.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/lists/divided_list_body.h"
#include "ui_items/lists/document_list_view.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::requests {

namespace {

const screens::Attachment attachOngoingOrderInquiry{
    screens::kOngoingOrderInquiry, [](state::Store& store) -> QWidget* { return new OngoingOrderInquiry(store); }};

}  // namespace

OngoingOrderInquiry::OngoingOrderInquiry(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    top_ = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top_);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    bar_ = new kit::AppBarAssistant({.barNumber = kit::SearchAndFilterBar,
                                     .onSearch = [this](const QString& text) { searchElement(text); },
                                     .screenNumber = kit::RequestsList},
                                    store_, top_);
    topLayout->addWidget(bar_);
    heading_ = new QLabel(top_);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(kit::face(kit::kSemiBold, 16));
    heading_->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    topLayout->addWidget(heading_);
    auto* divider = new QFrame(top_);
    divider->setFrameShape(QFrame::HLine);
    topLayout->addWidget(divider);
    layout->addWidget(top_);

    body_ = new kit::DividedListBody(this);
    layout->addWidget(body_, 1);
    // Drawn by the kit's long-list view, so that only the rows in sight cost anything.
    list_ = new kit::DocumentListView(
        store_,
        kit::RowListCells<GeneralOrderObject>{&cells::tempListOngoingOrderInquiry, nullptr,
                                              &cells::refreshFlagOngoingOrderInquiry},
        kit::RowFieldsFor<GeneralOrderObject>([this](const GeneralOrderObject& request, int position) {
            return kit::DocumentItemFields{.position = position,
                                           .rowNumber = 11,
                                           .layout = kit::RequestRow,
                                           .firstText = request.pedidoTipo,
                                           .secondText = documents::cardDate(request.pedidoDataSubmissao),
                                           .stateText = request.pedidoEstado.toLower(),
                                           .onTap = [this, position] { openRequest(position); }};
        }),
        body_);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->addWidget(list_);

    redrawTop();
    redrawBody();
    store.watch(cells::listOngoingOrderInquiry, this, [this] { redrawTop(); });
    store.watch(cells::tempListOngoingOrderInquiry, this, [this] { redrawBody(); });
    store.watch(cells::refreshFlagOngoingOrderInquiry, this, [this] { redrawBody(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] {
        redrawTop();
        redrawBody();
    });
    detached(load());
}

QCoro::Task<> OngoingOrderInquiry::load() {
    QPointer<OngoingOrderInquiry> self(this);
    try {
        auto loading = OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store_);
        co_await loading;
    } catch (...) {
        // The cells keep the requests of the last load, and the list shows them.
        console::printLine(QString::fromLatin1("Erro ao ler os pedidos guardados: ") +
                           errorText(std::current_exception()));
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    redrawBody();
    Q_EMIT loaded();
}

void OngoingOrderInquiry::redrawTop() {
    heading_->setText(kit::text(l10n::requests::kOrdersInProgress));
    top_->setVisible(!store_.read(cells::listOngoingOrderInquiry)->empty());
}

void OngoingOrderInquiry::redrawBody() {
    if (loading_) {
        body_->showLoading();
        return;
    }
    const auto shown = store_.read(cells::tempListOngoingOrderInquiry);
    if (shown->empty()) {
        const bool noneStored = store_.read(cells::listOngoingOrderInquiry)->empty();
        body_->showMessage(kit::text(noneStored ? l10n::requests::kNoRequests : l10n::documents::kNoMatches));
        return;
    }
    body_->showView(list_);
    // Texts that depend on the language are drawn anew.
    list_->viewport()->update();
}

QList<kit::DocumentItemFields> OngoingOrderInquiry::rows() const {
    QList<kit::DocumentItemFields> shown;
    if (!body_->isShowing(list_)) return shown;
    const kit::DocumentListModel& model = list_->listModel();
    for (int i = 0; i < model.rowCount(); ++i) shown.push_back(model.fieldsAt(i));
    return shown;
}

QLabel* OngoingOrderInquiry::message() const { return body_->message(); }

void OngoingOrderInquiry::searchElement(const QString& text) {
    OnGoingOrderDocumentsImp().setTempList(store_,
                                           kit::searchRequests(store_.read(cells::listOngoingOrderInquiry), text));
}

void OngoingOrderInquiry::openRequest(int position) {
    const auto shown = store_.read(cells::tempListOngoingOrderInquiry);
    if (position < 0 || position >= int(shown->size())) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerOngoingOrderDocuments(store_);
    nav.modifyBottNavHidden(store_);
    OnGoingOrderDocumentsImp().setGenericRefObject(store_, shown->at(size_t(position)));
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new OngoingOrderInquiryDetails(store_));
}

}  // namespace tw::requests
