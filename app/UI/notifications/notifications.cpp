#include "UI/notifications/notifications.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/root/screen_registry.h"
#include "l10n/notifications_texts.h"
#include "l10n/shell_texts.h"
#include "state/global_cells.h"
#include "state/notifications_cells.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/lists/divided_list_body.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/notifications/notifications_model.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tw::notifications {

namespace {

namespace texts = l10n::notifications;

const screens::Attachment attachNotifications{
    screens::kNotifications, [](state::Store& store) -> QWidget* { return new BottomNavNotificationsScreen(store); }};

QLabel* plainLabel(const QString& text, const QString& family, double units, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(kit::face(family, units));
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    return label;
}

}  // namespace

// ---- one row ----

NotificationItem::NotificationItem(const QString& title, const QString& date, bool read, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), title_(title), read_(read), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("notificationItem"));
    setCursor(Qt::PointingHandCursor);
    style::fillBackground(this, style::neutral11);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    auto* titleLabel = plainLabel(title, read ? kit::kMedium : kit::kSemiBold, 16, titleColour(), this);
    titleLabel->setObjectName(QStringLiteral("notificationTitle"));
    row->addWidget(titleLabel, 1);
    row->addWidget(plainLabel(date, kit::kMedium, 14, style::neutral5, this));
    makePressable(this);
}

QColor NotificationItem::titleColour() const { return read_ ? style::neutral5 : style::primaryDarkBlue; }

void NotificationItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

// ---- the list ----

Notifications::Notifications(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    body_ = new kit::DividedListBody(this);
    layout->addWidget(body_);
    redraw();
    store.watch(cells::listNotifications, this, [this] { redraw(); });
    store.watch(cells::refreshFlagNotifications, this, [this] { redraw(); });
    detached(load());
}

QCoro::Task<> Notifications::load() {
    QPointer<Notifications> self(this);
    state::Store& store = store_;
    std::optional<NotificationObject> answer;
    try {
        auto fetching = NotificationsImp().displayData(this);
        answer = co_await fetching;
    } catch (...) {
        console::printLine(QStringLiteral("Error on Notifications displayData: ") + errorText(std::current_exception()));
    }
    if (!self) co_return;
    loading_ = false;
    failed_ = !answer;
    empty_ = answer && answer->resultData.isEmpty();
    redraw();
    if (answer && !empty_) {
        // The list shows what the cell held until the merge has set it.
        try {
            auto merging = NotificationsImp().getNotifications(store, answer->resultData);
            co_await merging;
        } catch (...) {
            console::printLine(QStringLiteral("Error on getNotifications: ") + errorText(std::current_exception()));
        }
    }
    if (self) Q_EMIT loaded();
}

void Notifications::redraw() {
    if (loading_) {
        body_->showLoading();
        return;
    }
    if (failed_ || empty_) {
        body_->showMessage(kit::text(failed_ ? texts::kCannotLoad : texts::kNone));
        return;
    }
    const auto shown = store_.read(cells::listNotifications);
    body_->showRows(int(shown->size()), [&](int i, QWidget* holder) -> QWidget* {
        const GeneralNotificationsObject& notification = *shown->at(size_t(i));
        return new NotificationItem(notification.notifTpDesc, MyConvert::formatDateDash(MyConvert::parseDate(notification.notifData)),
                                    notification.notifRead, [this, i] { detached(open(i)); }, holder);
    });
}

QList<NotificationItem*> Notifications::rows() const { return body_->rows<NotificationItem>(); }

QLabel* Notifications::message() const { return body_->message(); }

QCoro::Task<> Notifications::open(int position) {
    const auto shown = store_.read(cells::listNotifications);
    if (opening_ || position < 0 || position >= int(shown->size())) co_return;
    opening_ = true;
    QPointer<Notifications> self(this);
    state::Store& store = store_;
    QPointer<state::Store> alive(&store);
    const auto notification = shown->at(size_t(position));
    BottomNavModelImp navigation;
    navigation.incrementAppLayer(store);
    NotificationsImp().setGenericRefObject(store, notification);
    notification->notifRead = true;
    bool marked = true;
    try {
        auto marking = NotificationsImp().updateNotificationReadState(store, notification->notifId);
        co_await marking;
    } catch (...) {
        marked = false;
        console::printLine(QStringLiteral("Error on updateNotificationReadState: ") + errorText(std::current_exception()));
    }
    if (!marked) {
        // The mark was not kept: the row shows what the table holds.
        notification->notifRead = false;
        if (alive) alive->toggle(cells::refreshFlagNotifications);
    }
    if (!self) co_return;
    opening_ = false;
    if (!marked) {
        // Nothing opens, so the layer raised for the details goes down again.
        navigation.decrementAppLayer(store);
    } else if (auto* navigator = ui::Navigator::of(this)) {
        navigator->push(new NotificationsDetails(store));
    }
    Q_EMIT opened();
}

// ---- the screen ----

BottomNavNotificationsScreen::BottomNavNotificationsScreen(state::Store& store, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BottomNavNotificationsScreen"));
    style::fillBackground(this, style::neutral10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new NavBar(store, {}, this));
    list_ = new Notifications(store, this);
    layout->addWidget(list_, 1);
    ui::setBackHandler(this, [&store] {
        console::printLine(QStringLiteral("Entrou"));
        BottomNavModelImp navigation;
        if (store.read(cells::appLayer) > 0) navigation.decrementAppLayer(store);
        navigation.setTitle(store, store.read(cells::appLayer) > 0 ? AppLocalizations::of().text(l10n::shell::notifications)
                                                                   : store.read(cells::oldNavbarTitle));
        return true;
    });
}

// ---- the details ----

NotificationsDetails::NotificationsDetails(state::Store& store, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationsDetails"));
    style::fillBackground(this, style::neutral10);
    const GeneralNotificationsObject notification = *store.read(cells::genericRefNotif);
    const std::optional<QDateTime> date = MyConvert::parseDate(notification.notifData);
    values_ = {{kit::text(texts::kTitle).toUpper(), notification.notifTitulo},
               {kit::text(texts::kDescription).toUpper(), notification.notifTpDesc},
               {kit::text(texts::kLastUpdate).toUpper(), MyConvert::formatDateDash(date) + QStringLiteral(" | ") + MyConvert::formatTime(date)},
               {kit::text(texts::kDetail).toUpper(), notification.notifTexto},
               {kit::text(texts::kNotification).toUpper() + QStringLiteral(" #"), QString::number(notification.notifId)}};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new NavBar(store, {}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    style::fillBackground(body, style::neutral10);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kit::px(16), kit::px(24), kit::px(16), kit::px(24));
    column->setSpacing(kit::px(6));
    for (const auto& [label, value] : values_) {
        column->addWidget(plainLabel(label, kit::kSemiBold, 12, style::neutral5, body));
        column->addWidget(plainLabel(value, kit::kMedium, 16, style::neutral2, body));
        column->addSpacing(kit::px(12));
    }
    column->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    // The layer raised when the row was tapped goes down with the details.
    ui::setBackHandler(this, [&store] {
        if (store.read(cells::appLayer) > 0) BottomNavModelImp().decrementAppLayer(store);
        return true;
    });
}

}  // namespace tw::notifications
