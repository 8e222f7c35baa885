// What every field of a form shares: the label above, the outlined box and the red error text
// under it, and its part in the form's validation and saving.
//
//   auto* form = new QWidget;  // any widget that holds the fields, however deep
//   ... new kit::MyTextFormField({...}, store, form) ...
//   if (kit::validateForm(form)) kit::saveForm(form);
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tw::kit {

// Gives the error text for a field's text, or nothing when the text is valid.
using FieldValidator = std::function<std::optional<QString>(const QString&)>;

// The outlined box of a field: white (or neutral8 when disabled) with a neutral5 border, a
// thicker warningRed border while an error shows.
class FieldBox : public QWidget {
    Q_OBJECT
public:
    explicit FieldBox(QWidget* parent = nullptr);
    void setFilled(bool enabledFill);
    void setError(bool error);
    bool showsError() const { return error_; }
    QColor fill() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool enabledFill_ = true;
    bool error_ = false;
};

class FormField : public QWidget {
    Q_OBJECT
public:
    // Runs the validator on the field's text and shows its answer; true when valid.
    virtual bool validate() = 0;
    // Hands the field's text to whoever the field saves to.
    virtual void save() = 0;

    // The validator's text now shown under the field, empty when none.
    QString errorText() const;
    FieldBox* box() const { return box_; }
    QLabel* label() const { return label_; }

protected:
    explicit FormField(QWidget* parent = nullptr);
    // Builds the label, the box and the error line; the caller fills the box's layout.
    void buildFrame(const QString& labelText, bool errorWraps);
    void showError(const std::optional<QString>& error);
    // Runs validator on text and shows the answer; no validator counts as valid.
    bool applyValidator(const FieldValidator& validator, const QString& text);

private:
    QLabel* label_ = nullptr;
    FieldBox* box_ = nullptr;
    QLabel* error_ = nullptr;
};

// Validates every field inside form (all of them, so that each shows its error); true when all
// are valid.
bool validateForm(const QWidget* form);
// Saves every field inside form, in the order they were created.
void saveForm(const QWidget* form);

}  // namespace tw::kit
