// Texts of the bar of selected documents, the share and cancel-share sheets, the PIN-confirmed
// share and revoke runs and their results dialog.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::sharing {

// Bar of selected documents.
inline constexpr TextPair kDelete{"Eliminar", "Delete"};
inline constexpr TextPair kShare{"Partilhar", "Share"};
inline constexpr TextPair kCancelSharing{"Cancelar partilha", "Cancel sharing"};
inline constexpr TextPair kUpdate{"Atualizar", "Update"};
inline constexpr TextPair kRemovedDocuments{"Documento(s) removido(s) com sucesso", "Document(s) deleted successfully"};
inline constexpr TextPair kRemovedDocumentsReloadFailed{
    "Documento(s) removido(s), porém ocorreu um erro ao atualizar a lista de documentos",
    "Document(s) deleted, however an error occurred updating the document list"};
inline constexpr TextPair kNotRemoved{"Documento(s) não removido(s)", "Document(s) not deleted"};
inline constexpr TextPair kNotShareable{"Há documentos selecionados que não têm permissão de partilha",
                                        "There are selected documents that don't have permission to be shared"};
// The bar's actions refuse a selection with nothing ticked.
inline constexpr TextPair kNothingSelected{"Não há documentos selecionados", "There are no selected documents"};
inline constexpr TextPair kNotSharedWithAnyone{"Os documentos selecionados não foram partilhados com nenhum utilizador",
                                               "The selected documents weren't shared with any user"};

// Share sheet.
inline constexpr TextPair kRecentUsers{"Utilizadores recentes", "Recent users"};
inline constexpr TextPair kUsers{"Utilizadores", "Users"};
inline constexpr TextPair kNoRecentUsers{"Não há utilizadores recentes", "There are no recent users"};
inline constexpr TextPair kSelectAll{"Selecionar todos", "Select all"};
inline constexpr TextPair kUnselectAll{"Desselecionar todos", "Unselect all"};
inline constexpr TextPair kNif{"NIF", "NIF"};
inline constexpr TextPair kEnterNif{"Introduza um NIF", "Enter a NIF"};
inline constexpr TextPair kRemoveNif{"Remover NIF", "Remove NIF"};
inline constexpr TextPair kAddUser{"Adicionar utilizador", "Add user"};
inline constexpr TextPair kAddUsersHint{"Adicione utilizadores com recurso ao NIF", "Add users by inserting their NIF"};
inline constexpr TextPair kHideHint{"Esconder ajuda", "Hide help"};
inline constexpr TextPair kCancel{"Cancelar", "Cancel"};
inline constexpr TextPair kClose{"Fechar", "Close"};
inline constexpr TextPair kConfirmation{"Confirmação", "Confirmation"};
inline constexpr TextPair kConfirmShare{"Confirma que pretende partilhar?", "Do you confirm that you want to share?"};
inline constexpr TextPair kStopSharingInfo{
    "\nPoderá terminar a partilha a qualquer momento através da opção 'cancelar partilha'",
    "\nYou will be able to stop sharing process by selecting the option 'cancel sharing'"};
inline constexpr TextPair kWarning{"Atenção", "Warning"};
inline constexpr TextPair kMayShareOn{
    "Permite que o(s) destinatário(s) do(s) seu(s) documento(s) o(s) possa(m) partilhar com outras pessoas?",
    "Do you allow the recipient(s) of the document(s) to share the document(s) with third parties?"};
inline constexpr TextPair kForbid{"interditar", "forbid"};
inline constexpr TextPair kAllow{"permitir", "allow"};
inline constexpr TextPair kAnError{"Aconteceu um erro", "An error occurred"};

// Cancel-share sheets.
inline constexpr TextPair kUserIdentity{"Identificação do utilizador", "User identity"};
inline constexpr TextPair kNameOrNif{"Nome / NIF", "Name / NIF"};
inline constexpr TextPair kUserDocument{"Utilizador/Documento", "User/Document"};
inline constexpr TextPair kBack{"Voltar", "Back"};
inline constexpr TextPair kSearch{"Pesquisar", "Search"};
inline constexpr TextPair kCloseSearch{"Fechar pesquisa", "Close search"};
inline constexpr TextPair kUnshareQuestion{
    "Ao despartilhar o documento, todos os utilizadores, os quais tinham previamente acesso ao documento, deixarão "
    "de o ter assim que o sistema for atualizado.",
    "By unsharing the document, all users, who previously had access to the document, will no longer have it as "
    "soon as the system is updated."};
inline constexpr TextPair kUnshareInfo{
    "\nConfirma que quer terminar a partilha do(s) documento(s) com o(s) utilizador(es) selecionado(s)?",
    "\nDo you confirm that you want to stop sharing the document(s) with the selected user(s)?"};
inline constexpr TextPair kNo{"não", "no"};
inline constexpr TextPair kYes{"sim", "yes"};

// The PIN-confirmed runs.
inline constexpr TextPair kRevoking{"A cancelar a partilha do(s) documento(s) selecionado(s)...",
                                    "Revoking selected document(s)..."};
inline constexpr TextPair kSharing{"A partilhar documento(s) selecionado(s)...", "Sharing selected document(s)..."};
inline constexpr TextPair kNoInternet{"Sem ligação à internet", "No internet connection"};
inline constexpr TextPair kNothingToDo{"Não havia partilhas a criar ou a cancelar",
                                       "There were no shares to create or revoke"};
inline constexpr TextPair kShared{"Partilha bem sucedida", "Shared successfully"};
inline constexpr TextPair kShareNotPermitted{"Partilha não permitida", "Sharing is not allowed"};
inline constexpr TextPair kShareDuplicated{"Já partilhou o documento com este utilizador",
                                           "The document is already shared"};
inline constexpr TextPair kShareWithSelf{"Não é possível partilhar o documento consigo mesmo",
                                         "It is not possible to share a document with yourself"};
inline constexpr TextPair kShareWithHolder{"Não é possível partilhar o documento com o seu titular",
                                           "It is not possible to share a document with its holder"};
inline constexpr TextPair kShareFailed{"Tentativa de partilha falhada", "Share attempt failed"};
inline constexpr TextPair kRevoked{"Cancelamento de partilha bem sucedido", "Revoked successfully"};
inline constexpr TextPair kShareNotFound{"O documento não foi partilhado com este utilizador",
                                         "You have not shared the document with this user"};
inline constexpr TextPair kRevokeFromSelf{"Não é possível cancelar a partilha de um documento consigo mesmo",
                                          "It is not possible to revoke a document share from yourself"};
inline constexpr TextPair kRevokeFailed{"Tentativa de cancelamento de partilha falhada", "Revocation attempt failed"};

// Results dialog.
inline constexpr TextPair kDocNumber{"Doc. #", "Doc. #"};
inline constexpr TextPair kPrevious{"anterior", "previous"};
inline constexpr TextPair kNext{"seguinte", "next"};

}  // namespace tw::l10n::sharing
