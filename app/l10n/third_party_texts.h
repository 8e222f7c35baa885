// Texts of the documents of other parties and of the QR scanner.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::thirdParty {

inline constexpr TextPair kTitle{"Acesso documentos", "Acesso documentos"};
inline constexpr TextPair kScannerTitle{"Qr code", "Qr code"};
inline constexpr TextPair kIntro{"Solicite partilha de documento utilizando o QR Code ou o número do documento",
                                 "Request document sharing using QR Code or document number"};
inline constexpr TextPair kHolderNotified{
    "O titular do documento receberá uma notificação do pedido de acesso, ao qual pode aceitar ou rejeitar.",
    "The holder of the document will receive a notification of the access request, which he can accept or reject."};
inline constexpr TextPair kQrCode{"Qr code", "Qr code"};
inline constexpr TextPair kOr{"ou", "or"};
inline constexpr TextPair kNumberLabel{"Número do documento", "Document number"};
inline constexpr TextPair kNumberHint{"Número", "Number"};
inline constexpr TextPair kNumberMissing{"Insira o número do documento", "Insert the number of the document"};
inline constexpr TextPair kNumberInvalid{"Número do documento inválido", "The inserted document number is incorrect"};
inline constexpr TextPair kStatusNote{
    "Pode consultar o estado do pedido de acesso a documentos na seguinte lista:",
    "You can consult the status of the request for access to documents in the following list:"};
inline constexpr TextPair kRequests{"Pedidos de acesso", "Access requests"};
inline constexpr TextPair kNoRequests{"Não foram efetuados quaisquer pedidos de acesso a documentos",
                                      "There aren't any document access requests"};
inline constexpr TextPair kRequestDone{"Pedido de acesso a documento realizado com sucesso",
                                       "The document access request was successful"};

// The camera permission.
inline constexpr TextPair kDenied{"--------------- isDenied", "--------------- isDenied"};
inline constexpr TextPair kTechnicalNotice{"Aviso técnico", "Aviso técnico"};
inline constexpr TextPair kAllowCamera{
    "De forma a poder utilizar a opção de QR Code, terá de autorizar que a aplicação aceda à sua câmera através das "
    "definições do sistema operativo.",
    "De forma a poder utilizar a opção de QR Code, terá de autorizar que a aplicação aceda à sua câmera através das "
    "definições do sistema operativo."};
inline constexpr TextPair kSettings{"Definições", "Definições"};
inline constexpr TextPair kGrantedBySystem{
    "O acesso à câmara é concedido pelo sistema operativo: este ambiente de trabalho não tem definições de privacidade "
    "que a aplicação possa abrir.",
    "Camera access is granted by the operating system: this desktop has no privacy settings that the application can "
    "open."};

// The scanner.
inline constexpr TextPair kNoCamera{"Não foi encontrada nenhuma câmara neste computador",
                                    "No camera was found on this computer"};
inline constexpr TextPair kCameraFailed{"Não foi possível utilizar a câmara", "The camera could not be used"};
inline constexpr TextPair kScanned{"Em Testes: Sucesso", "Em Testes: Sucesso"};

}  // namespace tw::l10n::thirdParty
