// The six single-character boxes of the one-time code: the focus moves on as each character is
// typed, the arrow keys move between boxes and emptying a box moves back. Each box is named by
// the code's title and its place ("Código de autenticação 1" to "… 6").
#pragma once

#include <QWidget>

#include <vector>

class QLineEdit;

namespace tw {

class CodeInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    explicit CodeInput(const QString& title, QWidget* parent = nullptr);

    QLineEdit* box(int index) const { return boxes_[size_t(index)]; }
    QString text() const;

Q_SIGNALS:
    // All six boxes are filled.
    void completed(const QString& code);
    // Whether the boxes are being edited; editing ends when the last box is filled.
    void editingChanged(bool editing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited(int index, const QString& text);

    std::vector<QLineEdit*> boxes_;
};

}  // namespace tw
