// The family of the four browsed document lists (the user's own documents, a ship's, a holder's
// and a crew member's): loading from the local tables into the list's cells, the selection, the
// type checklist, the filter sheet's choices and removal. A member differs only by its cells,
// its query and its console lines, which DocumentListMember holds. Stateless: make one per call.
#pragma once

#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/checked_list_imp.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tw::documents {

using Documents = state::RowList<GeneralDocumentsObject>;

struct DocumentListMember {
    int screen;
    // The cell that names the subject (plate or NIF); null for the own documents.
    const state::Cell<QString>* key;
    // The WHERE clause after the join: its first "?" takes the key (when there is one), the
    // last the signed-in user's id.
    QLatin1StringView where;
    bool shipFields;
    const char* loadLine;
    const char* removeLine;
    const state::Cell<QString>* documentState;
    const state::Cell<QString>* myDocumentsState;
    const state::Cell<QString>* thirdPartyState;
    const state::Cell<state::OptionalDate>* pickedDate;
    const state::Cell<QString>* searchFieldInput;
    const state::Cell<std::shared_ptr<state::TextController>>* searchFieldController;
};

// The members, by screen number: 2 crew member, 3 own, 4 holder, 6 ship.
const DocumentListMember& member(int screen);

// The record of one joined row; nothing when a column is missing or of the wrong type (the
// console then says which). Ship fields only where the member reads them.
std::optional<GeneralDocumentsObject> documentFromRow(const QVariantMap& row, bool shipFields);

// The signed-in user's id; throws when none is stored, so that nothing runs unfiltered.
QCoro::Task<QString> signedInUser();

// One record per group of the signed-in user's documents joined with their holders (the ships by
// plate, the holders by NIF): tail is the WHERE clause after the join, whose one "?" takes the
// user id, and its GROUP BY. The console line is written once the database is open. Without a
// stored user the parameter is NULL and no row matches. Hostile rows are skipped.
QCoro::Task<Documents> queryGroupedDocuments(const char* loadLine, QLatin1StringView tail, bool shipFields);

class DocumentListImp : public CheckedListImp<GeneralDocumentsObject, kit::BrowsingListModel> {
public:
    explicit DocumentListImp(int screen);

    // Reads the list's rows, writes the all-rows, shown, type and shown-type cells once each and
    // gives the rows. Throws when the database or the user id fails; the cells then keep theirs.
    // Writes nothing once ref is gone.
    QCoro::Task<Documents> loadDocuments(state::Store& ref);

    // The holders' list also names the ticked rows once cleared.
    void clearAllItemsChecked(state::Store& ref) override;
    // The browsed lists also say whether the checklist's button stays lit.
    void deleteItemCheckedFlagDocumentTypesFilter(state::Store& ref, const QString& type) override;

    void setDocumentState(state::Store& ref, const QString& option) override;
    void setMyDocumentsState(state::Store& ref, const QString& option) override;
    void setThirdPartyDocumentsState(state::Store& ref, const QString& option) override;
    void resetModalFilters(state::Store& ref) override;
    void setFilterDate(state::Store& ref, state::OptionalDate date) override;

    // The three-state value (not on the own documents, which have none of their own).
    void incrementFilterValue(state::Store& ref);
    void setFilterValue(state::Store& ref);

    void setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document);

    const DocumentListMember& listMember() const { return member_; }

protected:
    // The list's rows for key and user, as records (hostile rows skipped).
    QCoro::Task<Documents> queryDocuments(QString key, QString user);
    // Deletes the document's rows of the three tables in one transaction.
    QCoro::Task<> deleteDocument(qint64 docIdDownload, QString user);

private:
    const DocumentListMember& member_;
};

}  // namespace tw::documents
