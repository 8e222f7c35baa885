#include "UI/auth/auth_dialogs.h"

#include "UI/auth/auth_widgets.h"
#include "UI/auth/register_nav_screen.h"
#include "l10n/auth_texts.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/detached.h"

#include "toolkit/popup.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tw {

namespace {
QWidget* whitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    style::fillBackground(panel, style::neutral11);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    layout->setSpacing(kit::px(8));
    return panel;
}

kit::MyLabel* heading(const l10n::TextPair& text, QWidget* parent) {
    return auth_ui::label(kit::text(text), kit::kMedium, 20, style::neutral1, Qt::AlignLeft, parent);
}

kit::MyLabel* runningText(const QString& text, QWidget* parent) {
    return auth_ui::label(text, kit::kRegular, 16, style::neutral4, Qt::AlignLeft, parent);
}

QWidget* invalidCredentialsContent() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invalidCredentialsDialog"));
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(kit::px(24));

    auto* first = whitePanel(content);
    first->layout()->addWidget(heading(l10n::auth::kInvalidCredentials, first));
    first->layout()->addWidget(runningText(kit::text(l10n::auth::kInvalidCredentialsText), first));
    layout->addWidget(first);
    layout->addWidget(new kit::MySeparator(kit::text(l10n::auth::kOr).toUpper(), content));

    auto* second = whitePanel(content);
    second->layout()->addWidget(heading(l10n::auth::kUserDoesNotExist, second));
    second->layout()->addWidget(runningText(kit::text(l10n::auth::kAccessThe) + QLatin1Char(' '), second));
    // The portal's name reads as a link; the portal's address is not ours to guess, so it leads
    // nowhere.
    second->layout()->addWidget(new auth_ui::TextLink(kit::text(l10n::auth::kPortalName), 16, {}, second));
    second->layout()->addWidget(runningText(kit::text(l10n::auth::kRegisterOnPlatform), second));
    layout->addWidget(second);
    return content;
}

QWidget* recoverAccessContent(QWidget* login, state::Store& store) {
    auto* content = whitePanel(nullptr);
    content->setObjectName(QStringLiteral("recoverAccessDialog"));
    content->layout()->addWidget(heading(l10n::auth::kRecoverAccessTitle, content));
    content->layout()->addWidget(runningText(kit::text(l10n::auth::kFailedThreeTimes) + QLatin1Char(' '), content));
    QPointer<QWidget> over = login;
    auto* link = new auth_ui::TextLink(kit::text(l10n::auth::kRecoverAccessLink), 16, [content, over, &store] {
        if (auto* popup = ui::Popup::of(content)) popup->dismiss();
        detached(openRecovery(over, store));
    });
    link->setObjectName(QStringLiteral("recoverAccessLink"));
    content->layout()->addWidget(link);
    return content;
}

const bool dialogsRegistered = [] {
    auto& dialogs = kit::featureServices().dialogs;
    dialogs[kInvalidCredentialsDialog] = [](const kit::MyDialogFields&, QWidget*, state::Store&) {
        return invalidCredentialsContent();
    };
    dialogs[kRecoverAccessDialog] = [](const kit::MyDialogFields&, QWidget* context, state::Store& store) {
        return recoverAccessContent(context, store);
    };
    return true;
}();
}  // namespace

ui::Popup* showInvalidCredentialsDialog(QWidget* context, state::Store& store) {
    return kit::openDialog(context, store, {.dialogNumber = kInvalidCredentialsDialog});
}

ui::Popup* showRecoverAccessDialog(QWidget* login, state::Store& store) {
    return kit::openDialog(login, store, {.dialogNumber = kRecoverAccessDialog});
}

}  // namespace tw
