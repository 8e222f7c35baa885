// The ship communications hub: three cards that open the broken blue-box report, the deep-sea
// capture report and the stored communications.
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw::settings {
class SettingsTile;
}

namespace tw::communications {

class ShipCommunications : public QWidget {
    Q_OBJECT
public:
    explicit ShipCommunications(state::Store& store, QWidget* parent = nullptr);

    settings::SettingsTile* brokenBoxTile() const { return brokenBox_; }
    settings::SettingsTile* capturesTile() const { return captures_; }
    settings::SettingsTile* consultTile() const { return consult_; }

private:
    void retranslate();
    // Sets the title, raises the navigation layer and pushes the page; the hub stays under it.
    void open(const QString& title, QWidget* page);

    state::Store& store_;
    settings::SettingsTile* brokenBox_;
    settings::SettingsTile* captures_;
    settings::SettingsTile* consult_;
};

}  // namespace tw::communications
