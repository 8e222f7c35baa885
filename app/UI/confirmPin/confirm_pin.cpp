#include "UI/confirmPin/confirm_pin.h"

#include "UI/auth/auth_dialogs.h"
#include "UI/auth/auth_widgets.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "l10n/auth_texts.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/pin_guard.h"
#include "view_model/confirmPin/confirm_pin_model.h"

#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace tw {

ConfirmPin::ConfirmPin(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), form_(new QWidget(this)) {
    setObjectName(QStringLiteral("ConfirmPin"));
    style::fillBackground(this, style::neutral10);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new NavBarOneScreen(store, this));
    auto* layout = new QVBoxLayout;
    const int inset = kit::px(23);
    layout->setContentsMargins(inset, inset, inset, inset);
    outer->addLayout(layout, 1);

    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kPinHeading), kit::kMedium, 20, style::neutral4));
    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, kit::px(15), 0, 0);
    pin_ = auth_ui::pinField(kit::text(l10n::auth::kPinLabel).toUpper(), kit::text(l10n::auth::kPinHint),
                             auth_ui::lengthValidator([](qsizetype n) { return n >= 3; }, &enteredPin_), store, form_);
    pin_->setObjectName(QStringLiteral("pinField"));
    formLayout->addWidget(pin_);
    layout->addWidget(form_);
    layout->addStretch();
    proceed_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                  .text = kit::text(l10n::auth::kProceed).toUpper(),
                                  .onPressed = [this] { detached(proceed()); }},
                                 &store, this);
    proceed_->setObjectName(QStringLiteral("proceedButton"));
    layout->addWidget(proceed_, 0, Qt::AlignHCenter);
}

QCoro::Task<> ConfirmPin::proceed() {
    QPointer<ConfirmPin> self = this;
    if (actionTaken_) {
        Q_EMIT proceedHandled();
        co_return;
    }
    // Marked before the first wait, so a second press while this one runs acts on nothing. The
    // mark stays once the action has succeeded.
    actionTaken_ = true;
    bool succeeded = false;
    const auto settle = qScopeGuard([self, &succeeded] {
        if (self) self->actionTaken_ = succeeded;
    });
    state::Store& store = store_;
    if (!kit::validateForm(form_)) {
        auth_ui::snack(this, l10n::auth::kFieldsNotValid, ui::SnackKind::Failure);
        Q_EMIT proceedHandled();
        co_return;
    }
    const auth::PinCheck check = co_await auth::PinGuard().check(enteredPin_);
    if (!self) co_return;
    if (check.outcome == auth::PinCheck::Locked) {
        auth_ui::snack(this, auth_ui::attemptsLeftText(0), ui::SnackKind::Failure);
        showRecoverAccessDialog(this, store);
    } else if (check.outcome == auth::PinCheck::StoreFailed) {
        auth_ui::snack(this, l10n::auth::kErrorOccurred, ui::SnackKind::Failure);
    } else if (check.outcome != auth::PinCheck::Accepted) {
        auth_ui::snack(this, l10n::auth::kInvalidPin, ui::SnackKind::Failure);
    } else if (const auto action = confirm_pin::confirmedAction(store.read(cells::confirmPinScreenIndex))) {
        succeeded = co_await action(this, store);
        if (!self) co_return;
    }
    Q_EMIT proceedHandled();
}

}  // namespace tw
