// Texts of the notifications and their details.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::notifications {

inline constexpr TextPair kCannotLoad{"Impossível carregar", "Impossível carregar"};
inline constexpr TextPair kNone{"Não existem notificações", "Não existem notificações"};
inline constexpr TextPair kTitle{"Título", "Title"};
inline constexpr TextPair kDescription{"Descrição", "Description"};
inline constexpr TextPair kLastUpdate{"Ultima atualização", "Last update"};
inline constexpr TextPair kDetail{"Detalhe", "Detail"};
inline constexpr TextPair kNotification{"Notificação", "Notification"};

}  // namespace tw::l10n::notifications
