// The connection on which documents are updated: a switch between Wi-Fi and mobile data,
// saved at once.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace tw::settings {

class Updates : public QWidget {
    Q_OBJECT
public:
    explicit Updates(state::Store& store, QWidget* parent = nullptr);

    QCheckBox* wifiSwitch() const { return switch_; }
    QLabel* switchLabel() const { return label_; }

Q_SIGNALS:
    // After the preference of a switch change has been written.
    void connectionStored();

private:
    QCoro::Task<> onSwitched(bool wifi);
    void redraw();

    state::Store& store_;
    QLabel* heading_;
    QLabel* label_;
    QCheckBox* switch_;
    QLabel* note_;
};

}  // namespace tw::settings
