// The notifications screen that the bell opens: the backend's latest notifications, read or
// unread, and the details of a tapped one.
#pragma once

#include "model/general_notifications_object.h"
#include "state/all_cells.h"
#include "state/store.h"
#include "ui_items/lists/pressable_rows.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QListView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tw::kit {
class DividedListBody;
}

namespace tw::notifications {

// One row as drawn: the notification's kind as its title (dark blue and semi-bold while unread,
// grey once read) and its date.
struct NotificationRow {
    QString title;
    QString date;
    bool read = false;

    QColor titleColour() const;
};

// The notifications of listNotifications as a Qt item model, so that a list view draws only the
// rows in sight, however many the backend sends. Read marks changed in place repaint the rows.
class NotificationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NotificationListModel(state::Store& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Nothing for a position past the end.
    std::optional<NotificationRow> rowAt(int position) const;

private:
    void reload();

    state::Store& store_;
    state::RowList<GeneralNotificationsObject> rows_;
};

// The rows in a list view whose delegate paints them; a click, Enter or the row's "Press" action
// opens it.
class NotificationListView : public QListView, public kit::PressableRows {
    Q_OBJECT
public:
    NotificationListView(state::Store& store, std::function<void(int position)> onOpen, QWidget* parent = nullptr);
    NotificationListModel& listModel() const { return *model_; }

    QString rowName(int row) const override;
    bool canPressRow(int row) const override;
    void pressRow(int row) override;

private:
    NotificationListModel* model_;
    std::function<void(int position)> onOpen_;
};

// The list component: fetches once when made, merges the answer with the read marks once, and
// draws listNotifications.
class Notifications : public QWidget {
    Q_OBJECT
public:
    explicit Notifications(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    // The shown rows, top to bottom; none while a message or the progress text shows.
    QList<NotificationRow> rows() const;
    NotificationListView* listView() const { return view_; }
    // The centred text shown instead of the rows.
    QLabel* message() const;
    // Opens the notification shown at position.
    QCoro::Task<> open(int position);

Q_SIGNALS:
    // The fetch has ended and, with notifications, the merge too.
    void loaded();
    // A tap has been handled to its end.
    void opened();

private:
    QCoro::Task<> load();
    void redraw();

    state::Store& store_;
    bool loading_ = true;
    bool failed_ = false;
    bool empty_ = false;
    bool opening_ = false;
    kit::DividedListBody* body_;
    NotificationListView* view_;
};

class BottomNavNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavNotificationsScreen(state::Store& store, QWidget* parent = nullptr);
    Notifications* list() const { return list_; }

private:
    Notifications* list_;
};

// The notification held in genericRefNotif, in full.
class NotificationsDetails : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsDetails(state::Store& store, QWidget* parent = nullptr);
    // The labelled values, top to bottom: label, value.
    QList<std::pair<QString, QString>> shownValues() const { return values_; }

private:
    QList<std::pair<QString, QString>> values_;
};

}  // namespace tw::notifications
