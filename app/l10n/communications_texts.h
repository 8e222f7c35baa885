// Texts of the ship communications: the hub, the no-internet screen, the reports' shared parts
// (ship field, contact person) and the ship picker.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::communications {

// The hub.
inline constexpr TextPair kShipCommunication{"Comunicação navios", "Ship communication"};
inline constexpr TextPair kReportBreakdown{"Reportar avaria", "Report breakdown"};
inline constexpr TextPair kReportBreakdownText{
    "Comunicar avaria da caixa azul do navio de modo a proceder á sua substituição.",
    "Communicate damage to the ship's blue box in order to proceed with its replacement."};
inline constexpr TextPair kBrokenBoxTitle{"Caixa avariada", "Broken box"};
inline constexpr TextPair kReportCaptures{"Reportar capturas", "Report captures"};
inline constexpr TextPair kReportCapturesText{"Comunicar capturas de espécies de profundidade existentes a bordo.",
                                              "Communicate catches of deep-sea species on board."};
inline constexpr TextPair kCapturesTitle{"Capturas", "Captures"};
inline constexpr TextPair kConsult{"Consultar", "Consult"};
inline constexpr TextPair kConsultText{"Consulta dos registos de comunicações de navios de pesca",
                                       "Consultation of fishing vessel communication records"};

// The no-internet screen.
inline constexpr TextPair kNoInternetHeading{"Sem internet", "No internet"};
inline constexpr TextPair kMakeSureYouHave{"Verifique se tem", "Make sure you have"};
inline constexpr TextPair kWifi{"Wi-fi", "Wi-fi"};
inline constexpr TextPair kOr{"ou", "or"};
inline constexpr TextPair kMobileData{"dados móveis", "mobile data"};
inline constexpr TextPair kTurnedOn{"ligados", "turned on"};
inline constexpr TextPair kPendingNotice{
    "Caso não tenha acesso á rede, a comunicação submetida será guardada na lista de comunicações com um estado "
    "'pendente', ao qual terá de, posteriormente, terminar o processo de comunicação quando tiver rede disponível",
    "If you do not have access to the network, the submitted communication will be saved in the communication list "
    "with a 'pending' status, to which you must later finish when the network is available"};
inline constexpr TextPair kTryAgain{"tentar novamente", "try again"};
inline constexpr TextPair kPendingCommunications{"comunicações pendentes", "pending communications"};

// The reports' shared parts.
inline constexpr TextPair kShip{"Navio", "Ship"};
inline constexpr TextPair kShipId{"Identificação do navio", "Ship ID"};
inline constexpr TextPair kIdentificationSet{"Conjunto de identificação", "Identification set"};
inline constexpr TextPair kContactPerson{"Pessoa de contato", "Contact person"};
inline constexpr TextPair kMyself{"O próprio", "Myself"};
inline constexpr TextPair kOther{"Outro", "Other"};
inline constexpr TextPair kName{"Nome", "Name"};
inline constexpr TextPair kPhone{"Telemóvel", "Phone number"};
inline constexpr TextPair kEmail{"Email", "Email"};
inline constexpr TextPair kSubmit{"Submeter", "Submit"};
inline constexpr TextPair kAlreadySubmitted{"Esta comunicação já foi submetida",
                                            "This communication has already been submitted"};

// The broken blue-box report.
inline constexpr TextPair kShipLocation{"Localização do navio", "Ship location"};
inline constexpr TextPair kLatitude{"Latitude", "Latitude"};
inline constexpr TextPair kLatitudeHint{"Lat", "Lat"};
inline constexpr TextPair kLongitude{"Longitude", "Longitude"};
inline constexpr TextPair kLongitudeHint{"Long", "Long"};
inline constexpr TextPair kReplacementPort{"Porto de substituição", "Replacement port"};
inline constexpr TextPair kPortDesignation{"Designação do porto", "Port designation"};
inline constexpr TextPair kGpsDisabled{"GPS desativado", "GPS disabled"};
inline constexpr TextPair kLocationDenied{"Permissões de localização recusadas", "Location permissions are denied"};
inline constexpr TextPair kLocationDeniedForever{
    "Permissões de localização permanentemente recusadas. Não é possivel requisitar permissões",
    "Location permissions are permanently denied. We cannot request permissions"};
inline constexpr TextPair kLoadingLocation{"Carregar localização", "Loading location"};
inline constexpr TextPair kNoPosition{"Não foi possível obter a localização", "The location could not be obtained"};
inline constexpr TextPair kSubmittingBrokenBox{"A submeter comunicação de caixa avariada...",
                                               "A submeter comunicação de caixa avariada..."};
inline constexpr TextPair kBrokenBoxSubmitted{"Comunicação de caixa avariada submetida com sucesso",
                                              "Comunicação de caixa avariada submetida com sucesso"};

// The stored communications.
inline constexpr TextPair kSubmittingPending{"A submeter comunicações pendentes...",
                                             "Submitting pending communications..."};
inline constexpr TextPair kPendingSubmitted{"Comunicações pendentes submetidas com sucesso",
                                            "Pending communications submitted successfully"};

// The ship picker.
inline constexpr TextPair kMine{"meus", "mine"};
inline constexpr TextPair kOthers{"Outros", "Others"};
inline constexpr TextPair kNoRecordsForSearch{"Não foram encontrados registos para este critério de pesquisa",
                                              "No records were found for this search criteria"};
inline constexpr TextPair kSearch{"Pesquisar", "Search"};
inline constexpr TextPair kConfirm{"Confirmar", "Confirm"};
inline constexpr TextPair kUseTheSearch{
    "Utilize a pesquisa para encontrar o navio pretendido, através do conjunto de identificação.",
    "Use the search bar to find the intended ship, through the identification set."};
inline constexpr TextPair kMinimumCriteria{"Critérios mínimos de pesquisa:", "Minimum search criteria:"};
inline constexpr TextPair kTenCharacters{"No mínimo 10 caracteres, incluíndo hífenes;",
                                         "At least 10 characters, including hyphens;"};
inline constexpr TextPair kFollowPattern{"Seguir o padrão do conjunto de identificação do navio:",
                                         "Follow the ship's identification set's pattern:"};
inline constexpr TextPair kCountry{"As primeiras duas letras indicam o país de registo;",
                                   "The first two letters indicate the country of registration;"};
inline constexpr TextPair kPort{"As três seguintes indicam a localização do porto de registo;",
                                "The next three letters indicate the port of registry;"};
inline constexpr TextPair kNumbers{"Segue-se uma sequência de números;", "Which are followed by a number sequence;"};
inline constexpr TextPair kZone{"A última letra, depois da sequência de números, diz respeito à zona de navegação;",
                                "The letter after the number sequence concerns the navigation zone;"};
inline constexpr TextPair kShipName{"Por fim, vem o nome do navio", "The last part is the ship's name."};
inline constexpr TextPair kExample{"ex.", "e.g."};

}  // namespace tw::l10n::communications
