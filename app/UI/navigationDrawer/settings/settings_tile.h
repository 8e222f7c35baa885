// The card body of one setting: its symbol in primary blue, the title upper-cased and the
// current value below it in grey. The whole card is tappable; it is named by its title.
#pragma once

#include "state/store.h"
#include "ui_items/basics/pressable.h"

#include <QPixmap>
#include <QWidget>

#include <initializer_list>

class QLabel;

namespace tw::settings {

class SettingsTile : public QWidget, public kit::Pressable {
    Q_OBJECT
public:
    SettingsTile(const QPixmap& icon, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    QString title() const;
    QString subtitle() const;

    void press() override { Q_EMIT tapped(); }
    QString pressableName() const override { return title(); }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
};

// A hub of cards (Settings, Ship communications): the navigation bar, then the tiles one under
// the other.
void layOutTileHub(QWidget* hub, state::Store& store, std::initializer_list<SettingsTile*> tiles);

// What a hub's card does: sets the title, raises the navigation layer and pushes page; the hub
// stays under it.
void openFromHub(QWidget* hub, state::Store& store, const QString& title, QWidget* page);

}  // namespace tw::settings
