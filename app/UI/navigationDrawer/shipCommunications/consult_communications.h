// The stored ship communications of the user: one row per report, with its kind, contact person,
// state and submission date, oldest first. Pending rows can be ticked; a tap hands a copy of the
// report to the PIN confirmation's report cell; "Submeter" completes the ticked pending reports
// after the PIN.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

namespace tw::kit {
class DividedListBody;
class MyButton;
}  // namespace tw::kit

namespace tw::communications {

class ConsultCommunications : public QWidget {
    Q_OBJECT
public:
    explicit ConsultCommunications(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    // The shown rows (DocumentItem), in list order.
    QList<QWidget*> rows() const;
    // The centred text shown instead of the rows.
    QLabel* message() const;
    // The "Submeter" bar's button, shown while pending rows are ticked.
    kit::MyButton* submitButton() const { return submit_; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void redrawBody();
    void open(int position);
    void submitChecked();

    state::Store& store_;
    bool loading_ = true;
    kit::DividedListBody* body_;
    QWidget* submitBar_;
    kit::MyButton* submit_;
};

}  // namespace tw::communications
