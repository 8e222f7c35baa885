#include "ui_items/basics/my_label.h"

#include "ui_items/look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tw::kit {

MyLabel::MyLabel(MyLabelFields fields, QWidget* parent) : QLabel(parent), fields_(std::move(fields)) {
    // Backend and user data must never be read as markup.
    setTextFormat(Qt::PlainText);
    setText(fields_.text);
    QFont font = face(fields_.fontFamily, fields_.fontSize);
    font.setUnderline(fields_.underline);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, fields_.color);
    setPalette(colours);
    setAlignment(fields_.textAlign.value_or(Qt::AlignLeft) | Qt::AlignTop);
    setWordWrap(fields_.maxLines.value_or(0) != 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MyLabel::setColour(const QColor& colour) {
    fields_.color = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    update();
}

int MyLabel::lineHeight() const {
    const QFontMetricsF metrics(font());
    const double height = fields_.height ? *fields_.height * font().pixelSize() : metrics.height();
    return int(std::ceil(height));
}

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines,
                         std::optional<TextOverflow> overflow) {
    QStringList lines;
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const bool last = maxLines > 0 && lines.size() == maxLines - 1;
        if (last) {
            // The last allowed line takes the rest of the text, cut where asked.
            QString rest = text.mid(line.textStart()).simplified();
            if (overflow == TextOverflow::Ellipsis) rest = metrics.elidedText(rest, Qt::ElideRight, width);
            lines << rest;
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList MyLabel::linesAt(int width) const {
    return wrappedLines(text(), font(), width, fields_.maxLines.value_or(0), fields_.overflow);
}

QSize MyLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    int width = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(line))));
    return {width, heightForWidth(width)};
}

QSize MyLabel::minimumSizeHint() const { return {0, lineHeight()}; }

int MyLabel::heightForWidth(int width) const {
    return std::max<qsizetype>(1, linesAt(std::max(width, 1)).size()) * lineHeight();
}

void MyLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(fields_.color);
    const int step = lineHeight();
    int y = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRect(0, y, width(), step), int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                         line);
        y += step;
    }
}

}  // namespace tw::kit
