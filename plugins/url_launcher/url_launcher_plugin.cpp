#include "url_launcher_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Only what the application opens: web pages, mail and phone numbers; never a local file or
// another program's scheme.
bool launchable(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) && !url.path().isEmpty();
}

// A mail or phone link opens with its address or number only: a query could make the mail
// program attach a local file ("?attach=") or copy someone in, and a dialler has no use for one.
QUrl withoutParameters(QUrl url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) url.setQuery(QString());
    return url;
}

}  // namespace

void TwUrlLauncherPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(
        registrar, tw::channels::kUrlLauncher,
        [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            const QUrl url = withoutParameters(QUrl(tw::plugins::stringArgument(call, "url"), QUrl::StrictMode));
            if (call.method == QLatin1String("canLaunch")) return result->success(launchable(url));
            if (call.method == QLatin1String("launch"))
                return result->success(launchable(url) && QDesktopServices::openUrl(url));
            result->notImplemented();
        });
}
