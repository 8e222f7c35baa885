// The Others tab and the route "/outrosDocumentos": the holders (entities and persons) of the
// documents the user keeps for others, one row per NIF, with a search on the NIF and the
// three-state button (entities and persons, entities, persons); a tap opens the holder's
// documents. It loads once, when it is made; afterwards it draws from the holders' cells.
#pragma once

#include "UI/maritimeDocuments/subject_list_screen.h"

namespace tw::documents {

class OtherDocuments : public SubjectListScreen {
    Q_OBJECT
public:
    explicit OtherDocuments(state::Store& store, QWidget* parent = nullptr);

    // The search bar's callback, with the whole text of the field.
    void searchElement(const QString& text);
    // The three-state button: all holders, entities, persons, and again all holders.
    void changeDocumentButtonFilterIcon();
    // A tap on the shown holder at position.
    void openHolder(int position);

private:
    QCoro::Task<> fetch(state::Store& store) override;
    l10n::TextPair heading() const override;
    kit::DocumentItemFields rowOf(const GeneralDocumentsObject& holder, int position) override;
};

}  // namespace tw::documents
