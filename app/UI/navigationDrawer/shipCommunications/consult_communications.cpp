#include "UI/navigationDrawer/shipCommunications/consult_communications.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/root/screen_registry.h"
#include "l10n/captures_texts.h"
#include "l10n/communications_texts.h"
#include "l10n/documents_texts.h"
#include "l10n/ui_items_texts.h"
#include "model/communication.h"
#include "state/global_cells.h"
#include "state/ship_communications_cells.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/lists/divided_list_body.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "ui_items/rows/document_item.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "view_model/bottomNavigation/back_step.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/shipCommunications/consult_communications_model.h"

#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"
#include "toolkit/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::communications {

namespace {

namespace texts = l10n::captures;
namespace shared = l10n::communications;

const screens::Attachment attachConsultCommunications{
    screens::kConsultCommunications, [](state::Store& store) -> QWidget* { return new ConsultCommunications(store); }};

// What a matching PIN runs for the ticked pending entries of the list: their rows completed.
QCoro::Task<bool> completePendingCommunications(QWidget* screen, state::Store& store) {
    console::printLine(QStringLiteral("Submit pending communications"));
    QPointer<QWidget> context(screen);
    QPointer<ui::AppHost> host = ui::AppHost::of(screen);
    if (host)
        host->loader()->showContent(new kit::MyOverlay(
            {.kind = kit::OverlayKind::Message, .text = kit::text(shared::kSubmittingPending)}, store));
    bool completed = true;
    try {
        auto completing = ConsultCommunicationsModelImp().completeCheckedCommunications(store);
        co_await completing;
    } catch (...) {
        completed = false;
        console::printLine(QStringLiteral("Error on completeCheckedCommunications: ") +
                           errorText(std::current_exception()));
    }
    if (host) host->loader()->hideContent();
    if (QWidget* over = context ? context.data() : host.data())
        ui::showSnackBar(over, kit::text(completed ? shared::kPendingSubmitted : l10n::documents::kAnError),
                         completed ? ui::SnackKind::Success : ui::SnackKind::Failure);
    co_return completed;
}

const bool registered = [] {
    confirm_pin::setConfirmedAction(confirm_pin::kPendingCommunicationsIndex, &completePendingCommunications);
    return true;
}();

}  // namespace

ConsultCommunications::ConsultCommunications(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("ConsultCommunications"));
    style::fillBackground(this, style::neutral10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new NavBar(store, {}, this));
    layout->addWidget(new kit::AppBarAssistant(
        {.barNumber = kit::CommunicationsBar, .screenNumber = kit::CommunicationsList}, store, this));

    body_ = new kit::DividedListBody(this);
    layout->addWidget(body_, 1);

    submitBar_ = new QWidget(this);
    style::fillBackground(submitBar_, style::neutral11);
    auto* barLayout = new QHBoxLayout(submitBar_);
    barLayout->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    // The ticked pending reports are completed after the PIN, as a report sent without a connection is.
    submit_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                 .text = kit::text(shared::kSubmit).toUpper(),
                                 .onPressed = [this] { submitChecked(); }},
                                &store, submitBar_);
    barLayout->addWidget(submit_, 0, Qt::AlignHCenter);
    layout->addWidget(submitBar_);

    redrawBody();
    store.watch(cells::refreshFlagConsultCommunications, this, [this] { redrawBody(); });
    store.watch(cells::tempListConsultCommunications, this, [this] { redrawBody(); });

    const int layer = store.read(cells::appLayer);
    ui::setBackHandler(this, [&store, layer] {
        lowerLayerOnBack(store, layer);
        BottomNavModelImp navigation;
        ConsultCommunicationsModelImp().clearAllItemsChecked(store);
        const QString oldTitle = store.read(cells::oldNavbarTitle);
        console::printLine(QStringLiteral("POP : Old nav bar title: ") + oldTitle);
        console::printLine(QStringLiteral("POP : Current nav bar title: ") + store.read(cells::navbarTitle));
        navigation.setTitle(store, kit::text(shared::kShipCommunication));
        return true;
    });
    detached(load());
}

QCoro::Task<> ConsultCommunications::load() {
    QPointer<ConsultCommunications> self(this);
    try {
        auto loading = ConsultCommunicationsModelImp().getSubmittedCommunicationsBD(store_);
        co_await loading;
    } catch (...) {
        console::printLine(QStringLiteral("Error on getSubmittedCommunicationsBD: ") +
                           errorText(std::current_exception()));
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    redrawBody();
    Q_EMIT loaded();
}

void ConsultCommunications::redrawBody() {
    const auto shown = store_.read(cells::tempListConsultCommunications);
    submitBar_->setVisible(!loading_ && !shown->empty() && store_.read(cells::buttonBoolConsultCommunications));
    if (loading_) {
        body_->showLoading();
        return;
    }
    if (shown->empty()) {
        const bool noneStored = store_.read(cells::listConsultCommunications)->empty();
        body_->showMessage(kit::text(noneStored ? texts::kNoCommunications : shared::kNoRecordsForSearch));
        return;
    }
    const auto ticked = store_.read(cells::listItemsCheckedConsultCommunications);
    body_->showRows(int(shown->size()), [&](int i, QWidget* holder) -> QWidget* {
        const auto& entry = shown->at(size_t(i));
        const bool brokenBox = entry->communicationType == QLatin1String("brokenBox");
        return new kit::DocumentItem(
            {.position = i,
             .rowNumber = kit::CommunicationsList,
             .layout = kit::CommunicationRow,
             .firstText = entry->contactName,
             .secondText = kit::text(brokenBox ? l10n::kit::kBrokenBox : l10n::kit::kDeepSeaCaptures),
             .statusFlag = entry->communicationState != 0,
             .dateText = MyConvert::formatDateDash(MyConvert::parseDate(entry->submissionDate)),
             .isChecked = !ticked->empty() && kit::holds(ticked, entry),
             .onTap = [this, i] { open(i); }},
            store_, holder);
    });
}

QList<QWidget*> ConsultCommunications::rows() const {
    QList<QWidget*> found;
    for (auto* row : body_->rows<kit::DocumentItem>()) found << row;
    return found;
}

QLabel* ConsultCommunications::message() const { return body_->message(); }

void ConsultCommunications::submitChecked() {
    if (store_.read(cells::listItemsCheckedConsultCommunications)->empty()) return;
    confirm_pin::ConfirmPinImp().setIndex(store_, confirm_pin::kPendingCommunicationsIndex);
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new ConfirmPin(store_));
}

void ConsultCommunications::open(int position) {
    const auto shown = store_.read(cells::tempListConsultCommunications);
    if (position < 0 || position >= int(shown->size())) return;
    openStoredCommunication(store_, *shown->at(size_t(position)));
}

}  // namespace tw::communications
