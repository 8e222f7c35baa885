// Texts of the settings, their three screens and Help.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::settings {

inline constexpr TextPair kSettingsTitle{"Configurações", "Settings"};

// Settings cards.
inline constexpr TextPair kDocumentUpdates{"Atualizações de documentos", "Document updates"};
inline constexpr TextPair kUpdatesUsingWifi{"Atualizações utilizando Wi-Fi", "Updates using Wi-Fi"};
inline constexpr TextPair kUpdatesUsingMobile{"Atualizações utilizando dados móveis", "Updates using mobile data"};
inline constexpr TextPair kUpdatesTitle{"Atualizações", "Updates"};
inline constexpr TextPair kExpiredRemovalCard{"Remoção automática de ficheiros expirados",
                                              "Automatic expired files removal"};
inline constexpr TextPair kMonthsAfterPrescription{"mês/meses após prescrição", "month(s) after prescription"};
inline constexpr TextPair kRemovalTitle{"Remoção", "Removal"};
inline constexpr TextPair kLanguageTitle{"Idioma", "Language"};
inline constexpr TextPair kPortuguese{"Português", "Portuguese"};
inline constexpr TextPair kEnglish{"Inglês", "English"};

// Language screen.
inline constexpr TextPair kLanguageHeading{"Definição do idioma da app", "Set the language of the app"};
inline constexpr TextPair kLanguageNote{
    "Por defeito será configurado o mesmo idioma do dispositivo e poderá selecionar entre os idiomas disponíveis.",
    "By default, the same language as the device will be configured and you will be able to select from the available languages."};

// Expired-files removal.
inline constexpr TextPair kExpiredRemovalHeading{"Remoção de ficheiros expirados", "Expired files removal"};
inline constexpr TextPair kExpiredRemovalNote{
    "Configure um período, em meses, para a remoção automática dos documentos após a sua expiração.",
    "Set a period, in months, for the automatic removal of documents after they expire."};
inline constexpr TextPair kApply{"Aplicar", "Apply"};

// Updates.
inline constexpr TextPair kUpdatesNote{
    "A atualização de documentos são automáticas, havendo também um mecanismo manual que pode ser utilizado pontualmente.",
    "Document updates are automatic, and there is also a manual mechanism that can be used occasionally."};

// Help.
inline constexpr TextPair kIconography{"Iconografia", "Iconography"};
inline constexpr TextPair kColors{"Cores", "Colors"};
inline constexpr TextPair kDocumentIcons{"Icons de documentos", "Icons of documents"};
inline constexpr TextPair kIconShared{"Indica que o seu documento está partilhado com terceiros.",
                                      "Indicates that your document is shared with third parties."};
inline constexpr TextPair kIconSharedWithPermission{
    "Indica um documento partilhado por terceiros, com permissão de ser partilhado.",
    "Indicates a document shared by a third party, with permission to be shared."};
inline constexpr TextPair kIconSharedWithoutPermission{
    "Indica um documento partilhado por terceiros, sem permissão de ser partilhado.",
    "Indicates a document shared by a third party, without permission to be shared."};
inline constexpr TextPair kStatusColors{"Cor dos estados dos documentos", "Document status colors"};
inline constexpr TextPair kColorValid{"Documento válido à data de última atualização.",
                                      "Document valid at the date of last update."};
inline constexpr TextPair kColorExpiring{"Documento válido, mas que expira dentro de 30 dias.",
                                         "Valid document, but expiring within 30 days."};
inline constexpr TextPair kColorInvalid{"Documento inválido.", "Invalid document"};
inline constexpr TextPair kTermsAndConditions{"Termos & Condições", "Terms & Conditions"};
inline constexpr TextPair kPrivacyPolicy{"Política de Privacidade", "Privacy Policy"};

}  // namespace tw::l10n::settings
