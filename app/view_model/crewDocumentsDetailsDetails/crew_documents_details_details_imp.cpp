#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"

#include "ui_items/services/list_view_models.h"

namespace tw::documents {

QCoro::Task<bool> CrewDocumentsDetailsDetailsImp::removeDocumentsFromBD(Documents documents) {
    co_return co_await removeEach({}, std::move(documents));
}

namespace {
const bool registered = [] {
    kit::listViewModels().crewMemberDocuments = [] { return std::make_unique<CrewDocumentsDetailsDetailsImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw::documents
