// The shell's bottom tab bar: five icon-and-label items, the selected one in primaryBlue.
#pragma once

#include <QWidget>

#include <vector>

class QToolButton;

namespace tw {

class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QToolButton* item(int index) const { return items_[size_t(index)]; }
    // The labels in the language in force.
    void retranslate();

Q_SIGNALS:
    // A tap on an item.
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    std::vector<QToolButton*> items_;
    int current_ = 0;
};

}  // namespace tw
