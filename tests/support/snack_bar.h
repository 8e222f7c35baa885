// What the snack bar of a host says. Header only: it needs the application library, which the
// support library does not link.
#pragma once

#include "toolkit/app_host.h"

#include <QLabel>
#include <QString>

namespace tw::test {

// The text of the snack bar shown now, empty when none.
inline QString snackText(const ui::AppHost& host) {
    const QWidget* bar = host.snackBar();
    const auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
}

}  // namespace tw::test
