// Snack bars: one line of text in a coloured bar at the bottom of the AppHost, over the tab bar,
// for a few seconds. A new snack bar replaces the one shown.
//
//   tw::ui::showSnackBar(context, text, tw::ui::SnackKind::Success);
//
// The colours and the font come from snackBarTheme(), which the application sets at start-up.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace tw::ui {

// Green success, red failure, yellow partial (or refused) result, black nothing to do.
enum class SnackKind { Success, Failure, Partial, Nothing };

struct SnackBarTheme {
    QColor success{0x28, 0xA7, 0x45};
    QColor failure{0xDC, 0x35, 0x45};
    QColor partial{0xFF, 0xC1, 0x07};
    QColor nothing{0x00, 0x00, 0x00};
    QColor text{0xFF, 0xFF, 0xFF};
    // The font's family and weight; its pixel size is scaled from textUnits when shown.
    QFont font;
    double textUnits = 14;
    int durationMs = 4000;
};

SnackBarTheme& snackBarTheme();

// Shows the snack bar over the host of context; returns it (null without a host).
QWidget* showSnackBar(QWidget* context, const QString& text, SnackKind kind);

}  // namespace tw::ui
