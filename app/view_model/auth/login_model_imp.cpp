#include "view_model/auth/login_model.h"

#include "state/store.h"
#include "utils/console.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"
#include "utils/validators.h"
#include "view_model/settings/expired_files_deletion_model.h"
#include "view_model/settings/updates_model.h"

#include <QCoro/QCoroFuture>

namespace tw::auth {

namespace {
const QString kSeparator = QStringLiteral("-------------------------");

PostLoginSync& passSlot() {
    static PostLoginSync pass;
    return pass;
}
}  // namespace

QCoro::Task<std::optional<QString>> LoginModelImp::getUserName() {
    console::printLine(QStringLiteral("get user name -------------------------"));
    co_return co_await SecureStorage().getValueByKey(QString(SecureStorage::kUsername));
}

QCoro::Task<PinCheck> LoginModelImp::checkPin(QString entered) {
    const PinCheck check = co_await PinGuard().check(std::move(entered));
    if (check.outcome != PinCheck::Accepted) co_return check;
    const QString no = QStringLiteral("false");
    const QList<SecureStorage::KeyValue> modesEnded{{QString(SecureStorage::kIsRegister), no},
                                                    {QString(SecureStorage::kIsRecPin), no}};
    try {
        co_await SecureStorage().addValues(modesEnded);
    } catch (const std::exception& error) {
        // Signed in with a mode still on, the backend calls would go as the wizard's: the login
        // stops here.
        console::printLine(QString::fromUtf8(error.what()));
        co_return PinCheck{PinCheck::StoreFailed, check.attemptsLeft};
    }
    co_return check;
}

QCoro::Task<> LoginModelImp::updateSettings(state::Store& ref) {
    const QString access = preferences::getInternetAccessType();
    co_await settings::UpdatesModelImp().setSwitchWifi(ref, access == u"wifi");
    console::printLine(access + kSeparator);
    const int months = settings::storedExpiredFilesPeriod();
    settings::ExpiredFilesDeletionMethodImp().setSliderValue(ref, double(months));
    console::printLine(QString::number(months) + kSeparator);
}

QCoro::Task<bool> LoginModelImp::connectionAllowsSync(state::Store& ref) {
    const QString preference = preferences::getInternetAccessType();
    co_await updateSettings(ref);
    if (!co_await Validators::checkInternetConnection()) co_return false;
    const QVariant connection =
        co_await platform::channel(channels::kConnectivity).invokeMethod(QStringLiteral("check"));
    co_return syncAllowedOn(preference, connection.toString());
}

bool syncAllowedOn(const QString& preference, const QString& connection) {
    return (connection == u"wifi" && preference == u"wifi") || (connection == u"mobile" && preference == u"mobile") ||
           connection == u"ethernet";
}

void setPostLoginSync(PostLoginSync pass) { passSlot() = std::move(pass); }

const PostLoginSync& postLoginSync() { return passSlot(); }

}  // namespace tw::auth
