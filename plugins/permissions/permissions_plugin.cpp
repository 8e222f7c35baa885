#include "permissions_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QSet>

namespace {

const QSet<QString> kKnownPermissions{QStringLiteral("storage"), QStringLiteral("camera"), QStringLiteral("location"),
                                      QStringLiteral("manageExternalStorage")};

// The desktop asks nothing: every permission is granted, except those listed (comma-separated)
// in TIDEWATCH_DENIED_PERMISSIONS when the component registers, which lets a test or a user
// see how the application behaves when one is refused.
QSet<QString> deniedPermissions() {
    QSet<QString> denied;
    const QStringList names =
        qEnvironmentVariable("TIDEWATCH_DENIED_PERMISSIONS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) denied.insert(name.trimmed());
    return denied;
}

}  // namespace

void TwPermissionsPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(
        registrar, tw::channels::kPermissions,
        [denied = deniedPermissions()](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            if (call.method != QLatin1String("check") && call.method != QLatin1String("request"))
                return result->notImplemented();
            const QString permission = tw::plugins::stringArgument(call, "permission");
            if (!kKnownPermissions.contains(permission))
                return result->error(QStringLiteral("bad-argument"),
                                     QStringLiteral("Unknown permission %1").arg(permission));
            result->success(denied.contains(permission) ? QStringLiteral("denied") : QStringLiteral("granted"));
        });
}
