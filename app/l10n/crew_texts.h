// Texts of the Crew tab: the crews, the members of a crew and the crew sheet.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::crew {

// Crews list.
inline constexpr TextPair kNoCrews{"Não há tripulações para mostrar", "No crew to show"};
inline constexpr TextPair kCreateCrew{"Criar tripulação", "Create crew"};
inline constexpr TextPair kDeleteCrewTitle{"Eliminar tripulação", "Delete crew"};
inline constexpr TextPair kDeleteCrewText{"Este processo é irreversível. Deseja eliminar a tripulação selecionada?",
                                          "This process is irreversible. Do you want do delete the selected crew?"};
inline constexpr TextPair kNo{"não", "no"};
inline constexpr TextPair kYes{"sim", "yes"};
inline constexpr TextPair kCrewDeleted{"Tripulação eliminada com sucesso", "Crew deleted successfully"};
inline constexpr TextPair kCrewNotDeleted{"Tripulação não eliminada", "Crew not deleted"};

// Members of a crew.
inline constexpr TextPair kNoCrewmates{"Esta tripulação não contém tripulantes", "Crew has no crewmates"};

// Crew sheet.
inline constexpr TextPair kCrewName{"Nome da tripulação", "Crew's name"};
inline constexpr TextPair kShipName{"Nome do navio", "Ship's name"};
inline constexpr TextPair kCrew{"Tripulação", "Crew"};
inline constexpr TextPair kSeafarers{"Marítimos", "Seafarers"};
inline constexpr TextPair kAdd{"adicionar", "add"};
inline constexpr TextPair kCancel{"Cancelar", "Cancel"};
inline constexpr TextPair kSave{"Guardar", "Save"};
inline constexpr TextPair kUpdate{"Atualizar", "Update"};
inline constexpr TextPair kClose{"Fechar", "Close"};
inline constexpr TextPair kBack{"Voltar", "Back"};
inline constexpr TextPair kSearch{"Pesquisar", "Search"};
inline constexpr TextPair kRemoveCrewmateTitle{"Remover tripulante", "Remove crewmate"};
inline constexpr TextPair kRemoveCrewmateText{"Deseja remover o tripulante selecionado?",
                                              "Do you wish to delete the selected crewmate?"};
inline constexpr TextPair kRemove{"Remover", "Remove"};
inline constexpr TextPair kCrewmateRemoved{"Tripulante removido com sucesso", "Crewmate deleted sucessfully"};
inline constexpr TextPair kPersons{"Pessoas", "Persons"};
inline constexpr TextPair kNoSeafarers{"Não existem marítimos para adicionar", "There are no seafarers to add"};
inline constexpr TextPair kCrewmatesAdded{"Tripulantes adicionados com sucesso", "Crewmate added sucessfully"};
inline constexpr TextPair kCrewSaved{"Tripulação guardada com sucesso", "Crew saved sucessfully"};
inline constexpr TextPair kCrewNotSaved{"Tripulação não guardada", "Crew not saved"};
inline constexpr TextPair kCrewUpdated{"Tripulação atualizada com sucesso", "Crew updated sucessfully"};
inline constexpr TextPair kCrewNotUpdated{"Tripulação não atualizada", "Crew not updated"};
// The save took effect; only the list shown could not be read again.
inline constexpr TextPair kCrewSavedListNotReloaded{
    "Tripulação guardada, mas não foi possível atualizar a lista de tripulações",
    "Crew saved, however the crew list could not be reloaded"};
inline constexpr TextPair kCrewUpdatedListNotReloaded{
    "Tripulação atualizada, mas não foi possível atualizar a lista de tripulações",
    "Crew updated, however the crew list could not be reloaded"};

}  // namespace tw::l10n::crew
