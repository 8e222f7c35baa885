// Checks that screens' tests share: no label of a shown kit button is cut.
#pragma once

#include "ui_items/basics/my_button.h"

#include <QDebug>
#include <QWidget>

#include <algorithm>

namespace tw::test {

// Each shown button's label is drawn whole, on as many lines as it needs, never ending in "…".
inline bool buttonLabelsAreWhole(const QWidget* screen) {
    const QChar ellipsis(0x2026);
    for (const kit::MyButton* button : screen->findChildren<kit::MyButton*>()) {
        if (!button->isVisible() || button->shownText().isEmpty()) continue;
        const QStringList lines = button->labelLines(button->width());
        QString joined = lines.join(QString());
        QString shown = button->shownText();
        const bool whole = joined.remove(QLatin1Char(' ')) == shown.remove(QLatin1Char(' '));
        const bool cut =
            std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.endsWith(ellipsis); });
        if (!whole || cut) {
            qWarning() << "cut label:" << button->shownText() << "drawn as" << lines;
            return false;
        }
    }
    return true;
}

}  // namespace tw::test
