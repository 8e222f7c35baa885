#include "UI/auth/register_code.h"

#include "UI/auth/auth_widgets.h"
#include "UI/auth/code_input.h"
#include "UI/auth/register_code_submission_method.h"
#include "l10n/auth_texts.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/app_host.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tw {

RegisterCode::RegisterCode(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), input_(new CodeInput(kit::text(l10n::auth::kCodeTitle), this)) {
    setObjectName(QStringLiteral("RegisterCode"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kCodeTitle), kit::kMedium, 20, style::neutral4));
    layout->addSpacing(kit::px(15));
    layout->addWidget(input_);
    connect(input_, &CodeInput::completed, this, [this](const QString& code) { code_ = code; });
    connect(input_, &CodeInput::editingChanged, this, [this](bool editing) {
        if (!editing && focusWidget()) focusWidget()->clearFocus();
    });

    otherMethod_ = new auth_ui::TextLink(
        kit::text(l10n::auth::kSelectOtherMethod), 12, [&store] { auth::RegisterModelImp().decrementIndex(store); },
        this);
    resend_ = new auth_ui::TextLink(
        kit::text(l10n::auth::kResendCode), 12, [this] { detached(resendCode()); }, this);
    auto* links = new QHBoxLayout;
    links->addWidget(otherMethod_);
    links->addStretch();
    links->addWidget(resend_);
    layout->addLayout(links);
    layout->addStretch();
    layout->addWidget(auth_ui::termsLine(1, this));

    authenticate_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                       .text = kit::text(l10n::auth::kAuthenticate).toUpper(),
                                       .onPressed = [this] { detached(authenticate()); }},
                                      &store, this);
    authenticate_->setObjectName(QStringLiteral("authenticateButton"));
    layout->addWidget(authenticate_, 0, Qt::AlignHCenter);
}

QCoro::Task<> RegisterCode::authenticate() {
    QPointer<RegisterCode> self = this;
    QPointer<QWidget> host = ui::AppHost::of(this);
    const auth::StepOutcome outcome = co_await auth::RegisterSteps().authenticate(store_, code_);
    if (outcome == auth::StepOutcome::Ignored) co_return;
    if (outcome != auth::StepOutcome::Done && host)
        auth_ui::snack(host, l10n::auth::kErrorOccurred, ui::SnackKind::Failure);
    if (self) Q_EMIT authenticateHandled();
}

QCoro::Task<> RegisterCode::resendCode() {
    QPointer<RegisterCode> self = this;
    QPointer<QWidget> host = ui::AppHost::of(this);
    const auth::StepOutcome outcome = co_await auth::RegisterSteps().resendCode(this, store_);
    if (outcome == auth::StepOutcome::Ignored) co_return;
    if (host) {
        if (outcome == auth::StepOutcome::Done) auth_ui::snack(host, l10n::auth::kCodeSent, ui::SnackKind::Nothing);
        else showCodeRequestFailure(host, outcome);
    }
    if (self) Q_EMIT resendHandled();
}

}  // namespace tw
