#include "UI/auth/register_quaynet.h"

#include "UI/auth/auth_widgets.h"
#include "UI/auth/example_browser.h"
#include "l10n/auth_texts.h"
#include "style/assets.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "view_model/auth/register_model.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tw {

QWidget* appLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("appLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap image = style::assetImage(QStringLiteral("images/logo_app_v2_2x.png"));
    if (!image.isNull())
        logo->setPixmap(image.scaled(kit::px(500), kit::px(150), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return logo;
}

RegisterQuaynet::RegisterQuaynet(state::Store& store, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RegisterQuaynet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kit::px(80), 0, 0);
    layout->addWidget(appLogo(this));
    layout->addSpacing(kit::px(20));
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kPortalQuestion), kit::kMedium, 32, style::primaryBlue,
                                     Qt::AlignCenter, this));
    layout->addSpacing(kit::px(12));
    layout->addWidget(auth_ui::label(kit::text(l10n::auth::kPortalExplanation), kit::kRegular, 14, style::neutral5,
                                     Qt::AlignCenter, this));
    layout->addStretch();
    no_ = new kit::MyButton({.variant = kit::ButtonVariant::GreyOutlined,
                             .text = kit::text(l10n::auth::kNo).toUpper(),
                             .onPressed =
                                 [this, &store] {
                                     if (auto* navigator = ui::Navigator::of(this))
                                         navigator->push(new ExampleBrowser(store));
                                 }},
                            &store, this);
    yes_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                              .text = kit::text(l10n::auth::kYes).toUpper(),
                              .onPressed = [&store] { auth::RegisterModelImp().incrementIndex(store); }},
                             &store, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(no_, 1);
    buttons->addSpacing(kit::px(12));
    buttons->addWidget(yes_, 1);
    layout->addLayout(buttons);
}

}  // namespace tw
