// The side menu of the shell: document management, settings, help and logout. Its selector
// pushes one of five screens on the root stack; the menu stays open underneath.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QIcon>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tw {

class NavigationDrawer : public QWidget {
    Q_OBJECT
public:
    explicit NavigationDrawer(state::Store& store, QWidget* parent = nullptr);

    // Pushes the target of index (0 synchronisation hub, 1 documents of other parties, 2 ship
    // communications, 3 settings, 4 help) on the root stack of context; any other does nothing.
    static void selectedItem(QWidget* context, state::Store& store, int index);
    // Reads the saved language into the Language screen's two cells.
    static QCoro::Task<> loadLanguageChoice(state::Store& store);

    QWidget* entry(int position) const;
    QPushButton* logoutButton() const { return logout_; }
    QWidget* closeButton() const { return close_; }

private:
    QWidget* buildMenuItem(const QIcon& icon, std::function<void()> onTap, const QString& text);
    void retranslate();
    void openEntry(const QString& title, int index);
    QCoro::Task<> openSettings(QString title);
    void onLogout();

    state::Store& store_;
    QWidget* close_;
    std::vector<QWidget*> entries_;
    std::vector<QLabel*> entryLabels_;
    QPushButton* logout_;
};

}  // namespace tw
