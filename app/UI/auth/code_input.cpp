#include "UI/auth/code_input.h"

#include "ui_items/look.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace tw {

CodeInput::CodeInput(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("codeInput"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this);
    for (int i = 0; i < kLength; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("codeBox%1").arg(i));
        box->setAccessibleName(title + QLatin1Char(' ') + QString::number(i + 1));
        box->setMaxLength(1);
        box->setValidator(digits);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(kit::face(kit::kRegular, 24));
        box->setFixedWidth(kit::px(47));
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { onEdited(i, text); });
        boxes_.push_back(box);
        layout->addWidget(box);
    }
}

QString CodeInput::text() const {
    QString code;
    for (const QLineEdit* box : boxes_) code += box->text();
    return code;
}

void CodeInput::onEdited(int index, const QString& text) {
    Q_EMIT editingChanged(true);
    if (text.isEmpty()) {
        if (index > 0) boxes_[size_t(index - 1)]->setFocus();
        return;
    }
    const QString code = this->text();
    if (code.size() == kLength) {
        Q_EMIT completed(code);
        if (index == kLength - 1) Q_EMIT editingChanged(false);
        return;
    }
    if (index + 1 < kLength) boxes_[size_t(index + 1)]->setFocus();
}

bool CodeInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < kLength; ++i) {
            if (boxes_[size_t(i)] != watched) continue;
            if (key->key() == Qt::Key_Left && i > 0) {
                boxes_[size_t(i - 1)]->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Right && i + 1 < kLength) {
                boxes_[size_t(i + 1)]->setFocus();
                return true;
            }
            // Backspace in an empty box empties and enters the one before.
            if (key->key() == Qt::Key_Backspace && boxes_[size_t(i)]->text().isEmpty() && i > 0) {
                boxes_[size_t(i - 1)]->clear();
                boxes_[size_t(i - 1)]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tw
