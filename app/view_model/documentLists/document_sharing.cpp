#include "view_model/documentLists/document_sharing.h"

#include "view_model/sharing/cancel_share_documents_modal_model.h"
#include "view_model/sharing/share_documents_modal_model.h"

namespace tw::documents {

QCoro::Task<bool> prepareShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(std::move(document));
    co_return co_await sharing::prepareShareSheet(ref, documents, 1);
}

QCoro::Task<bool> prepareCancelShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    co_return co_await sharing::prepareCancelShareSheet(ref, std::move(document));
}

}  // namespace tw::documents
