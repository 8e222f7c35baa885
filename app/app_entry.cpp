#include "UI/authExpired/auth_token_expired_sheet.h"
#include "UI/root/my_app.h"
#include "style/assets.h"
#include "style/general_style.h"
#include "tidewatch_engine.h"
#include "utils/authorisation_expired.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/deployment_settings.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"

#include "toolkit/restartable_root.h"
#include "toolkit/snack_bar.h"

#include <QCoro/QCoroFuture>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace {

QVariantMap sizeArguments(const QSize& size) {
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

// One call to the window-management component.
QFuture<QVariant> callWindow(const char* method, const QVariantMap& arguments = {}) {
    return tw::platform::channel(tw::channels::kWindowManager).invokeMethod(QString::fromLatin1(method), arguments);
}

QVariantMap flag(bool value) { return {{QStringLiteral("value"), value}}; }

// Sizes, centres and locks the main window; runs alongside the first frames of the interface.
QCoro::Task<> setUpWindow(QSize size) {
    const QVariantMap sized = sizeArguments(size);
    const QVariantMap title{{QStringLiteral("title"), QStringLiteral("Keelbook")}};
    co_await callWindow("setSize", sized);
    co_await callWindow("center");
    co_await callWindow("setMinimumSize", sized);
    co_await callWindow("setMaximumSize", sized);
    co_await callWindow("setAlwaysOnTop", flag(true));
    co_await callWindow("setTitle", title);
    // Once the window is ready to be shown.
    co_await callWindow("center");
    co_await callWindow("setMinimumSize", sized);
    co_await callWindow("setMaximumSize", sized);
    co_await callWindow("setMaximizable", flag(false));
    co_await callWindow("show");
    co_await callWindow("focus");
}

void applyTheme() {
    tw::ui::SnackBarTheme& snack = tw::ui::snackBarTheme();
    snack.success = tw::style::warningGreen;
    snack.failure = tw::style::warningRed;
    snack.partial = tw::style::warningYellow;
    snack.nothing = tw::style::neutral1;
    snack.text = tw::style::neutral11;
    snack.font = tw::style::unscaledFont(tw::style::Face::Medium, 14);
    snack.textUnits = 14;
}

QSize sizeOf(const QVariantMap& answer) {
    return {answer.value(QStringLiteral("width")).toInt(), answer.value(QStringLiteral("height")).toInt()};
}

QFuture<QVariant> windowSize() {
    return tw::platform::channel(tw::channels::kWindowSize).invokeMethod(QStringLiteral("getWindowSize"));
}

// Reads the window's size, starts the window set-up without waiting for it, then builds the
// root of the interface in the view.
QCoro::Task<> startInterface(QPointer<QWidget> view) {
    const QVariantMap answer = (co_await windowSize()).toMap();
    const QSize size = sizeOf(answer);
    tw::console::printLine(QString::fromLatin1("Size: [") + QString::number(size.width()) + QString::fromLatin1(", ") +
                           QString::number(size.height()) + QString::fromLatin1("]"));
    tw::detached(setUpWindow(size + QSize(50, 50)));
    if (!view) co_return;
    auto* root = new tw::ui::RestartableRoot([] { return new tw::MyApp; }, view);
    root->setObjectName(QString::fromLatin1("AppRoot"));
    view->layout()->addWidget(root);
}

}  // namespace

// The engine calls this once its view exists and the platform components are registered.
extern "C" TW_PLUGIN_EXPORT void TwAppMain(const TwAppContext* context) {
    tw::platform::attach(context->messenger);
    if (!tw::loadSqliteLibrary()) {
        tw::console::printLine(QStringLiteral("The SQLite library could not be loaded; the application stops."));
        return;
    }
    if (const auto refusal = tw::baseUrlRefusal(tw::deploymentSettings().baseUrl)) {
        tw::console::printLine(*refusal + QStringLiteral("; the application stops."));
        return;
    }
    if (const auto problem = tw::applyDeploymentSettings()) tw::console::printLine(*problem);
    const QString assets = QString::fromUtf8(context->assets_path);
    tw::style::setAssetsRoot(assets);
    tw::style::loadFonts(assets);
    applyTheme();
    tw::setAuthorisationExpiredPresenter(&tw::AuthTokenExpiredSheet::present);
    tw::detached(startInterface(static_cast<QWidget*>(context->view_widget)));
}

// The engine calls this before it unloads the library.
extern "C" TW_PLUGIN_EXPORT void TwAppShutdown() { tw::setAuthorisationExpiredPresenter({}); }
