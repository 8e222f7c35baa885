#include "UI/ongoingOrderDocuments/ongoing_order_inquiry.h"

#include "UI/maritimeDocuments/document_details_card.h"
#include "UI/ongoingOrderDocuments/ongoing_order_inquiry_details.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "l10n/requests_texts.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_item.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::requests {

namespace {

const screens::Attachment attachOngoingOrderInquiry{
    screens::kOngoingOrderInquiry, [](state::Store& store) -> QWidget* { return new OngoingOrderInquiry(store); }};

QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(kit::face(kit::kMedium, 16));
    label->setStyleSheet(QStringLiteral("color: %1").arg(style::neutral5.name()));
    return label;
}

}  // namespace

OngoingOrderInquiry::OngoingOrderInquiry(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    top_ = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top_);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    bar_ = new kit::AppBarAssistant({.barNumber = 5, .onSearch = [this](const QString& text) { searchElement(text); },
                                     .screenNumber = 5},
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

    body_ = new QStackedWidget(this);
    progress_ = centredText(body_);
    progress_->setText(kit::text(l10n::documents::kLoading));
    progress_->setAccessibleName(progress_->text());
    body_->addWidget(progress_);
    list_ = new QScrollArea(body_);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->addWidget(list_);
    message_ = centredText(body_);
    body_->addWidget(message_);
    layout->addWidget(body_, 1);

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
        console::printLine(QString::fromLatin1("Erro ao ler os pedidos guardados: ") + errorText(std::current_exception()));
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
        body_->setCurrentWidget(progress_);
        return;
    }
    const auto shown = store_.read(cells::tempListOngoingOrderInquiry);
    if (shown->empty()) {
        const bool noneStored = store_.read(cells::listOngoingOrderInquiry)->empty();
        message_->setText(kit::text(noneStored ? l10n::requests::kNoRequests : l10n::documents::kNoMatches));
        message_->setAccessibleName(message_->text());
        body_->setCurrentWidget(message_);
        return;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < int(shown->size()); ++i) {
        const GeneralOrderObject& request = *shown->at(size_t(i));
        if (i > 0) column->addWidget(new kit::MyTileDivider(content));
        column->addWidget(new kit::DocumentItem({.position = i,
                                                 .rowNumber = 11,
                                                 .layout = 5,
                                                 .firstText = request.pedidoTipo,
                                                 .secondText = documents::cardDate(request.pedidoDataSubmissao),
                                                 .stateText = request.pedidoEstado.toLower(),
                                                 .onTap = [this, i] { openRequest(i); }},
                                                store_, content));
    }
    column->addStretch(1);
    // A redraw may come from inside a row's own tap: the old rows go once it has returned.
    if (QWidget* old = list_->takeWidget()) old->deleteLater();
    list_->setWidget(content);
    body_->setCurrentWidget(list_);
}

QList<QWidget*> OngoingOrderInquiry::rows() const {
    QList<QWidget*> found;
    if (body_->currentWidget() != list_ || !list_->widget()) return found;
    for (auto* row : list_->widget()->findChildren<kit::DocumentItem*>(Qt::FindDirectChildrenOnly)) found << row;
    return found;
}

void OngoingOrderInquiry::searchElement(const QString& text) {
    OnGoingOrderDocumentsImp().setTempList(store_, kit::searchRequests(store_.read(cells::listOngoingOrderInquiry), text));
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
