#include "UI/auth/login.h"

#include "UI/auth/auth_dialogs.h"
#include "UI/auth/auth_widgets.h"
#include "UI/auth/nav_bar_login_register.h"
#include "UI/auth/register_nav_screen.h"
#include "UI/auth/register_quaynet.h"
#include "UI/bottomNavigation/bottom_nav_screen.h"
#include "UI/root/screen_registry.h"
#include "l10n/auth_texts.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/secure_storage.h"
#include "view_model/auth/login_model.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <optional>

namespace tw {

namespace {
const screens::Attachment attachLogin{screens::kLogin,
                                      [](state::Store& store) -> QWidget* { return new Login(store); }};
}  // namespace

Login::Login(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), bar_(new NavBarLoginRegister(store, this)), form_(new QWidget(this)) {
    setObjectName(QStringLiteral("Login"));
    style::fillBackground(this, style::neutral10);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(bar_);
    auto* layout = new QVBoxLayout;
    const int inset = kit::px(23);
    layout->setContentsMargins(inset, inset, inset, inset);
    outer->addLayout(layout, 1);

    layout->addWidget(appLogo(this));
    layout->addStretch();
    greeting_ = auth_ui::label(kit::text(l10n::auth::kHello), kit::kRegular, 20, style::neutral4, Qt::AlignLeft, this);
    greeting_->setObjectName(QStringLiteral("greeting"));
    layout->addWidget(greeting_);
    layout->addSpacing(kit::px(12));

    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    pin_ = auth_ui::pinField(kit::text(l10n::auth::kPinLabel).toUpper(), kit::text(l10n::auth::kPinHint),
                             auth_ui::lengthValidator([](qsizetype n) { return n >= 3; }, &enteredPin_), store, form_);
    pin_->setObjectName(QStringLiteral("pinField"));
    formLayout->addWidget(pin_);
    layout->addWidget(form_);

    QPointer<Login> self = this;
    forgotPin_ = new auth_ui::TextLink(
        kit::text(l10n::auth::kForgotPin), 12, [self, &store] { detached(openRecovery(self.data(), store)); }, this);
    changeUser_ = new auth_ui::TextLink(
        kit::text(l10n::auth::kChangeUser), 12, [self, &store] { detached(openChangeOfUser(self.data(), store)); },
        this);
    auto* links = new QHBoxLayout;
    links->addWidget(forgotPin_);
    links->addStretch();
    links->addWidget(changeUser_);
    layout->addLayout(links);
    layout->addStretch();
    layout->addWidget(auth_ui::termsLine(2, this));

    login_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                .text = kit::text(l10n::auth::kLoginButton).toUpper(),
                                .onPressed = [this] { detached(access()); }},
                               &store, this);
    login_->setObjectName(QStringLiteral("loginButton"));
    layout->addWidget(login_, 0, Qt::AlignHCenter);

    store.watch(cells::refreshFlagLogin, this, [this] { detached(showGreeting()); });
    detached(showGreeting());
}

QCoro::Task<> Login::showGreeting() {
    QPointer<Login> self = this;
    const int generation = ++greetingGeneration_;
    console::printLine(QStringLiteral("watchRefresh: ") +
                       (store_.read(cells::refreshFlagLogin) ? QStringLiteral("true") : QStringLiteral("false")));
    greeting_->setText(kit::text(l10n::auth::kHello));
    const std::optional<QString> name = co_await auth::LoginModelImp().getUserName();
    if (!self || generation != greetingGeneration_) co_return;
    QString text = kit::text(l10n::auth::kHello);
    if (name) text += QLatin1Char(' ') + MyConvert::formatUserName(*name);
    greeting_->setText(text);
    Q_EMIT greetingShown();
}

QCoro::Task<> Login::access() {
    // One press at a time: a press while the PIN is checked, or while the pass runs, is dropped.
    if (accessing_) co_return;
    accessing_ = true;
    QPointer<Login> self = this;
    const auto release = qScopeGuard([self] {
        if (self) self->accessing_ = false;
    });
    const bool valid = kit::validateForm(form_);
    std::optional<bool> hasPin;
    try {
        hasPin = (co_await SecureStorage().getValueByKey(QString(SecureStorage::kPin))).has_value();
    } catch (const std::exception& error) {
        console::printLine(QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    if (!hasPin) {
        // The keyring refused (or holds a damaged entry): nothing is known of the PIN.
        auth_ui::snack(this, l10n::auth::kErrorOccurred, ui::SnackKind::Failure);
    } else if (!*hasPin) {
        auth_ui::snack(this, l10n::auth::kUserDoesNotExist, ui::SnackKind::Failure);
    } else if (!valid) {
        auth_ui::snack(this, l10n::auth::kFieldsNotValid, ui::SnackKind::Failure);
    } else {
        const auth::PinCheck check = co_await auth::LoginModelImp().checkPin(enteredPin_);
        if (!self) co_return;
        switch (check.outcome) {
        case auth::PinCheck::Accepted:
            co_await updateSyncronization();
            if (!self) co_return;
            if (auto* navigator = ui::Navigator::of(this)) navigator->push(new BottomNavScreen(store_));
            break;
        case auth::PinCheck::NoPinStored:
            auth_ui::snack(this, l10n::auth::kUserDoesNotExist, ui::SnackKind::Failure);
            break;
        case auth::PinCheck::Wrong:
            auth_ui::snack(this, auth_ui::attemptsLeftText(check.attemptsLeft), ui::SnackKind::Failure);
            break;
        case auth::PinCheck::Locked:
            auth_ui::snack(this, auth_ui::attemptsLeftText(0), ui::SnackKind::Failure);
            showRecoverAccessDialog(this, store_);
            break;
        case auth::PinCheck::StoreFailed:
            auth_ui::snack(this, l10n::auth::kErrorOccurred, ui::SnackKind::Failure);
            break;
        }
    }
    Q_EMIT loginHandled();
}

QCoro::Task<> Login::updateSyncronization() {
    QPointer<Login> self = this;
    if (!co_await auth::LoginModelImp().connectionAllowsSync(store_)) co_return;
    const auth::PostLoginSync& pass = auth::postLoginSync();
    // Until the synchronisation feature connects its pass, the login goes straight on.
    if (!self || !pass) co_return;
    co_await pass(this, store_);
}

}  // namespace tw
