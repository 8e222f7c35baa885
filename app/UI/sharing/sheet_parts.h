// The parts that the share and cancel-share sheets have in common: a panel's header, a text link
// and the rows of persons.
#pragma once

#include "l10n/text_pair.h"
#include "model/person_object.h"
#include "state/store.h"
#include "ui_items/icons.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QVBoxLayout;

namespace tw::ui {
class Popup;
}

namespace tw::sharing_ui {

// The header of an expandable panel: its title (and a second line), and an arrow that tells
// whether it is open. A press opens or closes it.
class PanelHeader : public QAbstractButton {
    Q_OBJECT
public:
    PanelHeader(const QString& title, const QString& subtitle, bool expanded, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString subtitle_;
    bool expanded_;
};

// A text link in the palette's blue ("Selecionar todos", "Adicionar utilizador").
QAbstractButton* link(const QString& text, std::function<void()> action, kit::Icon icon = kit::Icon::None);

// One check-box row per person (name in title case, NIF in groups of three), ticked when the very
// person is in ticked; a change goes through the kit's row to the sheet's view model.
void addPersonRows(QBoxLayout* layout, state::Store& store, const QList<std::shared_ptr<PersonObject>>& persons,
                   const state::RowList<PersonObject>& ticked, int sheetKind);

// The confirmation a sharing sheet asks before its Confirm PIN screen (the kit's dialog 4, headed
// "Confirmação"): the left answer closes it; the right one runs onRight with the dialog.
using Confirmation = std::shared_ptr<QPointer<ui::Popup>>;
void askConfirmation(QWidget* sheet, state::Store& store, const l10n::TextPair& question, const l10n::TextPair& info,
                     const l10n::TextPair& left, const l10n::TextPair& right,
                     std::function<void(const Confirmation&)> onRight);

// Dismisses the popup (sheet or dialog) that holds widget.
void closePopupOf(QWidget* widget);

}  // namespace tw::sharing_ui
