#include "view_model/maritimeDocuments/maritime_documents_imp.h"

#include "ui_items/services/list_view_models.h"

namespace tw::documents {

QCoro::Task<> MaritimeDocumentsImp::removeDocumentsFromBD(Documents documents) {
    co_await removeAll(std::move(documents));
}

namespace {
const bool registered = [] {
    kit::listViewModels().maritimeDocuments = [] { return std::make_unique<MaritimeDocumentsImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw::documents
