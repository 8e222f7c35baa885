#include "UI/navigationDrawer/settings/settings.h"

#include "UI/navigationDrawer/settings/expired_files_deletion.h"
#include "UI/navigationDrawer/settings/language.h"
#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/settings_tile.h"
#include "UI/navigationDrawer/settings/updates.h"
#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/global_cells.h"
#include "state/settings_cells.h"
#include "style/general_style.h"
#include "ui_items/icons.h"
#include "ui_items/look.h"

#include <QPainter>
#include <QPainterPath>

namespace tw::settings {

namespace {

namespace texts = l10n::settings;

// The kit has no refresh or remove-circle symbol: both are drawn here as outlines.
QPixmap outlineSymbol(bool refresh) {
    const int size = kit::px(24);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style::primaryBlue, size / 12.0, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring = QRectF(0, 0, size, size).adjusted(size * 0.15, size * 0.15, -size * 0.15, -size * 0.15);
    if (refresh) {
        painter.drawArc(ring, 90 * 16, 300 * 16);
        const QPointF tip(ring.center().x(), ring.top());
        QPainterPath head;
        head.moveTo(tip + QPointF(-size * 0.12, -size * 0.1));
        head.lineTo(tip);
        head.lineTo(tip + QPointF(-size * 0.12, size * 0.1));
        painter.drawPath(head);
    } else {
        painter.drawEllipse(ring);
        painter.drawLine(QPointF(size * 0.32, size / 2.0), QPointF(size * 0.68, size / 2.0));
    }
    return pixmap;
}

}  // namespace

Settings::Settings(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      updates_(new SettingsTile(outlineSymbol(true), {}, {}, this)),
      removal_(new SettingsTile(outlineSymbol(false), {}, {}, this)),
      language_(new SettingsTile(kit::iconPixmap(kit::Icon::Language, style::primaryBlue, kit::px(24)), {}, {}, this)) {
    setObjectName(QStringLiteral("Settings"));
    layOutTileHub(this, store, {updates_, removal_, language_});

    connect(updates_, &SettingsTile::tapped, this,
            [this] { open(kit::text(texts::kUpdatesTitle), new Updates(store_)); });
    connect(removal_, &SettingsTile::tapped, this,
            [this] { open(kit::text(texts::kRemovalTitle), new ExpiredFilesDeletion(store_)); });
    connect(language_, &SettingsTile::tapped, this,
            [this] { open(kit::text(texts::kLanguageTitle), new Language(store_)); });

    store.watch(cells::switchWifi, this, [this] { redraw(); });
    store.watch(cells::sliderValue, this, [this] { redraw(); });
    store.watch(cells::isPortugueseLanguage, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Settings::redraw);
    interceptBack(this, store, TitleAfterLeaving::Old);
    redraw();
}

void Settings::redraw() {
    updates_->setTitle(kit::text(texts::kDocumentUpdates));
    updates_->setSubtitle(
        kit::text(store_.read(cells::switchWifi) ? texts::kUpdatesUsingWifi : texts::kUpdatesUsingMobile));
    removal_->setTitle(kit::text(texts::kExpiredRemovalCard));
    removal_->setSubtitle(QString::number(int(store_.read(cells::sliderValue))) + QLatin1Char(' ') +
                          kit::text(texts::kMonthsAfterPrescription));
    language_->setTitle(kit::text(texts::kLanguageTitle));
    language_->setSubtitle(kit::text(store_.read(cells::isPortugueseLanguage) ? texts::kPortuguese : texts::kEnglish));
}

void Settings::open(const QString& title, QWidget* screen) { openFromHub(this, store_, title, screen); }

static const screens::Attachment attachSettings{screens::kSettings,
                                                [](state::Store& store) -> QWidget* { return new Settings(store); }};

}  // namespace tw::settings
