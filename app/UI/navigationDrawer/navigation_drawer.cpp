#include "UI/navigationDrawer/navigation_drawer.h"

#include "UI/bottomNavigation/shell_icons.h"
#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "state/settings_cells.h"
#include "style/assets.h"
#include "style/general_style.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/preferences.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"
#include "toolkit/scale.h"
#include "ui_items/basics/pressable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {
const l10n::TextPair kEntryTexts[] = {l10n::shell::documentManagement, l10n::shell::settings, l10n::shell::help};

// A row that runs its action when tapped, pressed from the keyboard or through assistive
// technology, named by its label.
class MenuItem : public QWidget, public kit::Pressable {
public:
    MenuItem(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        makePressable(this);
    }
    void setLabel(QLabel* label) { label_ = label; }
    void press() override { onTap_(); }
    QString pressableName() const override { return label_ ? label_->text() : QString(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    }

private:
    std::function<void()> onTap_;
    QLabel* label_ = nullptr;
};
}  // namespace

NavigationDrawer::NavigationDrawer(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("NavigationDrawer"));
    style::fillBackground(this, Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeMenu"));
    close->setAutoRaise(true);
    close->setIcon(shellIcon(ShellIcon::Close, style::primaryDarkBlue, ui::scaledPx(24)));
    close->setIconSize(QSize(ui::scaledPx(24), ui::scaledPx(24)));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    close_ = close;
    layout->addWidget(close, 0, Qt::AlignLeft);

    auto* logo = new QLabel(this);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap image = style::assetImage(QStringLiteral("images/logo_app_v2_small_2x.png"));
    if (!image.isNull())
        logo->setPixmap(
            image.scaled(ui::scaledPx(200), ui::scaledPx(105), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setFixedHeight(ui::scaledPx(105));
    layout->addWidget(logo);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(ui::scaledPx(1));
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(style::neutral7.name()));
    layout->addWidget(divider);

    const ShellIcon icons[] = {ShellIcon::Assignment, ShellIcon::Settings, ShellIcon::Help};
    for (int position = 0; position < 3; ++position) {
        const QIcon icon = shellIcon(icons[position], style::neutral5, ui::scaledPx(24));
        entries_.push_back(buildMenuItem(
            icon,
            [this, position] {
                const QString title = AppLocalizations::of().text(kEntryTexts[position]);
                if (position == 1) detached(openSettings(title));
                else openEntry(title, position == 0 ? 0 : 4);
            },
            QString()));
        layout->addWidget(entries_.back());
    }
    layout->addStretch(1);

    logout_ = new QPushButton(this);
    logout_->setObjectName(QStringLiteral("logout"));
    logout_->setFixedHeight(ui::scaledPx(50));
    logout_->setFont(style::font(style::Face::SemiBold, 14));
    logout_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 0; }")
            .arg(style::warningRed.name()));
    connect(logout_, &QPushButton::clicked, this, &NavigationDrawer::onLogout);
    layout->addWidget(logout_);

    connect(&LanguageState::instance(), &LanguageState::changed, this, &NavigationDrawer::retranslate);
    retranslate();
}

QWidget* NavigationDrawer::entry(int position) const { return entries_[size_t(position)]; }

QWidget* NavigationDrawer::buildMenuItem(const QIcon& icon, std::function<void()> onTap, const QString& text) {
    auto* item = new MenuItem(std::move(onTap), this);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(ui::scaledPx(16), ui::scaledPx(12), ui::scaledPx(16), ui::scaledPx(12));
    auto* iconLabel = new QLabel(item);
    iconLabel->setPixmap(icon.pixmap(ui::scaledPx(24), ui::scaledPx(24)));
    auto* label = new QLabel(text, item);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style::font(style::Face::Regular, 16));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style::neutral4);
    label->setPalette(palette);
    row->addWidget(iconLabel);
    row->addSpacing(ui::scaledPx(16));
    row->addWidget(label, 1);
    item->setLabel(label);
    entryLabels_.push_back(label);
    return item;
}

void NavigationDrawer::retranslate() {
    const AppLocalizations& texts = AppLocalizations::of();
    for (size_t i = 0; i < entryLabels_.size(); ++i) entryLabels_[i]->setText(texts.text(kEntryTexts[i]));
    logout_->setText(texts.text(l10n::shell::logout).toUpper());
    close_->setAccessibleName(texts.text(l10n::shell::closeMenu));
    close_->setToolTip(close_->accessibleName());
}

void NavigationDrawer::openEntry(const QString& title, int index) {
    BottomNavModelImp navigation;
    navigation.setTitle(store_, title);
    navigation.incrementAppLayer(store_);
    selectedItem(this, store_, index);
}

QCoro::Task<> NavigationDrawer::openSettings(QString title) {
    QPointer<NavigationDrawer> self = this;
    state::Store& store = store_;
    BottomNavModelImp navigation;
    navigation.setTitle(store, title);
    navigation.incrementAppLayer(store);
    co_await loadLanguageChoice(store);
    if (self) selectedItem(self, store, 3);
}

void NavigationDrawer::selectedItem(QWidget* context, state::Store& store, int index) {
    static const char* const targets[] = {screens::kSynchronization, screens::kThirdPartyDocuments,
                                          screens::kShipCommunications, screens::kSettings, screens::kHelp};
    console::printLine(QStringLiteral("---------- index") + QString::number(index));
    if (index < 0 || index > 4) return;
    if (auto* navigator = ui::Navigator::rootOf(context))
        navigator->push(screens::build(QLatin1String(targets[index]), store));
}

QCoro::Task<> NavigationDrawer::loadLanguageChoice(state::Store& store) {
    try {
        const QLocale locale = preferences::getLocale();
        const bool portuguese = locale.language() == QLocale::Portuguese;
        console::printLine(portuguese ? QLatin1String("pt") : QLatin1String("en"));
        store.set(cells::isPortugueseLanguage, portuguese);
        store.set(cells::isEnglishLanguage, !portuguese);
    } catch (const std::exception& error) {
        console::printLine(QLatin1String("Error: ") + QString::fromUtf8(error.what()));
    }
    co_return;
}

void NavigationDrawer::onLogout() {
    console::printLine(QStringLiteral("terminar sessao - route para o login"));
    BottomNavModelImp().setTitle(store_, AppLocalizations::of().text(l10n::shell::login));
    if (auto* navigator = ui::Navigator::rootOf(this)) navigator->replaceAllNamed(QStringLiteral("/login"));
}

}  // namespace tw
