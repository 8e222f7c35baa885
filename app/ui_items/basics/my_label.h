// The kit's text: plain text only, in one of the three faces, with an optional line limit.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

namespace tw::kit {

enum class TextOverflow { Clip, Ellipsis };

// The lines of text drawn in font at width: wrapped at word boundaries, and inside a word that is
// wider than the line. With maxLines above 0 the last allowed line takes the rest of the text,
// cut with an ellipsis when overflow asks for it.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines = 0,
                         std::optional<TextOverflow> overflow = std::nullopt);

struct MyLabelFields {
    QString text;
    std::optional<Qt::Alignment> textAlign;
    std::optional<TextOverflow> overflow;
    QColor color;
    double fontSize = 14;  // scaled units
    QString fontFamily;
    bool underline = false;
    std::optional<double> height;  // line height as a multiple of the size
    std::optional<int> maxLines;
};

class MyLabel : public QLabel {
    Q_OBJECT
public:
    explicit MyLabel(MyLabelFields fields, QWidget* parent = nullptr);

    // The fields it was built with; the text shown is text(), which setText changes.
    const MyLabelFields& fields() const { return fields_; }
    // Draws the text in another colour, as a tab's label does while its tab is open.
    void setColour(const QColor& colour);
    // The lines drawn at the given width, the last one cut with an ellipsis where asked.
    QStringList linesAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineHeight() const;
    MyLabelFields fields_;
};

}  // namespace tw::kit
