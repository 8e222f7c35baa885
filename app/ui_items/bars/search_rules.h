// The searches of the lists with a search field (ships, members of a crew, crews, ongoing
// requests, holders): the rows of the full list that match the text, case-insensitively, in list
// order; the full list itself for an empty text. Each prints "Sugestoes: " and the matches.
#pragma once

#include "state/all_cells.h"

namespace tw::kit {

state::RowList<GeneralDocumentsObject> searchShips(const state::RowList<GeneralDocumentsObject>& full,
                                                   const QString& text);
state::RowList<PersonObject> searchCrewMembers(const state::RowList<PersonObject>& full, const QString& text);
state::RowList<CrewDetailsModel> searchCrews(const state::RowList<CrewDetailsModel>& full, const QString& text);
state::RowList<GeneralOrderObject> searchRequests(const state::RowList<GeneralOrderObject>& full, const QString& text);
state::RowList<GeneralDocumentsObject> searchHolders(const state::RowList<GeneralDocumentsObject>& full,
                                                     const QString& text);

}  // namespace tw::kit
