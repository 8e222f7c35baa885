#include "UI/authExpired/auth_token_expired_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "style/general_style.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/secure_storage.h"

#include "toolkit/popup.h"
#include "toolkit/restartable_root.h"
#include "toolkit/scale.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

AuthTokenExpiredSheet::AuthTokenExpiredSheet(QWidget* parent) : QWidget(parent), confirm_(new QPushButton(this)) {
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

    confirm_->setText(texts.text(l10n::shell::confirm).toUpper());
    confirm_->setFont(style::font(style::Face::SemiBold, 14));
    confirm_->setMinimumHeight(ui::scaledPx(50));
    confirm_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %2px; }")
                                .arg(style::primaryBlue.name())
                                .arg(ui::scaledPx(8)));
    layout->addWidget(confirm_);
    connect(confirm_, &QPushButton::clicked, this, [this] { detached(confirm()); });
}

QCoro::Task<> AuthTokenExpiredSheet::confirm() {
    QPointer<AuthTokenExpiredSheet> self = this;
    confirm_->setEnabled(false);
    try {
        co_await SecureStorage().deleteAllValues();
    } catch (const std::exception& error) {
        // Without the wipe there is no restart; the button can be pressed again.
        console::printLine(QString::fromUtf8(error.what()));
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
