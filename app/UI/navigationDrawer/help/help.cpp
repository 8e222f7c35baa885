#include "UI/navigationDrawer/help/help.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/setting_page_parts.h"
#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/settings_cells.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/icons.h"
#include "ui_items/look.h"
#include "view_model/help/help_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::help {

namespace {

namespace texts = l10n::settings;
using settings::plainText;

QPixmap chevron(bool up, const QColor& colour) {
    const int size = kit::px(24);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double low = size * (up ? 0.62 : 0.38), high = size * (up ? 0.38 : 0.62);
    painter.drawPolyline(QPolygonF{{size * 0.28, low}, {size * 0.5, high}, {size * 0.72, low}});
    return pixmap;
}

QPixmap swatch(const QColor& colour) {
    const int size = kit::px(20);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(pixmap.rect());
    return pixmap;
}

// The card's bar: tapped, pressed from the keyboard or through assistive technology, named by
// the section's title.
class HelpCard : public QWidget, public kit::Pressable {
public:
    HelpCard(HelpSection* section, std::function<QString()> name)
        : QWidget(section), section_(section), name_(std::move(name)) {
        makePressable(this);
    }
    void press() override { Q_EMIT section_->tapped(); }
    QString pressableName() const override { return name_(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    }

private:
    HelpSection* section_;
    std::function<QString()> name_;
};

}  // namespace

HelpSection::HelpSection(QWidget* parent)
    : QWidget(parent),
      card_(new HelpCard(this, [this] { return title_->text(); })),
      title_(plainText(card_, style::Face::Medium, 20, style::neutral4)),
      arrow_(new QLabel(card_)),
      body_(new QWidget(this)) {
    card_->setObjectName(QStringLiteral("helpCard"));
    card_->setAttribute(Qt::WA_StyledBackground, true);
    card_->setStyleSheet(QStringLiteral("#helpCard { background: white; }"));
    auto* bar = new QHBoxLayout(card_);
    bar->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    bar->addWidget(title_, 1);
    bar->addWidget(arrow_);
    new QGridLayout(body_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card_);
    column->addWidget(body_);
    setOpen(false);
}

void HelpSection::setOpen(bool open) {
    open_ = open;
    arrow_->setPixmap(chevron(open, open ? style::primaryBlue : style::neutral5));
    body_->setVisible(open);
}

void HelpSection::setTitle(const QString& title) { title_->setText(title); }

void HelpSection::setContent(const QString& heading, const std::vector<std::pair<QPixmap, QString>>& rows) {
    auto* grid = static_cast<QGridLayout*>(body_->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    grid->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    grid->setHorizontalSpacing(kit::px(12));
    grid->addWidget(plainText(body_, style::Face::SemiBold, 16, style::neutral4), 0, 0, 1, 2);
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setText(heading);
    int line = 1;
    for (const auto& [symbol, text] : rows) {
        auto* icon = new QLabel(body_);
        icon->setPixmap(symbol);
        auto* label = plainText(body_, style::Face::Medium, 14, style::neutral4);
        label->setText(text);
        grid->addWidget(icon, line, 0, Qt::AlignTop);
        grid->addWidget(label, line++, 1);
    }
    grid->setColumnStretch(1, 1);
}

Help::Help(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      icons_(new HelpSection(this)),
      colors_(new HelpSection(this)),
      terms_(plainText(this, style::Face::Medium, 12, style::primaryBlue)),
      privacy_(plainText(this, style::Face::Medium, 12, style::primaryBlue)) {
    setObjectName(QStringLiteral("Help"));
    setAutoFillBackground(true);
    for (auto* name : {terms_, privacy_}) {
        QFont font = name->font();
        font.setUnderline(true);
        name->setFont(font);
        name->setWordWrap(false);
    }
    auto* separator = plainText(this, style::Face::Medium, 12, style::neutral4);
    separator->setText(QStringLiteral("|"));
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("helpFooter"));
    footer->setAttribute(Qt::WA_StyledBackground, true);
    footer->setStyleSheet(
        QStringLiteral("#helpFooter { background: white; border-top: 1px solid %1; }").arg(style::neutral5.name()));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->addStretch(1);
    footerRow->addWidget(terms_);
    footerRow->addStretch(1);
    footerRow->addWidget(separator);
    footerRow->addStretch(1);
    footerRow->addWidget(privacy_);
    footerRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(8));
    column->addWidget(new NavBar(store, {}, this));
    column->addWidget(icons_);
    column->addWidget(colors_);
    column->addStretch(1);
    column->addWidget(footer);

    // Opening one section closes the other; closing leaves both closed.
    connect(icons_, &HelpSection::tapped, this, [this] {
        const bool open = store_.read(cells::boolHelpExpandedTileIcons);
        HelpModelImp().setBoolHelpExpandedTileIcons(store_, !open);
        if (!open) HelpModelImp().setBoolHelpExpandedTileColors(store_, false);
    });
    connect(colors_, &HelpSection::tapped, this, [this] {
        const bool open = store_.read(cells::boolHelpExpandedTileColors);
        HelpModelImp().setBoolHelpExpandedTileColors(store_, !open);
        if (!open) HelpModelImp().setBoolHelpExpandedTileIcons(store_, false);
    });
    store.watch(cells::boolHelpExpandedTileIcons, this, [this] { redraw(); });
    store.watch(cells::boolHelpExpandedTileColors, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Help::redraw);
    settings::interceptBack(this, store, settings::TitleAfterLeaving::Old);
    redraw();
}

void Help::redraw() {
    const int symbol = kit::px(24);
    icons_->setTitle(kit::text(texts::kIconography));
    icons_->setContent(
        kit::text(texts::kDocumentIcons),
        {{kit::iconPixmap(kit::Icon::Share, style::neutral5, symbol), kit::text(texts::kIconShared)},
         {kit::iconPixmap(kit::Icon::Group, style::neutral5, symbol), kit::text(texts::kIconSharedWithPermission)},
         {kit::iconPixmap(kit::Icon::NoEntry, style::neutral5, symbol),
          kit::text(texts::kIconSharedWithoutPermission)}});
    icons_->setOpen(store_.read(cells::boolHelpExpandedTileIcons));
    colors_->setTitle(kit::text(texts::kColors));
    colors_->setContent(kit::text(texts::kStatusColors),
                        {{swatch(style::warningGreen), kit::text(texts::kColorValid)},
                         {swatch(style::warningYellow), kit::text(texts::kColorExpiring)},
                         {swatch(style::warningRed), kit::text(texts::kColorInvalid)}});
    colors_->setOpen(store_.read(cells::boolHelpExpandedTileColors));
    terms_->setText(kit::text(texts::kTermsAndConditions));
    privacy_->setText(kit::text(texts::kPrivacyPolicy));
}

static const screens::Attachment attachHelp{screens::kHelp,
                                            [](state::Store& store) -> QWidget* { return new Help(store); }};

}  // namespace tw::help
