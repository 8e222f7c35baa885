#include "UI/bottomNavigation/nav_bar.h"

#include "UI/bottomNavigation/shell_icons.h"
#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "state/coalesced_update.h"
#include "state/global_cells.h"
#include "style/general_style.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "toolkit/scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tw {

namespace {
void paintBar(QWidget* bar) { style::fillBackground(bar, style::primaryDarkBlue, Qt::white); }

QToolButton* barButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(ui::scaledPx(24), ui::scaledPx(24)));
    // Reached with Tab, not taken by a click.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// An icon button shows no text: its name is read out and shown as its tool tip.
void nameButton(QToolButton* button, const l10n::TextPair& name) {
    const QString text = AppLocalizations::of().text(name);
    button->setAccessibleName(text);
    button->setToolTip(text);
}

QLabel* makeTitleLabel(QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setTextFormat(Qt::PlainText);
    title->setFont(style::font(style::Face::Regular, 24));
    return title;
}
}  // namespace

NavBar::NavBar(state::Store& store, std::function<void()> openMenu, QWidget* parent)
    : QWidget(parent),
      store_(store),
      openMenu_(std::move(openMenu)),
      leading_(barButton(this)),
      title_(makeTitleLabel(this)),
      bell_(barButton(this)),
      update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    setObjectName(QStringLiteral("NavBar"));
    paintBar(this);
    setFixedHeight(ui::scaledPx(80));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(ui::scaledPx(4), 0, ui::scaledPx(4), 0);
    layout->setSpacing(0);
    layout->addWidget(leading_);
    layout->addWidget(title_, 1);
    layout->addWidget(bell_);
    bell_->setIcon(shellIcon(ShellIcon::Bell, Qt::white, ui::scaledPx(24)));
    connect(leading_, &QToolButton::clicked, this, &NavBar::onLeading);
    connect(bell_, &QToolButton::clicked, this, &NavBar::onBell);
    for (auto* notifier :
         {store.notifier(cells::appLayer), store.notifier(cells::navbarTitle), store.notifier(cells::oldNavbarTitle)})
        connect(notifier, &state::CellNotifier::changed, update_, &state::CoalescedUpdate::request);
    // At once, not at the next redraw: a press in between would be dropped unseen.
    store.watch(cells::isAbsorbingSync, this, [this] { followInputBlock(); });
    connect(&LanguageState::instance(), &LanguageState::changed, update_, &state::CoalescedUpdate::request);
    redraw();
    followInputBlock();
}

void NavBar::redraw() {
    shownTitle_ = store_.read(cells::navbarTitle);
    shownOldTitle_ = store_.read(cells::oldNavbarTitle);
    atRoot_ = store_.read(cells::appLayer) < 1;
    title_->setText(shownTitle_);
    leading_->setIcon(shellIcon(atRoot_ ? ShellIcon::Menu : ShellIcon::Back, Qt::white, ui::scaledPx(24)));
    leading_->setObjectName(atRoot_ ? QStringLiteral("menuButton") : QStringLiteral("backButton"));
    nameButton(leading_, atRoot_ ? l10n::shell::menu : l10n::shell::back);
    nameButton(bell_, l10n::shell::notifications);
    bell_->setVisible(atRoot_);
}

// Disabled rather than deaf while a synchronisation runs: the buttons look and read as unavailable
// (a screen reader says so, and offers no press) instead of taking a press and dropping it.
void NavBar::followInputBlock() {
    const bool blocked = store_.read(cells::isAbsorbingSync);
    leading_->setEnabled(!blocked);
    bell_->setEnabled(!blocked);
}

void NavBar::onLeading() {
    if (!atRoot_) {
        if (auto* navigator = ui::Navigator::of(this)) navigator->maybePop();
        return;
    }
    if (openMenu_) openMenu_();
    BottomNavModelImp().setOldTitle(store_, store_.read(cells::navbarTitle));
    console::printLine(QStringLiteral("Old nav bar title: ") + shownOldTitle_);
    console::printLine(QStringLiteral("Current nav bar title: ") + shownTitle_);
}

void NavBar::onBell() {
    BottomNavModelImp navigation;
    navigation.setOldTitle(store_, store_.read(cells::navbarTitle));
    navigation.setTitle(store_, AppLocalizations::of().text(l10n::shell::notifications));
    navigation.incrementAppLayer(store_);
    if (auto* navigator = ui::Navigator::of(this))
        navigator->push(screens::build(QLatin1String(screens::kNotifications), store_));
}

NavBarOneScreen::NavBarOneScreen(state::Store& store, QWidget* parent) : QWidget(parent), title_(makeTitleLabel(this)) {
    setObjectName(QStringLiteral("NavBarOneScreen"));
    paintBar(this);
    setFixedHeight(56);
    auto* back = barButton(this);
    back->setIcon(shellIcon(ShellIcon::Back, Qt::white, ui::scaledPx(24)));
    nameButton(back, l10n::shell::back);
    connect(&LanguageState::instance(), &LanguageState::changed, back, [back] { nameButton(back, l10n::shell::back); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(ui::scaledPx(4), 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(back);
    layout->addSpacing(-5);
    layout->addWidget(title_, 1);
    // A page shown over sheets and dialogs (as the Confirm PIN screen of a share is) lies in a
    // popup of its own, which closes as a page is popped.
    connect(back, &QToolButton::clicked, this, [this] {
        if (auto* navigator = ui::Navigator::of(this)) navigator->pop();
        else if (auto* page = ui::Popup::of(this)) page->dismiss();
    });
    auto show = [this, &store] { title_->setText(store.read(cells::navbarTitle)); };
    store.watch(cells::navbarTitle, this, show);
    show();
}

}  // namespace tw
