#include "UI/auth/nav_bar_login_register.h"

#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "ui_items/icons.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/register_model.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace tw {

NavBarLoginRegister::NavBarLoginRegister(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), back_(new QToolButton(this)), title_(new QLabel(this)) {
    setObjectName(QStringLiteral("NavBarLoginRegister"));
    style::fillBackground(this, style::primaryDarkBlue, style::neutral11);
    setFixedHeight(kit::px(80));

    back_->setObjectName(QStringLiteral("backButton"));
    back_->setAutoRaise(true);
    back_->setFocusPolicy(Qt::TabFocus);
    back_->setIcon(QIcon(kit::iconPixmap(kit::Icon::ArrowBack, style::neutral11, kit::px(24))));
    back_->setIconSize(QSize(kit::px(24), kit::px(24)));
    back_->setFixedWidth(kit::px(48));
    back_->setAccessibleName(kit::iconName(kit::Icon::ArrowBack));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(kit::face(kit::kRegular, 24));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kit::px(4), 0, kit::px(4), 0);
    layout->addWidget(back_);
    layout->addWidget(title_, 1);
    // Keeps the title centred whether or not the arrow shows.
    layout->addSpacing(kit::px(48));

    connect(back_, &QToolButton::clicked, this, [this] { detached(onBack()); });
    store.watch(cells::navbarTitle, this, [this] { rebuild(); });
    store.watch(cells::indexRegister, this, [this] { rebuild(); });
    rebuild();
}

void NavBarLoginRegister::rebuild() {
    settled_ = false;
    index_ = store_.read(cells::indexRegister);
    // Until the keys are read, no title and no arrow.
    title_->clear();
    back_->setVisible(false);
    detached(readKeys(++generation_));
}

QCoro::Task<> NavBarLoginRegister::readKeys(int generation) {
    QPointer<NavBarLoginRegister> self = this;
    const auth::WizardMode mode = co_await auth::readWizardMode();
    // A later change has started its own read.
    if (!self || generation != generation_) co_return;
    mode_ = mode;
    title_->setText(store_.read(cells::navbarTitle));
    back_->setVisible(auth::arrowShown(mode_, index_));
    settled_ = true;
    Q_EMIT settled();
}

QCoro::Task<> NavBarLoginRegister::onBack() {
    // The step's call decides where the wizard goes; the arrow waits for it to end.
    if (auth::RegisterSteps::callInFlight()) co_return;
    if (!auth::arrowLeaves(mode_, index_)) {
        auth::RegisterModelImp().decrementIndex(store_);
        co_return;
    }
    QPointer<NavBarLoginRegister> self = this;
    co_await auth::RegisterSteps().leave(store_);
    if (!self) co_return;
    // Closes the wizard's route, which uncovers the login.
    if (auto* navigator = ui::Navigator::of(self);
        navigator && navigator->top() && navigator->top()->isAncestorOf(self))
        navigator->pop();
}

}  // namespace tw
