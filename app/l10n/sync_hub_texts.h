// Texts of the synchronisation hub, its four lists and their filter sheets.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::sync_hub {

// Tiles, and the titles their lists open under.
inline constexpr TextPair kImportDocuments{"Importar documentos", "Import documents"};
inline constexpr TextPair kUpdateDocuments{"Atualizar documentos", "Update documents"};
inline constexpr TextPair kDocumentSharing{"Partilha de documentos", "Document sharing"};
inline constexpr TextPair kInvalidDocuments{"Documentos inválidos", "Invalid documents"};
inline constexpr TextPair kImportTitle{"Importar", "Import"};
inline constexpr TextPair kUpdateTitle{"Atualizar", "Update"};
inline constexpr TextPair kShareTitle{"Partilha", "Share"};
inline constexpr TextPair kInvalidTitle{"Inválidos", "Invalids"};

// The hub's foot.
inline constexpr TextPair kLastSynchronization{"Ultima sincronização", "Last synchronization"};
inline constexpr TextPair kSynchronize{"Sincronizar", "Synchronize"};

// Lists.
inline constexpr TextPair kImpossibleToLoad{"Impossível carregar", "Impossible to load"};
inline constexpr TextPair kNoDocumentsToImport{"Sem documentos para importar", "No documents to import"};
inline constexpr TextPair kNoDocumentsToUpdate{"Sem documentos para atualizar", "No documents to update"};
inline constexpr TextPair kDocumentsToUpdate{"Documentos a atualizar", "Documents to update"};
inline constexpr TextPair kExpiredDocuments{"Documentos expirados", "Expired documents"};

// Filter sheets: the first date of the lists to update, shared with the user and expired.
inline constexpr TextPair kUpdateAfter{"Atualizar após", "Update after"};
inline constexpr TextPair kShareAfter{"Partilhar após", "Share after"};
inline constexpr TextPair kExpiredAfter{"Expira após", "Expired after"};

}  // namespace tw::l10n::sync_hub
