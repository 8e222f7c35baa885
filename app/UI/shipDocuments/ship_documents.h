// The Ships tab and the route "/documentosDoNavio": the user's ships, one row per plate, with a
// search on the plate; a tap opens the documents of that ship. It loads once, when it is made;
// afterwards it draws from the ships' cells.
#pragma once

#include "UI/maritimeDocuments/subject_list_screen.h"

namespace tw::documents {

class ShipDocuments : public SubjectListScreen {
    Q_OBJECT
public:
    explicit ShipDocuments(state::Store& store, QWidget* parent = nullptr);

    // The search bar's callback, with the whole text of the field.
    void searchElement(const QString& text);
    // A tap on the shown ship at position.
    void openShip(int position);

private:
    QCoro::Task<> fetch(state::Store& store) override;
    l10n::TextPair heading() const override;
    kit::DocumentItemFields rowOf(const GeneralDocumentsObject& ship, int position) override;
};

}  // namespace tw::documents
