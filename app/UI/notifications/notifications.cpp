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
#include "utils/failure_notice.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/notifications/notifications_model.h"

#include "toolkit/navigator.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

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

// ---- the rows ----

QColor NotificationRow::titleColour() const { return read ? style::neutral5 : style::primaryDarkBlue; }

NotificationListModel::NotificationListModel(state::Store& store, QObject* parent)
    : QAbstractListModel(parent), store_(store), rows_(store.read(cells::listNotifications)) {
    store_.watch(cells::listNotifications, this, [this] { reload(); });
    // A read mark is set in place: the same rows, repainted.
    store_.watch(cells::refreshFlagNotifications, this, [this] {
        if (!rows_->empty()) Q_EMIT dataChanged(index(0), index(int(rows_->size()) - 1));
    });
}

void NotificationListModel::reload() {
    beginResetModel();
    rows_ = store_.read(cells::listNotifications);
    endResetModel();
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_->size());
}

std::optional<NotificationRow> NotificationListModel::rowAt(int position) const {
    if (position < 0 || position >= int(rows_->size()) || !rows_->at(size_t(position))) return std::nullopt;
    const GeneralNotificationsObject& notification = *rows_->at(size_t(position));
    return NotificationRow{notification.notifTpDesc,
                           MyConvert::formatDateDash(MyConvert::parseDate(notification.notifData)),
                           notification.notifRead};
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    const auto row = rowAt(index.row());
    return row ? QVariant(row->title) : QVariant();
}

namespace {

constexpr double kRowMargin = 16;

QFont titleFace(bool read) { return kit::face(read ? kit::kMedium : kit::kSemiBold, 16); }
QFont dateFace() { return kit::face(kit::kMedium, 14); }

// Paints a row as the row widget of short lists looked: title on the left, cut with an ellipsis
// when it does not fit, the date on the right, and a divider above every row but the first.
class NotificationRowDelegate : public QStyledItemDelegate {
public:
    NotificationRowDelegate(const NotificationListModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto row = model_.rowAt(index.row());
        if (!row) return;
        painter->save();
        painter->fillRect(option.rect, style::neutral11);
        if (index.row() > 0)
            painter->fillRect(QRect(option.rect.left() + kit::px(15), option.rect.top(),
                                    option.rect.width() - 2 * kit::px(15), std::max(1, kit::px(1))),
                              style::neutral5);
        const QRect inner = option.rect.adjusted(kit::px(kRowMargin), 0, -kit::px(kRowMargin), 0);
        const QFont date = dateFace();
        const int dateWidth = QFontMetrics(date).horizontalAdvance(row->date);
        painter->setFont(date);
        painter->setPen(style::neutral5);
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, row->date);
        const QFont title = titleFace(row->read);
        const QRect titleRect = inner.adjusted(0, 0, -(dateWidth + kit::px(8)), 0);
        painter->setFont(title);
        painter->setPen(row->titleColour());
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(title).elidedText(row->title, Qt::ElideRight, titleRect.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const int line = std::max(QFontMetrics(titleFace(false)).height(), QFontMetrics(dateFace()).height());
        return {kit::px(360), line + 2 * kit::px(kRowMargin)};
    }

private:
    const NotificationListModel& model_;
};

}  // namespace

NotificationListView::NotificationListView(state::Store& store, std::function<void(int position)> onOpen,
                                           QWidget* parent)
    : QListView(parent), model_(new NotificationListModel(store, this)), onOpen_(std::move(onOpen)) {
    setModel(model_);
    setItemDelegate(new NotificationRowDelegate(*model_, this));
    // Every row has one height: the view need not measure each of a hundred thousand rows.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { onOpen_(index.row()); });
    makeRowsPressable(this);
}

QString NotificationListView::rowName(int row) const {
    const std::optional<NotificationRow> shown = model_->rowAt(row);
    return shown ? shown->title : QString();
}

bool NotificationListView::canPressRow(int row) const { return model_->rowAt(row).has_value(); }

void NotificationListView::pressRow(int row) { onOpen_(row); }

// ---- the list ----

Notifications::Notifications(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    body_ = new kit::DividedListBody(this);
    layout->addWidget(body_);
    view_ = new NotificationListView(
        store, [this](int position) { detached(open(position)); }, body_);
    body_->addWidget(view_);
    redraw();
    store.watch(cells::listNotifications, this, [this] { redraw(); });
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
        console::printLine(QStringLiteral("Error on Notifications displayData: ") +
                           errorText(std::current_exception()));
        failure_notice::tellKeyringRefusal(std::current_exception());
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
            failure_notice::tellKeyringRefusal(std::current_exception());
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
    body_->showView(view_);
}

QList<NotificationRow> Notifications::rows() const {
    QList<NotificationRow> shown;
    if (!body_->isShowing(view_)) return shown;
    for (int i = 0; i < view_->listModel().rowCount(); ++i)
        if (const auto row = view_->listModel().rowAt(i)) shown << *row;
    return shown;
}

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
        console::printLine(QStringLiteral("Error on updateNotificationReadState: ") +
                           errorText(std::current_exception()));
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
        navigation.setTitle(store, store.read(cells::appLayer) > 0
                                       ? AppLocalizations::of().text(l10n::shell::notifications)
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
    values_ = {
        {kit::text(texts::kTitle).toUpper(), notification.notifTitulo},
        {kit::text(texts::kDescription).toUpper(), notification.notifTpDesc},
        {kit::text(texts::kLastUpdate).toUpper(),
         MyConvert::formatDateDash(date) + QStringLiteral(" | ") + MyConvert::formatTime(date)},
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
