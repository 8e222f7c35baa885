#include "UI/auth/register.h"

#include "UI/auth/auth_dialogs.h"
#include "UI/auth/auth_widgets.h"
#include "UI/root/screen_registry.h"
#include "l10n/auth_texts.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/app_host.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tw {

namespace {
const screens::Attachment attachRegister{screens::kRegister,
                                         [](state::Store& store) -> QWidget* { return new Register(store); }};
}  // namespace

Register::Register(state::Store& store, QWidget* parent) : QWidget(parent), store_(store), form_(new QWidget(this)) {
    setObjectName(QStringLiteral("Register"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kCredentialsTitle), kit::kMedium, 20, style::neutral4));
    layout->addSpacing(kit::px(15));

    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(kit::px(15));
    username_ = new kit::MyTextFormField(
        {.variant = kit::GeneralField,
         .labelText = kit::text(l10n::auth::kUsernameLabel),
         .hintText = kit::text(l10n::auth::kUsernameHint),
         .keyboardType = kit::KeyboardType::Text,
         .validator = auth_ui::lengthValidator([](qsizetype n) { return n >= 3; }, &acceptedUsername_)},
        store, form_);
    password_ = new kit::MyTextFormField(
        {.variant = kit::GeneralField,
         .labelText = kit::text(l10n::auth::kPasswordLabel),
         .hintText = kit::text(l10n::auth::kPasswordHint),
         .keyboardType = kit::KeyboardType::Text,
         .hasVisibilityToggle = true,
         .visibilityCell = &cells::isPasswordVisibleExample,
         .validator = auth_ui::lengthValidator([](qsizetype n) { return n >= 4; }, &acceptedPassword_)},
        store, form_);
    username_->setObjectName(QStringLiteral("usernameField"));
    password_->setObjectName(QStringLiteral("passwordField"));
    formLayout->addWidget(username_);
    formLayout->addWidget(password_);
    layout->addWidget(form_);

    layout->addSpacing(kit::px(15));
    layout->addWidget(new kit::MySeparator(kit::text(l10n::auth::kOr).toUpper(), this));
    layout->addWidget(
        auth_ui::label(kit::text(l10n::auth::kDigitalKey), kit::kMedium, 16, style::neutral4, Qt::AlignCenter, this));
    // No sign-in by digital key exists behind this button: it is shown and does nothing.
    auto* digitalKey = new kit::MyButton({.variant = kit::ButtonVariant::KeyIcon, .onPressed = [] {}}, &store, this);
    digitalKey->setObjectName(QStringLiteral("digitalKeyButton"));
    digitalKey->setAccessibleName(kit::text(l10n::auth::kDigitalKey));
    layout->addWidget(digitalKey, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(auth_ui::termsLine(1, this));
    authorize_ = auth_ui::authorizeButton(
        store, [this] { detached(authorizeApp()); }, this);
    layout->addWidget(authorize_, 0, Qt::AlignHCenter);
}

QCoro::Task<> Register::authorizeApp() {
    QPointer<Register> self = this;
    // The step is replaced once the credentials are accepted; messages go to the whole window.
    QPointer<QWidget> host = ui::AppHost::of(this);
    state::Store& store = store_;
    const bool valid = kit::validateForm(form_);
    const auth::StepOutcome outcome =
        co_await auth::RegisterSteps().authorizeCredentials(this, store, valid, acceptedUsername_, acceptedPassword_);
    if (outcome == auth::StepOutcome::Ignored) co_return;
    if (host) {
        switch (outcome) {
        case auth::StepOutcome::FieldsRefused:
        case auth::StepOutcome::InvalidCredentials: showInvalidCredentialsDialog(host, store); break;
        case auth::StepOutcome::NoInternet:
            auth_ui::snack(host, l10n::auth::kNoInternet, ui::SnackKind::Failure);
            break;
        case auth::StepOutcome::Done: break;
        default: auth_ui::snack(host, l10n::auth::kErrorOccurred, ui::SnackKind::Failure); break;
        }
    }
    if (self) Q_EMIT authorizeHandled();
}

}  // namespace tw
