#include "UI/navigationDrawer/shipCommunications/ship_communications.h"

#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/settings_tile.h"
#include "UI/navigationDrawer/shipCommunications/broken_box.h"
#include "UI/root/screen_registry.h"
#include "l10n/communications_texts.h"
#include "ui_items/icons.h"
#include "ui_items/look.h"

namespace tw::communications {

namespace texts = l10n::communications;

namespace {
QPixmap cardSymbol(kit::Icon icon) { return kit::iconPixmap(icon, style::primaryBlue, kit::px(24)); }
}  // namespace

ShipCommunications::ShipCommunications(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      brokenBox_(new settings::SettingsTile(cardSymbol(kit::Icon::SettingsApplications), {}, {}, this)),
      captures_(new settings::SettingsTile(cardSymbol(kit::Icon::Fish), {}, {}, this)),
      consult_(new settings::SettingsTile(cardSymbol(kit::Icon::ViewList), {}, {}, this)) {
    setObjectName(QStringLiteral("ShipCommunications"));
    // The hub's page has no side menu of its own: its menu button only records the title.
    settings::layOutTileHub(this, store, {brokenBox_, captures_, consult_});

    connect(brokenBox_, &settings::SettingsTile::tapped, this,
            [this] { open(kit::text(texts::kBrokenBoxTitle), new BrokenBox(store_)); });
    connect(captures_, &settings::SettingsTile::tapped, this, [this] {
        open(kit::text(texts::kCapturesTitle), screens::build(QLatin1String(screens::kReportCaptures), store_));
    });
    connect(consult_, &settings::SettingsTile::tapped, this, [this] {
        open(kit::text(texts::kConsult), screens::build(QLatin1String(screens::kConsultCommunications), store_));
    });
    connect(&LanguageState::instance(), &LanguageState::changed, this, &ShipCommunications::retranslate);
    settings::interceptBack(this, store, settings::TitleAfterLeaving::Old);
    retranslate();
}

void ShipCommunications::retranslate() {
    brokenBox_->setTitle(kit::text(texts::kReportBreakdown));
    brokenBox_->setSubtitle(kit::text(texts::kReportBreakdownText));
    captures_->setTitle(kit::text(texts::kReportCaptures));
    captures_->setSubtitle(kit::text(texts::kReportCapturesText));
    consult_->setTitle(kit::text(texts::kConsult));
    consult_->setSubtitle(kit::text(texts::kConsultText));
}

void ShipCommunications::open(const QString& title, QWidget* page) { settings::openFromHub(this, store_, title, page); }

static const screens::Attachment attachShipCommunications{
    screens::kShipCommunications, [](state::Store& store) -> QWidget* { return new ShipCommunications(store); }};

}  // namespace tw::communications
