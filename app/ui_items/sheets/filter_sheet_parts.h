// The parts that the filter sheets of the document lists share: a section's title, the ownership
// field bound to the list's text controller, a read-only date field with its calendar, and the row
// of "Limpar" and "Aplicar". The choices live in the lists' cells; the parts only show and set
// them.
#pragma once

#include "l10n/text_pair.h"
#include "state/all_cells.h"
#include "ui_items/sheets/foot_bar.h"

#include <QLineEdit>

#include <functional>

class QHBoxLayout;

namespace tw::kit {

class MyLabel;

MyLabel* filterSectionTitle(const l10n::TextPair& title);

// Shows the controller's text and follows it; each change the user types goes to the controller,
// then to onEdited.
QLineEdit* ownershipField(const std::shared_ptr<state::TextController>& controller,
                          std::function<void(const QString&)> onEdited, QWidget* parent = nullptr);

// The date of a cell as "dd/MM/yyyy", or the hint "dd/mm/yyyy" while there is none. A tap, or its
// calendar, opens the date picker (1900 to 2100) on that date or today; a picked day goes to
// onPicked, and the field follows the cell.
class DateFilterField : public QLineEdit {
    Q_OBJECT
public:
    DateFilterField(const state::Cell<state::OptionalDate>& date, state::Store& store, const l10n::TextPair& name,
                    std::function<void(QDate)> onPicked, QWidget* parent = nullptr);
    void openPicker();
    // As the picker does with a chosen day.
    void pick(const QDate& day) { onPicked_(day); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showDate();
    const state::Cell<state::OptionalDate>& date_;
    state::Store& store_;
    std::function<void(QDate)> onPicked_;
};

}  // namespace tw::kit
