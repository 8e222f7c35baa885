// Texts of the deep-sea capture report, its entry dialog and the stored communications.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::captures {

// The form.
inline constexpr TextPair kShip{"Navio", "Ship"};
inline constexpr TextPair kShipId{"Identificação do navio", "Ship ID"};
inline constexpr TextPair kIdentificationSet{"Conjunto de identificação", "Identification set"};
inline constexpr TextPair kContactPerson{"Pessoa de contato", "Contact person"};
inline constexpr TextPair kMyself{"O próprio", "Myself"};
inline constexpr TextPair kOther{"Outro", "Other"};
inline constexpr TextPair kName{"Nome", "Name"};
inline constexpr TextPair kPhone{"Telemóvel", "Phone number"};
inline constexpr TextPair kEmail{"Email", "Email"};
inline constexpr TextPair kDepart{"Partida", "Depart"};
inline constexpr TextPair kPort{"Porto", "Port"};
inline constexpr TextPair kPortLocation{"Localização do porto", "Port location"};
inline constexpr TextPair kDate{"Data", "Date"};
inline constexpr TextPair kDateHint{"dd/mm/yyyy", "dd/mm/yyyy"};
inline constexpr TextPair kArrival{"Chegada", "Arrival"};
inline constexpr TextPair kPortDesignation{"Designação do porto", "Port designation"};
inline constexpr TextPair kHour{"Hora", "Hour"};
inline constexpr TextPair kEstimatedArrival{"Indique a data e hora de chegada estimada",
                                            "Indicate the estimated date and time of arrival"};
inline constexpr TextPair kSpeciesCaptured{"Espécies de profundidade capturadas", "Deep-sea species captured"};
inline constexpr TextPair kAdd{"adicionar", "add"};
inline constexpr TextPair kNoSpecies{"Necessita de adicionar as espécies de profundidade capturadas  ",
                                     "Necessita de adicionar as espécies de profundidade capturadas  "};
inline constexpr TextPair kSubmit{"Submeter", "Submit"};
inline constexpr TextPair kShipCommunication{"Comunicação navios", "Ship communication"};
inline constexpr TextPair kAnError{"Aconteceu um erro", "An error occurred"};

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
inline constexpr TextPair kDuplicate{"Já existe uma captura com os mesmos valores", "Já existe uma captura com os mesmos valores"};

// The PIN-confirmed save.
inline constexpr TextPair kSubmitting{"A submeter comunicação de capturas de espécies de profundidade...",
                                      "A submeter comunicação de capturas de espécies de profundidade..."};
inline constexpr TextPair kSubmitted{"Comunicação de capturas de espécies de profundidade submetida com sucesso",
                                     "Comunicação de capturas de espécies de profundidade submetida com sucesso"};

// The stored communications.
inline constexpr TextPair kConsultTitle{"Consultar", "Consult"};
inline constexpr TextPair kNoCommunications{"Não há registos de comunicações de navios de pesca para mostrar",
                                            "No ship communications to show"};
inline constexpr TextPair kNoMatches{"Não foram encontrados registos para este critério de pesquisa",
                                     "No records were found for this search criteria"};

}  // namespace tw::l10n::captures
