// Texts of the Requests tab: the list, one request's details and the request filter sheet.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::requests {

// List.
inline constexpr TextPair kOrdersInProgress{"Pedidos em curso", "Orders in progress"};
inline constexpr TextPair kNoRequests{"Não há pedidos para mostrar", "No requests to show"};

// Details (besides the status, last update and type of the kit and the document cards).
inline constexpr TextPair kCategory{"Categoria", "Category"};
inline constexpr TextPair kMoreInfo{"Mais informações", "More info"};
inline constexpr TextPair kRequest{"Pedido", "Request"};
inline constexpr TextPair kSubmission{"Submissão", "Submission"};

// Filter sheet and its pickers.
inline constexpr TextPair kSelectCategory{"Selecionar uma categoria", "Select a category"};
inline constexpr TextPair kSelectType{"Selecionar um tipo", "Select a type"};
inline constexpr TextPair kSelectState{"Selecionar um estado", "Status hint"};
inline constexpr TextPair kOrderCategory{"Categoria do pedido", "Order category"};
inline constexpr TextPair kOrderType{"Tipo do pedido", "Order type"};
inline constexpr TextPair kOrderStates{"Estados do pedido", "Order status"};

}  // namespace tw::l10n::requests
