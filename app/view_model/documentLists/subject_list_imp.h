// The subjects whose documents the user keeps: the ships of the Ships tab, one row per plate among
// the user's ship documents, and the holders of the Others tab, the holders of the documents kept
// for others, one row per NIF. Stateless: make one per call.
#pragma once

#include "view_model/documentLists/document_list_imp.h"

namespace tw::documents {

enum class Subjects { Ships, Holders };

class SubjectListImp final {
public:
    explicit SubjectListImp(Subjects subjects) : subjects_(subjects) {}

    // Reads the subjects, writes them to the list's all-rows and shown cells and gives them.
    // Throws when the database fails; the cells then keep theirs. Writes nothing once ref is gone.
    QCoro::Task<Documents> load(state::Store& ref) const;
    void setList(state::Store& ref, Documents subjects) const;
    void setTempList(state::Store& ref, Documents subjects) const;
    // The subject whose documents its list loads: the ship's plate (the stored value, empty for a
    // ship without a plate), or the holder's NIF and type.
    void choose(state::Store& ref, const GeneralDocumentsObject& subject) const;
    // The cells of all the subjects and of the shown ones.
    const state::Cell<Documents>& full() const;
    const state::Cell<Documents>& shown() const;

private:
    Subjects subjects_;
};

}  // namespace tw::documents
