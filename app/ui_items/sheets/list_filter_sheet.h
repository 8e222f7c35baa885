// Sheet 1: the filter of the browsed document lists (screens 2, 3, 4, 6): status, sharing of the
// user's own documents, sharing permission of the others, earliest issue date and, on screens 2
// and 6, an ownership text. The choices live in the list's cells; "Aplicar" and "Limpar" apply
// the rules of list_filter.h and close the sheet.
#pragma once

#include "ui_items/dispatch/my_modal.h"
#include "ui_items/sheets/filter_sheet_parts.h"

#include <QAbstractButton>
#include <QWidget>

namespace tw::kit {

// A chip of a four-valued choice: chosen while the choice holds its option or "Ambos".
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceChip(const QString& label, QString option, const state::Cell<QString>& choice, state::Store& store,
               QWidget* parent = nullptr);
    bool isChosen() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString option_;
    const state::Cell<QString>& choice_;
    state::Store& store_;
};

class ListFilterSheet : public QWidget {
    Q_OBJECT
public:
    ListFilterSheet(const MyModalFields& fields, state::Store& store, QWidget* parent = nullptr);

    // Which sections a screen shows.
    struct Sections {
        bool ownership, myDocuments, thirdParties;
    };
    static Sections sections(int screen, const QString& holderType);

    void pickDate(const QDate& day);
    void openDatePicker();
    void clean();
    void apply();

    QLineEdit* ownershipField() const { return ownership_; }
    DateFilterField* dateField() const { return date_; }

private:
    void close();

    int screen_;
    state::Store& store_;
    const state::Cell<state::OptionalDate>* dateCell_;
    QLineEdit* ownership_ = nullptr;
    DateFilterField* date_ = nullptr;
};

}  // namespace tw::kit
