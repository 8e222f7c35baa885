#include "UI/auth/register_nav_screen.h"

#include "UI/auth/nav_bar_login_register.h"
#include "UI/auth/register.h"
#include "UI/auth/register_code.h"
#include "UI/auth/register_code_submission_method.h"
#include "UI/auth/register_pin.h"
#include "UI/auth/register_quaynet.h"
#include "UI/root/screen_registry.h"
#include "state/registration_cells.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/navigator.h"

#include <QVBoxLayout>

namespace tw {

namespace {
const screens::Attachment attachWizard{screens::kRegisterNavScreen,
                                       [](state::Store& store) -> QWidget* { return new RegisterNavScreen(store); }};

QWidget* stepScreen(int index, state::Store& store) {
    switch (index) {
    case auth::kStepPortalQuestion: return new RegisterQuaynet(store);
    case auth::kStepCredentials: return new Register(store);
    case auth::kStepCodeMethod: return new RegisterCodeSubmissionMethod(store);
    case auth::kStepCode: return new RegisterCode(store);
    case auth::kStepPin: return new RegisterPin(store);
    default: return new QWidget;
    }
}

void pushWizardOver(const QPointer<QWidget>& over, state::Store& store) {
    if (!over) return;
    if (auto* navigator = ui::Navigator::of(over)) navigator->push(new RegisterNavScreen(store));
}
}  // namespace

RegisterNavScreen::RegisterNavScreen(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), bar_(new NavBarLoginRegister(store, this)), body_(new QVBoxLayout) {
    setObjectName(QStringLiteral("RegisterNavScreen"));
    style::fillBackground(this, style::neutral10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    const int margin = kit::px(23);
    body_->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(body_, 1);

    // The system back action on the wizard's route: the wizard is left like by the arrow, and the
    // route closes at once.
    ui::setBackHandler(this, [&store] {
        detached(auth::RegisterSteps().leave(store));
        return true;
    });
    store.watch(cells::indexRegister, this, [this] { showStep(); });
    showStep();
}

void RegisterNavScreen::showStep() {
    if (step_) {
        step_->hide();
        // A step's own handler may be what changed the step.
        step_->deleteLater();
    }
    step_ = stepScreen(store_.read(cells::indexRegister), store_);
    body_->addWidget(step_);
}

QCoro::Task<> openChangeOfUser(QPointer<QWidget> over, state::Store& store) {
    const bool begun = co_await auth::RegisterSteps().beginChangeOfUser(store);
    if (begun) pushWizardOver(over, store);
}

QCoro::Task<> openRecovery(QPointer<QWidget> over, state::Store& store) {
    const bool begun = co_await auth::RegisterSteps().beginRecovery(store);
    if (begun) pushWizardOver(over, store);
}

}  // namespace tw
