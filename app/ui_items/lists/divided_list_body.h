// The body of a list screen (notifications, stored communications, requests): a centred "A
// carregar" while the list loads, then the rows, or a centred message. The rows are either drawn
// all anew on each change, with a divider between two, in a scroll area whose scroll bar always
// shows, or an item view of the screen's own, for lists too long to make a widget per row.
#pragma once

#include <QList>
#include <QScrollArea>
#include <QStackedWidget>

#include <functional>

class QLabel;

namespace tw::kit {

class DividedListBody : public QStackedWidget {
    Q_OBJECT
public:
    explicit DividedListBody(QWidget* parent = nullptr);

    void showLoading();
    void showMessage(const QString& text);
    // count rows, each made by makeRow with its position and the widget that holds the rows; they
    // replace the rows shown before once the event that asked for them is over (it may be a
    // row's own tap).
    void showRows(int count, const std::function<QWidget*(int position, QWidget* holder)>& makeRow);
    // Shows view in place of the rows; a view not yet added to the body is added first.
    void showView(QWidget* view);
    // Whether widget (the scroll area's rows or a view) is what the body shows.
    bool isShowing(const QWidget* widget) const { return widget && currentWidget() == widget; }

    QLabel* message() const { return message_; }
    // The shown rows of that kind, in list order; none while the rows are not shown.
    template <typename Row>
    QList<Row*> rows() const {
        QList<Row*> found;
        if (currentWidget() != list_ || !list_->widget()) return found;
        for (auto* row : list_->widget()->findChildren<Row*>(Qt::FindDirectChildrenOnly)) found << row;
        return found;
    }

private:
    QLabel* progress_;
    QScrollArea* list_;
    QLabel* message_;
};

}  // namespace tw::kit
