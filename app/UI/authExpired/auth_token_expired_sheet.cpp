#include "UI/authExpired/auth_token_expired_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "style/general_style.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/services/feature_services.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "utils/secure_storage.h"

#include "toolkit/popup.h"
#include "toolkit/restartable_root.h"
#include "toolkit/scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw {

namespace {

// The same sheet, whatever the screen, opened by number through the kit.
const bool registered = [] {
    auto& services = kit::featureServices();
    services.sheets[kit::Sheet::AuthorisationExpired] =
        [](const kit::MyModalFields&, QWidget*, state::Store&) -> QWidget* { return new AuthTokenExpiredSheet; };
    services.sheetHeights[kit::Sheet::AuthorisationExpired] = AuthTokenExpiredSheet::kHeightFraction;
    return true;
}();

}  // namespace

AuthTokenExpiredSheet::AuthTokenExpiredSheet(QWidget* parent)
    : QWidget(parent),
      confirm_(new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                  .text = AppLocalizations::of().text(l10n::shell::confirm).toUpper(),
                                  .onPressed = [this] { detached(confirm()); }},
                                 nullptr, this)) {
    setObjectName(QStringLiteral("AuthTokenExpiredSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AuthTokenExpiredSheet { background: %1; }").arg(style::modalBackgroundColor.name()));
    const AppLocalizations& texts = AppLocalizations::of();
    const int inset = ui::scaledPx(24);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    layout->addSpacing(ui::scaledPx(32));

    auto* notice = new QLabel(texts.text(l10n::shell::authorizationExpired), this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setIndent(ui::scaledPx(30));
    notice->setFont(style::font(style::Face::Regular, 16));
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, style::neutral4);
    notice->setPalette(palette);
    layout->addWidget(notice);
    layout->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addWidget(confirm_);
    layout->addLayout(row);
}

QCoro::Task<> AuthTokenExpiredSheet::confirm() {
    QPointer<AuthTokenExpiredSheet> self = this;
    confirm_->setEnabled(false);
    try {
        co_await SecureStorage().deleteAllValues();
    } catch (const std::exception& error) {
        // Without the wipe there is no restart; the button can be pressed again.
        console::printLine(QString::fromUtf8(error.what()));
        failure_notice::tellKeyringRefusal(std::current_exception());
        if (self) self->confirm_->setEnabled(true);
        co_return;
    }
    if (self) ui::RestartableRoot::restartFrom(self);
}

void AuthTokenExpiredSheet::present(QObject* screen) {
    ui::showSheet(qobject_cast<QWidget*>(screen), new AuthTokenExpiredSheet,
                  {.heightFraction = kHeightFraction, .dismissible = false, .closesOnBack = false});
}

}  // namespace tw
