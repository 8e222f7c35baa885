#include "UI/auth/register_pin.h"

#include "UI/auth/auth_widgets.h"
#include "UI/root/screen_registry.h"
#include "l10n/auth_texts.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/app_host.h"
#include "toolkit/navigator.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tw {

namespace {
bool fourCharacters(qsizetype n) { return n == 4; }

const l10n::TextPair& refusalText(auth::StepOutcome outcome) {
    switch (outcome) {
    case auth::StepOutcome::FieldsRefused: return l10n::auth::kFieldsNotValid;
    case auth::StepOutcome::PinsDiffer: return l10n::auth::kPinsDiffer;
    case auth::StepOutcome::NoInternet: return l10n::auth::kNoInternet;
    case auth::StepOutcome::CodeDoesNotMatch: return l10n::auth::kCodeDoesNotMatch;
    case auth::StepOutcome::CodeExpired: return l10n::auth::kCodeExpired;
    case auth::StepOutcome::KeyringRefused: return l10n::auth::kErrorOccurred;
    default: return l10n::auth::kAuthorizationNotGranted;
    }
}
}  // namespace

RegisterPin::RegisterPin(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), form_(new QWidget(this)) {
    setObjectName(QStringLiteral("RegisterPin"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kSetPinTitle), kit::kMedium, 20, style::neutral4));
    layout->addSpacing(kit::px(15));
    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(kit::px(32));
    pin_ = auth_ui::pinField(kit::text(l10n::auth::kPinLabel).toUpper(), kit::text(l10n::auth::kPinHint),
                             auth_ui::lengthValidator(fourCharacters, &acceptedPin_), store, form_);
    confirmation_ = auth_ui::pinField(kit::text(l10n::auth::kConfirmPinLabel), kit::text(l10n::auth::kConfirmPinHint),
                                      auth_ui::lengthValidator(fourCharacters, &acceptedConfirmation_), store, form_);
    pin_->setObjectName(QStringLiteral("pinField"));
    confirmation_->setObjectName(QStringLiteral("confirmationField"));
    formLayout->addWidget(pin_);
    formLayout->addWidget(confirmation_);
    layout->addWidget(form_);
    layout->addStretch();
    layout->addWidget(auth_ui::termsLine(1, this));
    authorize_ = auth_ui::authorizeButton(
        store, [this] { detached(authorizeApp()); }, this);
    layout->addWidget(authorize_, 0, Qt::AlignHCenter);
}

QCoro::Task<> RegisterPin::authorizeApp() {
    QPointer<RegisterPin> self = this;
    QPointer<QWidget> host = ui::AppHost::of(this);
    QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
    // The wizard's page in that navigator: the splash (first registration) or the pushed route.
    QPointer<QWidget> wizardPage = navigator ? navigator->top() : nullptr;
    state::Store& store = store_;
    const bool valid = kit::validateForm(form_);
    const auth::RegistrationResult result =
        co_await auth::RegisterSteps().registerPin(this, store, valid, acceptedPin_, acceptedConfirmation_);
    if (result.outcome == auth::StepOutcome::Ignored) co_return;
    if (result.outcome != auth::StepOutcome::Done) {
        if (host) auth_ui::snack(host, refusalText(result.outcome), ui::SnackKind::Failure);
        if (self) Q_EMIT authorizeHandled();
        co_return;
    }
    if (host) auth_ui::snack(host, l10n::auth::kAuthorizationGranted, ui::SnackKind::Success);
    if (navigator) {
        if (result.firstRegistration) navigator->push(screens::build(QLatin1String(screens::kLogin), store));
        else if (wizardPage && navigator->top() == wizardPage && navigator->canPop()) navigator->pop();
    }
    if (self) Q_EMIT authorizeHandled();
}

}  // namespace tw
