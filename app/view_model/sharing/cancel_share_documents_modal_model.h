// The view models of the two cancel-share sheets: one document's persons (sheet 8) and the panels
// of several documents (sheet 10). Stateless: make one per call.
#pragma once

#include "view_model/sharing/share_documents_modal_model.h"

namespace tw::sharing {

class CancelShareDocumentsModalModelImp {
public:
    // The persons the document is shared with, as stored, into both lists of sheet 8. Throws on a
    // database or storage error, or on a row without name or NIF text.
    QCoro::Task<> getUsersSharedWith(state::Store& ref, qint64 docIdDownload);
    void setCancelDocumentsShareModalList(state::Store& ref, Persons persons);
    void setCancelDocumentsShareModalTempList(state::Store& ref, Persons persons);
    void setSearchBoolCancelDocumentsShareModal(state::Store& ref, bool value);
    void setListOfDocumentsToBeRevoked(state::Store& ref, Documents documents);
    void addItemCheckedFlagCancelDocumentsShareModal(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void deleteItemCheckedFlagCancelDocumentsShareModal(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    // Ticks every person on show.
    void addAllItemsCheckedFlagCancelDocumentsShareModal(state::Store& ref);
    void clearAllItemsCheckedFlagCancelDocumentsShareModal(state::Store& ref);
    // The persons on show for a search text: name (ignoring case) or NIF containing it.
    void search(state::Store& ref, const QString& text);
};

class CancelShareSeveralDocumentsModalModelImp {
public:
    // One closed panel per document with stored shares, in the documents' order; writes no cell.
    QCoro::Task<Panels> getCancelSeveralSharesList(Documents documents);
    void setListOfDocumentsToBeRevoked(state::Store& ref, Documents documents);
    void setCancelSeveralDocumentsShareModalList(state::Store& ref, Panels panels);
    void setCancelSeveralDocumentsShareModalTempList(state::Store& ref, Panels panels);
    void setSearchBoolCancelSeveralDocumentsShareModal(state::Store& ref, bool value);
    void setCancelSeveralDocumentsShareModalExpansionPanelBool(state::Store& ref, int index);
    void setCancelSeveralDocumentsShareModalAllExpansionPanelBools(state::Store& ref);
    void addItemCheckedFlagCancelSeveralDocumentsShareModal(state::Store& ref,
                                                            const std::shared_ptr<PersonObject>& person);
    void deleteItemCheckedFlagCancelSeveralDocumentsShareModal(state::Store& ref,
                                                               const std::shared_ptr<PersonObject>& person);
    void addAllItemsCheckedFlagCancelSeveralDocumentsShareModal(state::Store& ref,
                                                                const QList<std::shared_ptr<PersonObject>>& persons);
    void clearFromListAllItemsCheckedFlagCancelSeveralDocumentsShareModal(
        state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons);
    bool checkIfAllItemsAreAddedFlagCancelSeveralDocumentsShareModal(
        state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons);
    void clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(state::Store& ref);
    // The panels on show for a search text: holder name or document type containing it, ignoring
    // case; every panel on show is closed first.
    void search(state::Store& ref, const QString& text);
};

// What the options sheet does before sheet 8 opens for its document: the persons, no tick, the
// document to revoke and the pair [1, 1]. False when the shares could not be read; nothing is
// written then.
QCoro::Task<bool> prepareCancelShareSheet(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document);

// What the bar of selected documents does before sheet 10 opens: the panels, no tick, the
// documents to revoke and the pair [1, 0]. Answers how many panels there are (0: nothing was
// written); throws when the shares could not be read.
QCoro::Task<int> prepareCancelSeveralSheet(state::Store& ref, Documents documents);

}  // namespace tw::sharing
