// The Settings hub: one card per setting with its current value; each card opens the screen
// that changes it.
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw::settings {

class SettingsTile;

class Settings : public QWidget {
    Q_OBJECT
public:
    explicit Settings(state::Store& store, QWidget* parent = nullptr);

    SettingsTile* updatesTile() const { return updates_; }
    SettingsTile* removalTile() const { return removal_; }
    SettingsTile* languageTile() const { return language_; }

private:
    void redraw();
    void open(const QString& title, QWidget* screen);

    state::Store& store_;
    SettingsTile* updates_;
    SettingsTile* removal_;
    SettingsTile* language_;
};

}  // namespace tw::settings
