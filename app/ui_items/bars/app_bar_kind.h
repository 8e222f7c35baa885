// The layouts of the strip at the top of a list screen, by the numbers screens have always passed;
// any other number gives an empty bar. Unscoped, so that the bar still takes a number where one is
// passed.
#pragma once

namespace tw::kit {

enum AppBarKind : int {
    SearchBar = 1,              // "Nome / NIF" on the members of a crew, else "Identificação do navio"
    TypesAndFilterBar = 2,      // "Tipos de documentos" and a filter button
    TypesAndThreeStateBar = 3,  // as TypesAndFilterBar, with a three-state button
    TypesAndVisibilityBar = 4,  // as TypesAndFilterBar, with a visibility button
    SearchAndFilterBar = 5,     // a search with a filter or (holder's documents) a three-state button
    CrewSearchBar = 6,          // the crews' search and an add button
    CommunicationsBar = 7,      // "Comunicações" and a filter button without action
};

}  // namespace tw::kit
