// What assistive technology makes of the toolkit's layers: snack bars and progress overlays read
// as alerts, sheets and dialogs as dialogs, each named by the texts it shows, and announced when
// they appear, so that a screen reader says "Aconteceu um erro" without the user looking for it.
//
//   tw::ui::setAccessibleKind(bar, tw::ui::AccessibleKind::Alert);   // before it is shown
//   tw::ui::announce(bar);                                           // once it shows
#pragma once

#include <QStringList>

class QWidget;

namespace tw::ui {

enum class AccessibleKind { Alert, Dialog };

// The widget's role for assistive technology. Unless it has an accessible name of its own, its
// name is the first text it shows and its description the others.
void setAccessibleKind(QWidget* widget, AccessibleKind kind);
// Raises an alert for the widget: a screen reader reads its name and description at once.
void announce(QWidget* widget);
// Scroll areas answer assistive technology with an interface that never reads past their parts.
// Called by every AppHost, before any screen is made.
void installScrollAreaAccessibility();

// The texts a widget shows, in order: each label's text, or the accessible name of a widget that
// draws its own text; buttons, fields and hidden widgets are left out.
QStringList shownTexts(const QWidget* widget);

// The widgets inside container that Tab reaches, in the window's tab order.
QList<QWidget*> tabStopsIn(QWidget* container);

}  // namespace tw::ui
