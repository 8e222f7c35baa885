// The body of a list screen that draws all its rows anew on each change (notifications, stored
// communications, requests): a centred "A carregar" while the list loads, then the rows with a
// divider between two in a scroll area whose scroll bar always shows, or a centred message.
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
