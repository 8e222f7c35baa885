// The share sheet's view model: its ticks, NIF fields and hint box, the recent recipients (at
// most ten per user), the share/revoke pair, the results of the last run and its pager, and the
// two table writes of the share and revoke runs. Stateless: make one per call.
#pragma once

#include "model/expansion_panel_list_object.h"
#include "model/general_documents_object.h"
#include "model/person_object.h"
#include "state/all_cells.h"

#include <QCoro/QCoroTask>

namespace tw::sharing {

using Documents = state::RowList<GeneralDocumentsObject>;
using Persons = state::RowList<PersonObject>;
using Panels = state::RowList<ExpansionPanelListObject>;

inline constexpr int kMaxRecentUsers = 10;
inline constexpr int kMaxNifFields = 10;

class ShareDocumentsModalModelImp {
public:
    // The signed-in user's recent recipients, oldest first. Throws on a database or storage error.
    QCoro::Task<Persons> getRecentUsersBD();
    // Makes the person the newest recent recipient: a known NIF moves, a new one is added and the
    // oldest goes at ten, in one transaction. A person without NIF records nothing.
    QCoro::Task<> addToRecentUsersBD(std::shared_ptr<PersonObject> person);

    void setListOfDocumentsToBeSharedDocumentsShareModal(state::Store& ref, Documents documents);
    void setDocumentsShareModalList(state::Store& ref, Panels panels);
    void setShareRevokeStateArray(state::Store& ref, int revoke, int single);
    void setDocumentsShareModalExpansionPanelBool(state::Store& ref, int index);

    void addItemCheckedFlagDocumentsShareModal(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void deleteItemCheckedFlagDocumentsShareModal(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void addAllItemsCheckedFlagDocumentsShareModal(state::Store& ref,
                                                   const QList<std::shared_ptr<PersonObject>>& persons);
    void clearAllItemsCheckedFlagDocumentsShareModal(state::Store& ref);

    void incrementNumberOfTextFormFields(state::Store& ref);
    void reorganizeTextEditingControllersValues(state::Store& ref, int index);
    void decrementNumberOfTextFormFields(state::Store& ref);
    void resetTextFormFields(state::Store& ref);
    void setInfoBoxBool(state::Store& ref, bool value);
    void setValidatorBool(state::Store& ref, bool value);

    void clearListOfNifsToBeShared(state::Store& ref);
    void addToListOfNifsToBeShared(state::Store& ref, const QString& nif);
    void setMayBeSharedBool(state::Store& ref, bool value);

    void resetListOfSharedDocumentsResultsAndIndex(state::Store& ref);
    void incrementListOfSharedDocumentsResultsIndex(state::Store& ref);
    void decrementListOfSharedDocumentsResultsIndex(state::Store& ref);

    // Deletes the user's share of the document with the NIF; true when the document has no share
    // of the user left.
    QCoro::Task<bool> deleteFromSharedUsersBD(QString docIdDownload, QString nif);
    QCoro::Task<> updateDocFlagPartilhada(QString docIdDownload, int flag);
};

// What both openers of the share sheet do before it opens: the documents, the two panels with the
// recent recipients read afresh, no recipient ticked, and the pair [0, single]. False when the
// recent recipients could not be read (their panel then starts empty).
QCoro::Task<bool> prepareShareSheet(state::Store& ref, Documents documents, int single);

}  // namespace tw::sharing
