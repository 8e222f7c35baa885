// Texts of the document lists, detail cards, options sheet and PDF viewer.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::documents {

// Lists.
inline constexpr TextPair kDocuments{"Documentos", "Documents"};
inline constexpr TextPair kMyDocuments{"Meus documentos", "My documents"};
inline constexpr TextPair kThirdPartyDocuments{"Documentos de terceiros", "Third party documents"};
inline constexpr TextPair kEntityDocuments{"Documentos de entidades", "Documentos de entidades"};
inline constexpr TextPair kPersonDocuments{"Documentos de pessoas", "Documentos de pessoas"};
inline constexpr TextPair kNoDocuments{"Não há documentos para mostrar", "No documents to show"};
inline constexpr TextPair kNoMatches{"Não foram encontrados registos para este critério de pesquisa",
                                     "No records were found for this search criteria"};
inline constexpr TextPair kLoadFailed{"Não foi possível ler os documentos guardados",
                                      "The stored documents could not be read"};
inline constexpr TextPair kLoading{"A carregar", "Loading"};

// Ships and holders.
inline constexpr TextPair kShips{"Navios", "Ships"};
inline constexpr TextPair kNoShips{"Não há navios para mostrar", "No ships to show"};
inline constexpr TextPair kNoPlate{"N/A", "N/A"};
inline constexpr TextPair kEntitiesAndPersons{"Entidades e pessoas", "Entities and persons"};
inline constexpr TextPair kEntities{"Entidades", "Entities"};
inline constexpr TextPair kPersons{"Pessoas", "Persons"};

// Detail cards.
inline constexpr TextPair kLastUpdate{"Ultima atualização", "Last update"};
inline constexpr TextPair kValidityStart{"Início de validade", "Start of validity"};
inline constexpr TextPair kValidityEnd{"Fim de validade", "End of validity"};
inline constexpr TextPair kDocumentType{"Tipo de documento", "Type of document"};
inline constexpr TextPair kEstablishmentHolder{"Estabelecimento /Titular", "Establishment / holder"};
inline constexpr TextPair kHolder{"Titular", "Holder"};
inline constexpr TextPair kActivity{"Atividade", "Activity"};
inline constexpr TextPair kType{"Tipo", "Type"};
inline constexpr TextPair kDocument{"Documento", "Document"};
inline constexpr TextPair kIssuance{"Emissão", "Issuance"};
inline constexpr TextPair kValid{"Válido", "Valid"};
inline constexpr TextPair kInvalid{"Inválido", "Invalid"};
inline constexpr TextPair kOptions{"Opções", "Options"};
inline constexpr TextPair kQrCode{"Código QR", "QR code"};

// Options sheet.
inline constexpr TextPair kClose{"Fechar", "Close"};
inline constexpr TextPair kUpdate{"Atualizar", "Update"};
inline constexpr TextPair kPdf{"PDF", "PDF"};
inline constexpr TextPair kShare{"Partilhar", "Share"};
inline constexpr TextPair kCancelShare{"Cancelar partilha", "Cancel sharing"};
inline constexpr TextPair kDelete{"Eliminar", "Delete"};
inline constexpr TextPair kPermissionsInSettings{
    "Deverá autorizar as permissões nas definições do dispositivo para aceder a esta funcionalidade",
    "You must allow permissions in device settings to access this feature"};
inline constexpr TextPair kAnError{"Aconteceu um erro", "An error occurred"};
inline constexpr TextPair kCheckingUpdates{"A verificar se existem atualizações para este documento",
                                           "Checking for updates to this document"};
inline constexpr TextPair kAlreadyLatest{"Este documento já se encontra na versão mais recente",
                                         "This document is already in the latest version"};
inline constexpr TextPair kUpdated{"Documento atualizado com sucesso", "Document(s) updated successfully"};
inline constexpr TextPair kConfirmation{"Confirmação", "Confirmation"};
inline constexpr TextPair kConfirmRemove{"Confirma que pretende remover?", "Do you confirm that you want to remove?"};
inline constexpr TextPair kReimportInfo{
    "\nPoderá voltar a importar o(s) documento(s) através da opção 'Sincronização > Importar documentos'",
    "\nYou can import the removed document(s) at any time by going to: 'Synchronization > Import documents'"};
inline constexpr TextPair kKeep{"manter", "keep"};
inline constexpr TextPair kRemove{"remover", "remove"};
inline constexpr TextPair kRemovedShip{"Documento(s) e navio removidos com sucesso",
                                       "Document(s) and ship removed successfully"};
inline constexpr TextPair kRemovedShipReloadFailed{
    "Documento(s) e navio removidos, porém ocorreu um erro ao atualizar a lista de navios",
    "Document(s) and ship removed, however an error occurred updating the ships list"};
inline constexpr TextPair kRemovedShipDocument{"Documento(s) removido(s) com sucesso",
                                               "Document(s) deleted successfully"};
inline constexpr TextPair kRemovedShipDocumentReloadFailed{
    "Documento(s) removido(s), porém ocorreu um erro ao atualizar a lista de documentos",
    "Document(s) deleted, however an error occurred updating the document list"};
inline constexpr TextPair kRemoved{"Documento(s) removido(s) com sucesso", "Document removed sucessfully"};
inline constexpr TextPair kRemovedReloadFailed{
    "Documento(s) removido(s), porém ocorreu um erro ao atualizar a lista de documentos",
    "Document removed, but an error occurred while updating the list of documents"};
inline constexpr TextPair kRemovedCrewmate{"Documento(s) e tripulante removidos com sucesso",
                                           "Document(s) and crewmate removed successfully"};
inline constexpr TextPair kRemovedCrewmateReloadFailed{
    "Documento(s) e tripulante removidos, porém ocorreu um erro ao atualizar a lista de tripulantes",
    "Document(s) and crewmate removed, however an error occurred updating the crew list"};
inline constexpr TextPair kNotRemovedShip{"Documento(s) não removido(s)", "Document(s) not deleted"};
inline constexpr TextPair kNotRemoved{"Documento(s) não removido(s)", "Document not removed"};

// PDF viewer.
inline constexpr TextPair kPdfTitle{"pdf", "pdf"};
inline constexpr TextPair kBack{"Voltar", "Back"};
inline constexpr TextPair kDownload{"Transferir", "Download"};
inline constexpr TextPair kNoPdf{"Ficheiro PDF não existe", "PDF file doesn't exist"};
inline constexpr TextPair kNoPermissions{"Sem permissões", "No permissions"};
inline constexpr TextPair kDownloadDone{"Download bem sucedido", "Download sucessfully"};
inline constexpr TextPair kDownloadFailed{"Download sem sucesso", "Download did not occurred"};
inline constexpr TextPair kPage{"Página", "Page"};
inline constexpr TextPair kPageNotShown{"Não foi possível mostrar esta página", "This page could not be shown"};
// %1: the most pages the viewer shows.
inline constexpr TextPair kPdfTooManyPages{
    "Este PDF tem mais de %1 páginas e não pode ser mostrado aqui. Pode guardar uma cópia com o botão Transferir.",
    "This PDF has more than %1 pages and cannot be shown here. You can save a copy with the Download button."};
inline constexpr TextPair kPdfTooLarge{
    "As páginas deste PDF são demasiado grandes para serem mostradas aqui. Pode guardar uma cópia com o botão Transferir.",
    "This PDF's pages are too large to be shown here. You can save a copy with the Download button."};

}  // namespace tw::l10n::documents
