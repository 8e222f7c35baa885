// The view-model operations that the check-box and radio rows of the request filter, crew, share
// and ship-picker sheets call (OnGoingOrderDocumentsImp, CrewDocumentsImp, the three share-sheet
// models and BrokenBoxImp). Those features register them at start-up; until then a change of such
// a row does nothing.
#pragma once

#include "model/person_object.h"
#include "state/store.h"

#include <QString>

#include <functional>
#include <memory>

namespace tw::kit {

using TextOperation = std::function<void(state::Store& store, const QString& text)>;
using PersonOperation = std::function<void(state::Store& store, const std::shared_ptr<PersonObject>& person)>;
using ChoiceOperation = std::function<void(state::Store& store, const QString& value, int position)>;

// The add and remove operations of one ticked list.
template <typename Operation>
struct TickOperations {
    Operation add;
    Operation remove;
};

struct ChoiceRowServices {
    TickOperations<TextOperation> requestStates;  // addItemCheckedFlagStatesFilter / delete...
    TickOperations<TextOperation> requestTypes;   // addItemCheckedFlagOrderTypesFilter / delete...
    ChoiceOperation setItemCheckedFlagCategoriesFilter;
    TickOperations<PersonOperation> crewSeafarers;                 // ...MaritimeListCrewDocumentsAddCrewModal
    TickOperations<PersonOperation> shareRecipients;               // ...DocumentsShareModal (kind 0)
    TickOperations<PersonOperation> cancelShareRecipients;         // ...CancelDocumentsShareModal (kind 1)
    TickOperations<PersonOperation> cancelSeveralShareRecipients;  // ...CancelSeveralDocumentsShareModal (kind 2)
    ChoiceOperation setItemCheckedBrokenBoxShipLicenseNumberModal;
};

// The one registry, filled by the features when the application starts.
ChoiceRowServices& choiceRowServices();

}  // namespace tw::kit
