// Texts of the deep-sea capture report, its entry dialog and the stored communications; what the
// two reports share is in communications_texts.h.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::captures {

// The form.
inline constexpr TextPair kDepart{"Partida", "Depart"};
inline constexpr TextPair kPort{"Porto", "Port"};
inline constexpr TextPair kPortLocation{"Localização do porto", "Port location"};
inline constexpr TextPair kDate{"Data", "Date"};
inline constexpr TextPair kDateHint{"dd/mm/yyyy", "dd/mm/yyyy"};
inline constexpr TextPair kArrival{"Chegada", "Arrival"};
inline constexpr TextPair kHour{"Hora", "Hour"};
inline constexpr TextPair kEstimatedArrival{"Indique a data e hora de chegada estimada",
                                            "Indicate the estimated date and time of arrival"};
inline constexpr TextPair kSpeciesCaptured{"Espécies de profundidade capturadas", "Deep-sea species captured"};
inline constexpr TextPair kAdd{"adicionar", "add"};
inline constexpr TextPair kNoSpecies{"Necessita de adicionar as espécies de profundidade capturadas  ",
                                     "Necessita de adicionar as espécies de profundidade capturadas  "};

// A species card.
inline constexpr TextPair kDeepSeaSpecies{"Espécie de profundidade", "Deep-sea species"};
inline constexpr TextPair kCaptureZone{"Zona de captura", "Capture zone"};
inline constexpr TextPair kAmountOnBoard{"Quantidade a bordo", "Amount on board"};
inline constexpr TextPair kAmountToUnload{"Quantidade a descarregar", "Amount to unload"};
inline constexpr TextPair kEdit{"Editar", "Edit"};
inline constexpr TextPair kDelete{"Eliminar", "Delete"};
inline constexpr TextPair kCardMenu{"Opções", "Options"};

// The entry dialog.
inline constexpr TextPair kSpeciesName{"Nome da espécie", "Species name"};
inline constexpr TextPair kZone{"Zona", "Zone"};
inline constexpr TextPair kQuantity{"Quantidade (Kg)", "Quantity (Kg)"};
inline constexpr TextPair kOnBoard{"Bordo", "On board"};
inline constexpr TextPair kUnload{"Descarregar", "Unload"};
inline constexpr TextPair kCancel{"Cancelar", "Cancel"};
inline constexpr TextPair kSave{"Guardar", "Save"};
inline constexpr TextPair kUpdate{"Atualizar", "Update"};
inline constexpr TextPair kChooseSpecies{"Escolha o nome da espécie", "Choose a species name"};
inline constexpr TextPair kChooseZone{"Escolha uma zona de captura", "Choose a capture zone"};
inline constexpr TextPair kFillIn{"Preencha o campo", "Fill in the field"};
inline constexpr TextPair kInvalidValue{"Valor inválido", "Invalid value"};
inline constexpr TextPair kDuplicate{"Já existe uma captura com os mesmos valores",
                                     "Já existe uma captura com os mesmos valores"};

// The PIN-confirmed save.
inline constexpr TextPair kSubmitting{"A submeter comunicação de capturas de espécies de profundidade...",
                                      "A submeter comunicação de capturas de espécies de profundidade..."};
inline constexpr TextPair kSubmitted{"Comunicação de capturas de espécies de profundidade submetida com sucesso",
                                     "Comunicação de capturas de espécies de profundidade submetida com sucesso"};

// The stored communications.
inline constexpr TextPair kNoCommunications{"Não há registos de comunicações de navios de pesca para mostrar",
                                            "No ship communications to show"};

}  // namespace tw::l10n::captures
