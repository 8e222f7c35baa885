// What the screen tests of the login and the wizard share: secure keys, a shown host and the
// text of its snack bar.
#pragma once

#include "task_runner.h"
#include "utils/secure_storage.h"

#include "toolkit/app_host.h"

#include <QLabel>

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

// The text of the snack bar shown now, empty when none.
inline QString snackText(const ui::AppHost& host) {
    const QWidget* bar = host.snackBar();
    const auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
}

}  // namespace tw::test
