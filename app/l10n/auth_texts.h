// Texts of the login, the registration wizard and the PIN confirmation.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::auth {

// Titles.
inline constexpr TextPair kTitleAuthorization{"Autorização", "Authorization"};
inline constexpr TextPair kTitleLogin{"Aceder", "Login"};

// Login.
inline constexpr TextPair kHello{"Olá", "Hello"};
inline constexpr TextPair kPinLabel{"Pin", "Pin"};
inline constexpr TextPair kPinHint{"Coloque o PIN", "Set PIN"};
inline constexpr TextPair kForgotPin{"Esqueci-me do PIN", "Forgot PIN"};
inline constexpr TextPair kChangeUser{"Mudar de utilizador", "Change user"};
inline constexpr TextPair kLoginButton{"Aceder", "Login"};
inline constexpr TextPair kUserDoesNotExist{"Username não existe", "User doesn't exist"};
inline constexpr TextPair kFieldsNotValid{"Os campos não são válidos", "The fields are not valid"};
inline constexpr TextPair kAttemptsBefore{"Dispõe de", "You have"};
inline constexpr TextPair kAttemptsAfter{"tentativas restantes", "attempts left"};
inline constexpr TextPair kSynchronizing{"A sincronizar", "Synchronizing"};
inline constexpr TextPair kRequestsImported{"Pedido(s) importado(s) com sucesso", "Requests imported successfully"};
inline constexpr TextPair kRequestsNotImported{"Pedido(s) não importado(s)", "Requests not imported"};

// Confirm PIN.
inline constexpr TextPair kPinHeading{"Pin", "Pin"};
inline constexpr TextPair kProceed{"Avançar", "Proceed"};
inline constexpr TextPair kInvalidPin{"PIN inválido", "Invalid PIN"};

// Step 0 and the portal page.
inline constexpr TextPair kPortalQuestion{"Possui registo no Quaynet?", "Are you registed in Quaynet?"};
inline constexpr TextPair kPortalExplanation{
    "Para ter acesso às funcionadidades da app, terá de ter um registo no Portal Quaynet.",
    "To have access to the app's features, you must have a registration on the Quaynet Portal."};
inline constexpr TextPair kNo{"não", "no"};
inline constexpr TextPair kYes{"sim", "yes"};
inline constexpr TextPair kWebViewTitle{"WebView (Windows)", "WebView (Windows)"};
inline constexpr TextPair kNotInitialized{"Not Initialized", "Not Initialized"};

// Step 1.
inline constexpr TextPair kCredentialsTitle{"Credenciais do Quaynet", "Quaynet Credentials"};
inline constexpr TextPair kUsernameLabel{"Nome do utilizador", "Username"};
inline constexpr TextPair kUsernameHint{"Introduza um nome", "Insert username"};
inline constexpr TextPair kPasswordLabel{"Senha de acesso", "Password"};
inline constexpr TextPair kPasswordHint{"Introduza uma senha", "Insert password"};
inline constexpr TextPair kOr{"ou", "or"};
inline constexpr TextPair kDigitalKey{"Chave Digital", "Digital Key"};
inline constexpr TextPair kAuthorizeApp{"Autorizar App", "Authorize App"};
inline constexpr TextPair kNoInternet{"Sem ligação à internet", "No internet connection"};
inline constexpr TextPair kErrorOccurred{"Aconteceu um erro", "An error occurred"};

// Dialog 2.
inline constexpr TextPair kInvalidCredentials{"Credenciais inválidas", "Invalid credentials"};
inline constexpr TextPair kInvalidCredentialsText{
    "Por favor confirme se introduziu correctamente o seu username e password e tente novamente.",
    "Please confirm that you have entered your username and password correctly and try again."};
inline constexpr TextPair kAccessThe{"Aceda ao", "Access the"};
inline constexpr TextPair kPortalName{"Portal de Serviços Quaynet", "Quaynet Services Portal"};
inline constexpr TextPair kRegisterOnPlatform{
    "e faça o registo na nossa plataforma, para poder utilizar as funcionalidades disponiveis.",
    "and register on our platform in order to use the available features."};

// Dialog 3.
inline constexpr TextPair kRecoverAccessTitle{"Recuperar acesso", "Recover access"};
inline constexpr TextPair kFailedThreeTimes{
    "Falhou três vez consecutivas o seu PIN,terá de",
    "You have failed to insert your PIN three times in a row, you will have to"};
inline constexpr TextPair kRecoverAccessLink{"recuperar acesso", "recover access"};

// Step 2.
inline constexpr TextPair kCodeMethodTitle{"Método de envio do código", "Code submission method"};
inline constexpr TextPair kViaEmail{"Via Email", "Via Email"};
inline constexpr TextPair kViaSms{"Via SMS", "Via SMS"};
inline constexpr TextPair kSendCode{"Enviar Código", "Send Code"};
inline constexpr TextPair kCodeSent{"Código enviado", "Code sent successfully"};
inline constexpr TextPair kCodeNotSent{"Código não enviado", "Code not sent"};

// Step 3.
inline constexpr TextPair kCodeTitle{"Código de autenticação", "Authentication code"};
inline constexpr TextPair kSelectOtherMethod{"Selecionar outro método", "Select other method"};
inline constexpr TextPair kResendCode{"Reenviar código?", "Resend code?"};
inline constexpr TextPair kAuthenticate{"Autenticar", "Authenticate"};

// Step 4.
inline constexpr TextPair kSetPinTitle{"Definir PIN de 4 digitos", "Set a PIN of 4 digits"};
inline constexpr TextPair kConfirmPinLabel{"Confirme o PIN", "Confirm PIN"};
inline constexpr TextPair kConfirmPinHint{"Confirmar PIN", "Re-enter the PIN"};
inline constexpr TextPair kPinsDiffer{"Os PINs são diferentes", "The PINs are different"};
inline constexpr TextPair kAuthorizationGranted{"Autorização concedida", "Authorization granted"};
inline constexpr TextPair kAuthorizationNotGranted{"Autorização não concedida", "Authorization not granted"};
inline constexpr TextPair kCodeDoesNotMatch{"O código não corresponde", "The code doesn't match"};
inline constexpr TextPair kCodeExpired{"O código expirou", "The code expired"};

}  // namespace tw::l10n::auth
