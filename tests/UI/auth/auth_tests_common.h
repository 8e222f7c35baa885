// What the screen tests of the login and the wizard share: secure keys, a shown host, a first
// registration's start and the text of the snack bar.
#pragma once

#include "snack_bar.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/secure_storage.h"

#include "toolkit/app_host.h"

#include <memory>
#include <optional>

namespace tw::test {

inline std::optional<QString> storedKey(QLatin1StringView key) {
    return runTask(SecureStorage().getValueByKey(QString(key)));
}

inline void storeKey(QLatin1StringView key, std::optional<QString> value) {
    runTask(SecureStorage().addValue(QString(key), std::move(value)));
}

inline std::unique_ptr<ui::AppHost> shownHost() {
    auto host = std::make_unique<ui::AppHost>();
    host->resize(360, 690);
    host->show();
    return host;
}

// A new store and a shown host over the keys as the splash leaves them when it opens the wizard of
// a first registration.
inline void startFirstRegistration(std::unique_ptr<state::Store>& store, std::unique_ptr<ui::AppHost>& host) {
    runTask(SecureStorage().deleteAllValues());
    storeKey(SecureStorage::kIsRegister, QStringLiteral("true"));
    store = std::make_unique<state::Store>();
    host = shownHost();
}

}  // namespace tw::test
