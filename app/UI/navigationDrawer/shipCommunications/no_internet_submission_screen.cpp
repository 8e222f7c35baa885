#include "UI/navigationDrawer/shipCommunications/no_internet_submission_screen.h"

#include "UI/auth/auth_widgets.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/root/screen_registry.h"
#include "l10n/auth_texts.h"
#include "l10n/communications_texts.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "utils/detached.h"
#include "utils/validators.h"

#include "toolkit/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::communications {

namespace texts = l10n::communications;

NoInternetSubmissionScreen::NoInternetSubmissionScreen(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("NoInternetSubmissionScreen"));
    style::fillBackground(this, style::neutral10);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new NavBarOneScreen(store, this));
    auto* column = new QVBoxLayout;
    const int inset = kit::px(23);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(kit::px(16));
    outer->addLayout(column, 1);

    column->addWidget(auth_ui::label(kit::text(texts::kNoInternetHeading), kit::kSemiBold, 20, style::neutral4));
    // The link would open the system's network settings; this desktop has no such page for the
    // program to open, so the words are drawn as the link they are and act on nothing.
    auto* sentence = new QLabel(kit::text(texts::kMakeSureYouHave).toHtmlEscaped() + QStringLiteral(" <a href=\"#\">") +
                                    (kit::text(texts::kWifi) + QLatin1Char(' ') + kit::text(texts::kOr) +
                                     QLatin1Char(' ') + kit::text(texts::kMobileData))
                                        .toHtmlEscaped() +
                                    QStringLiteral("</a> ") + kit::text(texts::kTurnedOn).toHtmlEscaped(),
                                this);
    sentence->setTextFormat(Qt::RichText);
    sentence->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    sentence->setWordWrap(true);
    sentence->setFont(kit::face(kit::kRegular, 14));
    QPalette colours = sentence->palette();
    colours.setColor(QPalette::WindowText, style::neutral4);
    colours.setColor(QPalette::Link, style::primaryBlue);
    sentence->setPalette(colours);
    column->addWidget(sentence);
    column->addWidget(auth_ui::label(kit::text(texts::kPendingNotice), kit::kRegular, 14, style::neutral5));
    column->addStretch(1);

    tryAgain_ = new kit::MyButton({.variant = kit::ButtonVariant::Outlined,
                                   .text = kit::text(texts::kTryAgain).toUpper(),
                                   .onPressed = [this] { detached(tryAgain()); }},
                                  &store, this);
    pending_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                  .text = kit::text(texts::kPendingCommunications).toUpper(),
                                  .onPressed = [this] { openPendingCommunications(); }},
                                 &store, this);
    for (auto* button : {tryAgain_, pending_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(button);
    }
}

QCoro::Task<> NoInternetSubmissionScreen::tryAgain() {
    // One check at a time; each check that finds a connection opens one Confirm PIN page.
    if (checking_) co_return;
    checking_ = true;
    QPointer<NoInternetSubmissionScreen> self(this);
    bool connected = false;
    bool checked = true;
    try {
        auto checking = Validators::checkInternetConnection();
        connected = co_await checking;
    } catch (const std::exception&) {
        checked = false;  // a check that could not be made ends the tap without a message
    }
    if (!self) co_return;
    checking_ = false;
    if (!checked) co_return;
    // The index was set by the report that opened this page, and stays as it set it.
    if (!connected) {
        auth_ui::snack(this, l10n::auth::kNoInternet, ui::SnackKind::Failure);
    } else if (auto* navigator = ui::Navigator::of(this)) {
        navigator->push(new ConfirmPin(store_));
    }
    Q_EMIT retried(connected);
}

void NoInternetSubmissionScreen::openPendingCommunications() {
    if (auto* navigator = ui::Navigator::of(this))
        navigator->push(screens::build(QLatin1String(screens::kConsultCommunications), store_));
}

}  // namespace tw::communications
