// Pieces that the login, the wizard, the PIN confirmation and the settings screens share.
#pragma once

#include "l10n/text_pair.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/form/form_field.h"

#include "toolkit/snack_bar.h"

#include <QCheckBox>

#include <functional>

namespace tw::state {
class Store;
}
namespace tw::kit {
class MyButton;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::auth_ui {

// An underlined text in the primary blue, with the hand cursor, that runs onTap when tapped.
class TextLink : public kit::MyLabel, public kit::Pressable {
    Q_OBJECT
public:
    TextLink(const QString& text, double units, std::function<void()> onTap, QWidget* parent = nullptr);

    void press() override;
    QString pressableName() const override { return text(); }
    QAccessible::Role pressableRole() const override { return QAccessible::Link; }
    // A link without an action offers no Press to assistive technology.
    bool canPress() const override { return bool(onTap_); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

// Plain text in one face and colour.
kit::MyLabel* label(const QString& text, const QString& family, double units, const QColor& colour,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);

// A snack bar with the screens' white text over the host of context.
void snack(QWidget* context, const QString& text, ui::SnackKind kind);
void snack(QWidget* context, const l10n::TextPair& text, ui::SnackKind kind);

// A field validator that accepts texts whose length passes accepts and remembers the accepted
// text in *accepted; a refused text shows an empty message and prints "erro dialog".
kit::FieldValidator lengthValidator(std::function<bool(qsizetype)> accepts, QString* accepted);

// "Dispõe de N tentativas restantes": the wrong PINs still allowed.
QString attemptsLeftText(int left);

// A PIN field of the login, the wizard and the PIN confirmation: digits only, hidden behind "●"
// with an eye button that shows or hides every PIN field together.
kit::MyTextFormField* pinField(const QString& label, const QString& hint, kit::FieldValidator validator,
                               state::Store& store, QWidget* parent);

// The line of legal links (the kit's MyTermsAndConditions of that variant) with the authority's
// legal-notices and data-protection pages.
QWidget* termsLine(int variant, QWidget* parent);

// The wizard's "Autorizar App" button (spinner while isLoadingButton is true).
kit::MyButton* authorizeButton(state::Store& store, std::function<void()> onPressed, QWidget* parent);

// An on/off switch in the primary blue, named by the label shown beside it.
class Switch : public QCheckBox {
    Q_OBJECT
public:
    explicit Switch(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

}  // namespace tw::auth_ui
