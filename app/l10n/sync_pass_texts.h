// Texts of the synchronisation pass, the synchronisation bar and its import, update, accept,
// reject and delete actions.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::sync_pass {

// The pass.
inline constexpr TextPair kSynchronizing{"A sincronizar", "Synchronizing"};
inline constexpr TextPair kImportingRequests{"A importar pedidos", "Importing requests"};
inline constexpr TextPair kImportingRequest{"Importar pedido", "Importing request"};
inline constexpr TextPair kOf{" de ", " de "};
inline constexpr TextPair kRequestsImported{"Pedido(s) importado(s) com sucesso", "Requests imported successfully"};
inline constexpr TextPair kRequestsNotImported{"Pedido(s) não importado(s)", "Requests not imported"};
inline constexpr TextPair kNoInternet{"Sem ligação à internet", "No internet connection"};

// The bar's buttons.
inline constexpr TextPair kImportAll{"Importar todos", "Import all"};
inline constexpr TextPair kImport{"Importar", "Import"};
inline constexpr TextPair kUpdateAll{"Atualizar todos", "Update all"};
inline constexpr TextPair kUpdate{"Atualizar", "Update"};
inline constexpr TextPair kAcceptAll{"Aceitar todos", "Accept all"};
inline constexpr TextPair kAccept{"Aceitar", "Accept"};
inline constexpr TextPair kDenyAll{"Rejeitar todos", "Deny all"};
inline constexpr TextPair kDeny{"Rejeitar", "Deny"};
inline constexpr TextPair kDeleteAll{"Eliminar todos", "Delete all"};
inline constexpr TextPair kDelete{"Eliminar", "Delete"};

// The overlays.
inline constexpr TextPair kImportingMetadata{"A importar metadados", "Importing metadata"};
inline constexpr TextPair kDocumentsImported{"Documentos importados", "Documents imported"};
inline constexpr TextPair kDocumentsUpdated{"Documentos atualizados", "Documents updated"};
inline constexpr TextPair kDocumentsRejected{"Documentos rejeitados", "Documents rejected"};
inline constexpr TextPair kDocumentsRemoved{"Documentos removidos", "Documents removed"};

// Outcomes.
inline constexpr TextPair kImported{"Documento(s) importado(s) com sucesso", "Document(s) imported successfully"};
inline constexpr TextPair kNotImported{"Documento(s) não importado(s)", "Document(s) not imported"};
inline constexpr TextPair kUpdated{"Documento(s) atualizados com sucesso", "Document(s) updated successfully"};
inline constexpr TextPair kNotUpdated{"Documento(s) não atualizados", "Document(s) not updated"};
// Followed by the number of documents left out and the number selected.
inline constexpr TextPair kPartlyImported{"Documento(s) por importar: ", "Document(s) not imported: "};
inline constexpr TextPair kPartlyUpdated{"Documento(s) por atualizar: ", "Document(s) not updated: "};
inline constexpr TextPair kRejected{"Documento(s) rejeitados com sucesso", "Document(s) rejected successfully"};
inline constexpr TextPair kNotRejected{"Documento(s) não rejeitados", "Document(s) not rejected"};
inline constexpr TextPair kRemoved{"Documento(s) removido(s) com sucesso", "Document(s) deleted successfully"};
inline constexpr TextPair kNotRemoved{"Documento(s) não removido(s)", "Document(s) not deleted"};

// The update of the documents ticked in a browsing list.
inline constexpr TextPair kCheckingSelected{"A verificar se existem atualizações para os documentos selecionados",
                                            "Checking if there are any updates for the selected documents"};
inline constexpr TextPair kSelectedAreLatest{
    "Os documentos selecionados já se encontram nas suas versões mais recentes",
    "  The selected documents are already in their most recent versions"};
inline constexpr TextPair kAnError{"Aconteceu um erro", "An error occurred"};

}  // namespace tw::l10n::sync_pass
