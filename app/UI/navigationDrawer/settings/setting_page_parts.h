// The parts the three setting screens share: the bar above a padded column, a heading and a note.
#pragma once

#include "state/store.h"
#include "style/general_style.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tw::settings {

// Lays out page as the shell's bar above a padded column, and returns the column.
QVBoxLayout* settingPageColumn(QWidget* page, state::Store& store);
// Plain text (never rich text) in a face, size and colour, wrapped.
QLabel* plainText(QWidget* parent, style::Face face, double size, const QColor& colour);
QLabel* pageHeading(QWidget* parent);
QLabel* pageNote(QWidget* parent);

}  // namespace tw::settings
