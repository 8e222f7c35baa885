#include "share_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

void TwSharePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(
        registrar, tw::channels::kShare, [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            if (call.method != QLatin1String("shareFiles")) return result->notImplemented();
            // The desktop has no share sheet: its handler for the file type opens each file.
            const QStringList paths = call.argument(QStringLiteral("paths")).toStringList();
            const auto missing = [](const QString& path) { return path.isEmpty() || !QFileInfo(path).isFile(); };
            if (paths.isEmpty() || std::any_of(paths.begin(), paths.end(), missing))
                return result->success(QStringLiteral("unavailable"));
            bool opened = true;
            for (const QString& path : paths) opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && opened;
            result->success(opened ? QStringLiteral("success") : QStringLiteral("unavailable"));
        });
}
