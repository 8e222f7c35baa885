// The notifications screen that the bell opens: the backend's latest notifications, read or
// unread, and the details of a tapped one.
#pragma once

#include "model/general_notifications_object.h"
#include "state/store.h"
#include "ui_items/basics/pressable.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tw::kit {
class DividedListBody;
}

namespace tw::notifications {

// One row: the notification's kind as its title (dark blue and semi-bold while unread, grey
// once read) and its date.
class NotificationItem : public QWidget, public kit::Pressable {
    Q_OBJECT
public:
    NotificationItem(const QString& title, const QString& date, bool read, std::function<void()> onTap, QWidget* parent = nullptr);
    void press() override { onTap_(); }
    QString pressableName() const override { return title_; }
    bool isRead() const { return read_; }
    QColor titleColour() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString title_;
    bool read_;
    std::function<void()> onTap_;
};

// The list component: fetches once when made, merges the answer with the read marks once, and
// draws listNotifications.
class Notifications : public QWidget {
    Q_OBJECT
public:
    explicit Notifications(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    QList<NotificationItem*> rows() const;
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
