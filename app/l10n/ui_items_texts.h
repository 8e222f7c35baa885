// Texts of the component kit: buttons, rows, bars, overlays, dialogs and the list sheets.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::kit {

// Request tiles of the documents of other parties.
inline constexpr TextPair kRejected{"Rejeitado", "Rejected"};
inline constexpr TextPair kPending{"Pendente", "Pending"};
inline constexpr TextPair kAccepted{"Aceite", "Accepted"};

// Legal links.
inline constexpr TextPair kTermsLead{"Ao autorizar a app, estará a concordar com os nossos",
                                     "By authorizing the app, you are agreeing to our"};
inline constexpr TextPair kTerms{"Termos & Condições", "Terms & Conditions"};
inline constexpr TextPair kTermsAnd{" e ", " and "};
inline constexpr TextPair kPrivacy{"Política de Privacidade", "Privacy Policy"};

// List header.
inline constexpr TextPair kSelectAll{"Selecionar todos", "Select all"};
inline constexpr TextPair kUnselectAll{"Desselecionar todos", "Unselect all"};

// Overlays.
inline constexpr TextPair kDocumentsShared{"Documentos partilhados", "Documents shared"};

// Search and filter bars.
inline constexpr TextPair kNameOrNif{"Nome / NIF", "Name / NIF"};
inline constexpr TextPair kShipId{"Identificação do navio", "Ship ID"};
inline constexpr TextPair kDocumentTypes{"Tipos de documentos", "Types of documents"};
inline constexpr TextPair kRequestNumber{"Número do pedido", "Request number"};
inline constexpr TextPair kShipOrCrew{"Navio/Tripulação", "Ship/Crew"};
inline constexpr TextPair kCommunications{"Comunicações", "Communications"};

// List filter sheet.
inline constexpr TextPair kOwnership{"Titularidade", "Ownership"};
inline constexpr TextPair kOwnershipHint{"Nome, navio ou estabelecimento", "Name, ship or establishment"};
inline constexpr TextPair kStatus{"Estado", "Status"};
inline constexpr TextPair kValid{"Válido", "Valid"};
inline constexpr TextPair kInvalid{"Inválido", "Invalid"};
inline constexpr TextPair kMyDocuments{"Meus documentos", "My documents"};
inline constexpr TextPair kShared{"Partilhado", "Shared"};
inline constexpr TextPair kNotShared{"Não partilhado", "Not shared"};
inline constexpr TextPair kThirdPartyDocuments{"Documentos de terceiros", "Third party documents"};
inline constexpr TextPair kAllowed{"Permitido", "Allowed"};
inline constexpr TextPair kDenied{"Interdito", "Denied"};
inline constexpr TextPair kIssuedAfter{"Emissão após", "Issued after"};
inline constexpr TextPair kClean{"Limpar", "Clean"};
inline constexpr TextPair kApply{"Aplicar", "Apply"};

// Document-type checklist.
inline constexpr TextPair kTypeOfDocument{"Tipo de documento", "Type of document"};

// Document rows.
inline constexpr TextPair kSharedBy3rdParties{"Partilhado por terceiros", "Shared by third parties"};
inline constexpr TextPair kForbiddenSharing{"Partilha interdita", "Forbidden sharing"};
inline constexpr TextPair kEdit{"Editar", "Edit"};
inline constexpr TextPair kDelete{"Eliminar", "Delete"};
inline constexpr TextPair kCommunicated{"Comunicado", "Communicated"};
inline constexpr TextPair kBrokenBox{"Caixa avariada", "Broken box"};
inline constexpr TextPair kDeepSeaCaptures{"Capturas de espécies de profundidade", "Deep sea species captures"};

// Form fields. The NIF field's messages are shown in Portuguese in both languages.
inline constexpr TextPair kNifRequired{"É necessário introduzir um NIF", "É necessário introduzir um NIF"};
inline constexpr TextPair kNifInvalid{"O NIF introduzido não é válido", "O NIF introduzido não é válido"};
inline constexpr TextPair kTime{"Hora", "Time"};

}  // namespace tw::l10n::kit
