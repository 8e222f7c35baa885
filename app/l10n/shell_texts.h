// The texts of the application shell: splash, bottom navigation, side menu and the
// authorisation-expired sheet.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::shell {

inline constexpr TextPair authorization{"Autorização", "Authorization"};
inline constexpr TextPair login{"Aceder", "Login"};
inline constexpr TextPair language{"Idioma", "Language"};
inline constexpr TextPair notifications{"Notificações", "Notifications"};

// The app bar's icon buttons, named for assistive technology and in their tool tips.
inline constexpr TextPair menu{"Menu", "Menu"};
inline constexpr TextPair back{"Voltar", "Back"};
inline constexpr TextPair closeMenu{"Fechar o menu", "Close the menu"};

// The tabs: their labels and the titles set when they are selected.
inline constexpr TextPair requestsTab{"Pedidos", "Requests"};
inline constexpr TextPair requestsTitle{"Consulta de pedidos", "Order inquiry"};
inline constexpr TextPair othersTab{"Outros", "Others"};
inline constexpr TextPair personalTab{"Pessoais", "Personal"};
inline constexpr TextPair crewTab{"Tripulação", "Crew"};
inline constexpr TextPair shipsTab{"Navios", "Ships"};

// The side menu.
inline constexpr TextPair documentManagement{"Gestão de documentos", "Document management"};
inline constexpr TextPair settings{"Configurações", "Settings"};
inline constexpr TextPair help{"Ajuda", "Help"};
inline constexpr TextPair logout{"Terminar sessão", "Logout"};

// The authorisation-expired sheet.
inline constexpr TextPair authorizationExpired{
    "A validade da sua autorização expirou, por favor efetue uma nova autorização.",
    "The validity of your authorization has expired, please perform a new authorization."};
inline constexpr TextPair confirm{"Confirmar", "Confirm"};

// Told once, at the start after a stop, when the journal of documents written ahead of their
// files, or part of it, could not be read or applied and was kept aside. %1: the documents taken
// back for being without their whole file, which the next synchronization offers again.
inline constexpr TextPair unfinishedImportUnchecked{
    "Uma importação anterior ficou por concluir e não pôde ser verificada: alguns documentos podem estar "
    "incompletos. Documentos sem o ficheiro completo retirados, para voltar a importar: %1.",
    "An earlier import was left unfinished and could not be checked: some documents may be incomplete. "
    "Documents without their whole file taken back, to import again: %1."};
// Added to it when files of stored documents could not be opened to check them: those documents
// are kept as they are. %1: how many.
inline constexpr TextPair unfinishedImportFilesUnopened{
    "Documentos mantidos sem verificação, por o ficheiro não poder ser aberto: %1.",
    "Documents kept unchecked, as their file could not be opened: %1."};

}  // namespace tw::l10n::shell
