#include "ui_items/look.h"

#include <QLabel>

namespace tw::kit {

QFont face(const QString& family, double units) {
    const style::Face which = family == kSemiBold ? style::Face::SemiBold
                              : family == kMedium ? style::Face::Medium
                                                  : style::Face::Regular;
    return style::font(which, units);
}

QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(face(kMedium, 16));
    label->setStyleSheet(QStringLiteral("color: %1").arg(style::neutral5.name()));
    return label;
}

}  // namespace tw::kit
