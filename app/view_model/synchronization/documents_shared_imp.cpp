#include "view_model/synchronization/documents_shared_imp.h"

#include "data_ref/documents_shared_ref.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw {

DocumentsSharedImp::DocumentsSharedImp()
    : SyncListImp({9, &cells::searchFieldInputDocumentsShared, &cells::searchFieldInputControllerDocumentsShared,
                   &cells::numberOfDocumentsShared}) {}

QCoro::Task<DocumentsImportObject> DocumentsSharedImp::displayData(QPointer<QObject> context, QStringList docNums) {
    return getDocumentsSharedData(context, std::move(docNums));
}

QCoro::Task<ListLoad<DocumentsImportObject>> DocumentsSharedImp::load(QPointer<QObject> context) {
    return DocumentsImportImp::loadOffered(std::move(context), &getDocumentsSharedData);
}

void DocumentsSharedImp::fillSharedLists(state::Store& ref, const DocumentsImportObject& answer) {
    fillLists(ref, answer, &SynchronizationViewModelImp::setNumberOfDocumentsShared);
}

void DocumentsSharedImp::setFilterDateOfIssue(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfIssueFilterModalDocumentsShared, date);
}

void DocumentsSharedImp::setFilterDateOfShare(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfShareFilterModalDocumentsShared, date);
}

namespace {
const bool registered = [] {
    kit::listViewModels().documentsShared = [] { return std::make_unique<DocumentsSharedImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw
