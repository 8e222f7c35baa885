// The list filter sheet's rules (sheet 1): the four-valued choices and the rows that "Aplicar"
// and "Limpar" show on the browsed lists (screens 2, 3, 4, 6).
#pragma once

#include "state/all_cells.h"

#include <QString>

namespace tw::kit {

// The saved values of the choices, Portuguese whatever the display language.
namespace choice {
inline const QString kValid = QStringLiteral("Válido");
inline const QString kInvalid = QStringLiteral("Inválido");
inline const QString kShared = QStringLiteral("Partilhado");
inline const QString kNotShared = QStringLiteral("Não partilhado");
inline const QString kAllowed = QStringLiteral("Permitido");
inline const QString kDenied = QStringLiteral("Interdito");
inline const QString kBoth = QStringLiteral("Ambos");
}  // namespace choice

// A tap on option of a choice between a and b: the choice is the set of options switched on,
// written as empty, a, b or "Ambos". Any other option empties the choice.
QString toggledChoice(const QString& current, const QString& option, const QString& a, const QString& b);

struct ListFilterChoices {
    QString status;        // documentStateFilterModal...
    QString myDocuments;   // myDocumentsFilterModal...
    QString thirdParties;  // thirdPartyDocumentsFilterModal...
    state::OptionalDate issuedAfter;
    QString ownership;  // searchFieldInput...
};

// A row's date text (a date, or a date and time) as a date and time; invalid when it is neither.
QDateTime rowDateTime(const QString& text);

// The rows "Aplicar" shows: the user's own documents first, then the others, each in list order.
state::RowList<GeneralDocumentsObject> filteredRows(const state::RowList<GeneralDocumentsObject>& full,
                                                    const ListFilterChoices& choices);

// The choices of a browsed list as its cells hold them.
ListFilterChoices storedChoices(state::Store& store, int screen);

// "Aplicar" and "Limpar" on the list of a screen (2, 3, 4, 6); other screens do nothing.
void applyListFilter(state::Store& store, int screen);
void clearListFilter(state::Store& store, int screen);

}  // namespace tw::kit
