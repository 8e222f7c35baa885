// The kit's text: plain text only, in one of the three faces, with an optional line limit.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

namespace tw::kit {

enum class TextOverflow { Clip, Ellipsis };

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

    const MyLabelFields& fields() const { return fields_; }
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
