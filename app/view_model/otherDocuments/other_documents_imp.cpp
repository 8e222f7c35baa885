#include "view_model/otherDocuments/other_documents_imp.h"

#include "ui_items/services/list_view_models.h"

namespace tw::documents {

QCoro::Task<bool> OtherDocumentsImp::removeDocumentsFromBD(Documents documents) {
    co_return co_await removeEach({}, std::move(documents));
}

namespace {
const bool registered = [] {
    kit::listViewModels().holderDocuments = [] { return std::make_unique<OtherDocumentsImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw::documents
