#include "UI/authExpired/auth_token_expired_sheet.h"
#include "UI/root/start_up.h"
#include "style/assets.h"
#include "style/general_style.h"
#include "tidewatch_engine.h"
#include "utils/authorisation_expired.h"
#include "utils/db_helper.h"
#include "utils/deployment_settings.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "utils/user_files.h"

#include "toolkit/snack_bar.h"

#include <QThreadPool>
#include <QWidget>

namespace {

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

}  // namespace

// The engine calls this once its view exists and the platform components are registered.
extern "C" TW_PLUGIN_EXPORT void TwAppMain(const TwAppContext* context) {
    tw::platform::attach(context->messenger);
    // What an earlier version left readable by others is narrowed once per start, beside the first
    // frame: what is made from now on is made the user's alone.
    QThreadPool::globalInstance()->start([] {
        tw::user_files::narrow(tw::user_files::dataFolder());
        tw::user_files::narrow(tw::user_files::cacheFolder());
    });
    auto* view = static_cast<QWidget*>(context->view_widget);
    if (!tw::loadSqliteLibrary())
        return tw::stopStartUp(view, QStringLiteral("The SQLite library could not be loaded"));
    if (const auto refusal = tw::baseUrlRefusal(tw::deploymentSettings().baseUrl))
        return tw::stopStartUp(view, *refusal);
    if (const auto refusal = tw::applyDeploymentSettings()) return tw::stopStartUp(view, *refusal);
    const QString assets = QString::fromUtf8(context->assets_path);
    tw::style::setAssetsRoot(assets);
    applyTheme();
    tw::setAuthorisationExpiredPresenter(&tw::AuthTokenExpiredSheet::present);
    tw::detached(tw::startInterface(view));
}

// The engine calls this before it unloads the library.
extern "C" TW_PLUGIN_EXPORT void TwAppShutdown() { tw::setAuthorisationExpiredPresenter({}); }
