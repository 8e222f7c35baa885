#include "UI/splash/splash_screen.h"

#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "style/assets.h"
#include "style/general_style.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "utils/secure_storage.h"
#include "view_model/auth/account_backup.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/scale.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>

#include <QCoro/QCoroTimer>

namespace tw {

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// A window that is never drawn (minimised, or not shown) still decides after this long.
constexpr int kUndrawnWindowDecisionMs = 200;

// Waits until the frame that shows the chosen screen has been drawn.
QCoro::Task<> afterFrame() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}
}  // namespace

SplashScreen::SplashScreen(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), layout_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("SplashScreen"));
    style::fillBackground(this, style::neutral10);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("splashLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap image = style::coveringAssetImage(QStringLiteral("images/logo_app_v2_2x.png"),
                                                    QSize(ui::scaledPx(400), ui::scaledPx(150)));
    if (!image.isNull()) logo->setPixmap(image);
    logo_ = logo;
    layout_->addWidget(logo_);

    connect(&LanguageState::instance(), &LanguageState::changed, this, &SplashScreen::build);
    // The first decision waits for the logo's first frame: its secure-storage read loads the
    // keyring libraries, which would otherwise hold that frame back.
    logo_->installEventFilter(this);
    QTimer::singleShot(kUndrawnWindowDecisionMs, this, &SplashScreen::decideAfterFirstFrame);
    build();
}

void SplashScreen::build() {
    if (content_) content_->deleteLater();
    content_ = nullptr;
    layout_->setCurrentWidget(logo_);
    ++generation_;
    if (!waitingForFirstFrame_) detached(decide(generation_));
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
    // Queued, so the frame is finished and on screen before the decision's work begins.
    if (watched == logo_ && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &SplashScreen::decideAfterFirstFrame);
    return QWidget::eventFilter(watched, event);
}

void SplashScreen::decideAfterFirstFrame() {
    if (!waitingForFirstFrame_) return;
    waitingForFirstFrame_ = false;
    logo_->removeEventFilter(this);
    detached(decide(generation_));
}

QCoro::Task<std::optional<QString>> SplashScreen::checkIfUserHasAccount() {
    SecureStorage storage;
    co_await storage.isFirstRun();
    // A change of user cut short by a quit must not leave its half-typed values as the account.
    co_await auth::AccountBackup().restoreAbandoned();
    co_return co_await storage.getValueByKey(QString(SecureStorage::kHasAccount));
}

QCoro::Task<> SplashScreen::decide(int generation) {
    QPointer<SplashScreen> self = this;
    std::optional<QString> hasAccount;
    try {
        hasAccount = co_await checkIfUserHasAccount();
    } catch (const std::exception& error) {
        // A failed check counts as no account.
        console::printLine(QString::fromUtf8(error.what()));
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    // A newer build (or the end of the screen) replaces this decision.
    if (!self || generation != generation_) co_return;
    const char* screen = hasAccount ? screens::kLogin : screens::kRegisterNavScreen;
    // Registered only now, once: the splash shows no text, so its first frame does not wait for
    // the font database.
    style::loadFonts();
    content_ = screens::build(QLatin1String(screen), store_);
    layout_->addWidget(content_);
    layout_->setCurrentWidget(content_);
    Q_EMIT decided(hasAccount.has_value());
    co_await afterFrame();
    if (!self) co_return;
    try {
        if (hasAccount) co_await loginSettings();
        else co_await registerSettings();
    } catch (const std::exception& error) {
        // The title stays as it was.
        console::printLine(QString::fromUtf8(error.what()));
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    if (self) Q_EMIT settled();
}

QCoro::Task<> SplashScreen::registerSettings() {
    BottomNavModelImp().setTitle(store_, AppLocalizations::of().text(l10n::shell::authorization));
    co_await SecureStorage().addValue(QString(SecureStorage::kIsRegister), kTrue);
}

QCoro::Task<> SplashScreen::loginSettings() {
    QPointer<SplashScreen> self = this;
    SecureStorage storage;
    const auto changingLanguage = co_await storage.getValueByKey(QString(SecureStorage::kIsChangingLanguage));
    // The store ends with the screen.
    if (!self) co_return;
    state::Store& store = store_;
    if (changingLanguage == kTrue) {
        BottomNavModelImp().setTitle(store, AppLocalizations::of().text(l10n::shell::language));
        co_await storage.addValue(QString(SecureStorage::kIsChangingLanguage), kFalse);
    } else {
        BottomNavModelImp().setTitle(store, AppLocalizations::of().text(l10n::shell::login));
        co_await storage.addValue(QString(SecureStorage::kIsRegister), kFalse);
    }
}

}  // namespace tw
