#include "UI/auth/register_code_submission_method.h"

#include "UI/auth/auth_widgets.h"
#include "l10n/auth_texts.h"
#include "state/registration_cells.h"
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

namespace {
QHBoxLayout* switchRow(auth_ui::Switch* control) {
    auto* row = new QHBoxLayout;
    row->addWidget(auth_ui::label(control->accessibleName(), kit::kRegular, 16, style::neutral4));
    row->addStretch();
    row->addWidget(control);
    return row;
}
}  // namespace

void showCodeRequestFailure(QWidget* context, auth::StepOutcome outcome) {
    const l10n::TextPair& text = outcome == auth::StepOutcome::NoInternet       ? l10n::auth::kNoInternet
                                 : outcome == auth::StepOutcome::KeyringRefused ? l10n::auth::kErrorOccurred
                                                                                : l10n::auth::kCodeNotSent;
    auth_ui::snack(context, text, ui::SnackKind::Failure);
}

RegisterCodeSubmissionMethod::RegisterCodeSubmissionMethod(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      email_(new auth_ui::Switch(kit::text(l10n::auth::kViaEmail), this)),
      sms_(new auth_ui::Switch(kit::text(l10n::auth::kViaSms), this)) {
    setObjectName(QStringLiteral("RegisterCodeSubmissionMethod"));
    email_->setObjectName(QStringLiteral("emailSwitch"));
    sms_->setObjectName(QStringLiteral("smsSwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kCodeMethodTitle), kit::kMedium, 20, style::neutral4));
    layout->addSpacing(kit::px(15));
    layout->addLayout(switchRow(email_));
    layout->addLayout(switchRow(sms_));
    layout->addStretch();
    layout->addWidget(auth_ui::termsLine(1, this));
    send_ = new kit::MyButton({.variant = kit::ButtonVariant::FilledLoading,
                               .text = kit::text(l10n::auth::kSendCode).toUpper(),
                               .onPressed = [this] { detached(sendCode()); }},
                              &store, this);
    send_->setObjectName(QStringLiteral("sendCodeButton"));
    layout->addWidget(send_, 0, Qt::AlignHCenter);

    auto show = [this, &store] {
        const QSignalBlocker emailBlock(email_), smsBlock(sms_);
        email_->setChecked(store.read(cells::switchEmailRegister));
        sms_->setChecked(store.read(cells::switchSmsRegister));
    };
    store.watch(cells::switchEmailRegister, this, show);
    store.watch(cells::switchSmsRegister, this, show);
    show();
    connect(email_, &QCheckBox::toggled, this,
            [&store](bool on) { auth::RegisterModelImp().setSwitchEmail(store, on); });
    connect(sms_, &QCheckBox::toggled, this, [&store](bool on) { auth::RegisterModelImp().setSwitchSms(store, on); });
}

QCoro::Task<> RegisterCodeSubmissionMethod::sendCode() {
    QPointer<RegisterCodeSubmissionMethod> self = this;
    QPointer<QWidget> host = ui::AppHost::of(this);
    const auth::StepOutcome outcome = co_await auth::RegisterSteps().sendCode(this, store_);
    if (outcome == auth::StepOutcome::Ignored) co_return;
    if (host) {
        if (outcome == auth::StepOutcome::Done) auth_ui::snack(host, l10n::auth::kCodeSent, ui::SnackKind::Success);
        else showCodeRequestFailure(host, outcome);
    }
    if (self) Q_EMIT sendHandled();
}

}  // namespace tw
