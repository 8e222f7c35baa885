// The controller of a text field, held by a state cell: the field shows and edits its text, and
// code sets or clears it. The cell keeps the same controller object for the store's life.
#pragma once

#include <QObject>
#include <QString>

namespace tw::state {

class TextController : public QObject {
    Q_OBJECT
public:
    const QString& text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString text_;
};

}  // namespace tw::state
