#include "view_model/otherDocuments/other_documents_imp.h"

#include "state/store_guard.h"
#include "ui_items/services/list_view_models.h"

namespace tw::documents {

namespace {
// The user's own documents ("[TITULAR]" held by the user) have their own tab.
constexpr QLatin1StringView kHolders{
    "d.idUserEntity = ? AND (d.docClassifs = '[OUTRO]' OR (d.docClassifs = '[TITULAR]' AND "
    "d.docFlagUtilizadorTitular = 0)) GROUP BY t.titNifNipc"};
}  // namespace

QCoro::Task<Documents> OtherDocumentsImp::getOtherDocumentsBD(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    Documents holders = co_await queryGroupedDocuments("Fiz o getOtherDocumentsBD ---------------", kHolders, false);
    if (!alive) co_return holders;
    ref.set(cells::listOtherDocuments, holders);
    ref.set(cells::tempListOtherDocuments, holders);
    co_return holders;
}

void OtherDocumentsImp::setHolderList(state::Store& ref, Documents holders) {
    ref.set(cells::listOtherDocuments, std::move(holders));
}

void OtherDocumentsImp::setHolderTempList(state::Store& ref, Documents holders) {
    ref.set(cells::tempListOtherDocuments, std::move(holders));
}

void OtherDocumentsImp::setHolderNif(state::Store& ref, const QString& nif) { ref.set(cells::holderNif, nif); }

void OtherDocumentsImp::setHolderType(state::Store& ref, const QString& type) { ref.set(cells::holderType, type); }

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
