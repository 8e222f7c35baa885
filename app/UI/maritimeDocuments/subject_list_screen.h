// A list of the subjects whose documents the user keeps (the ships of the Ships tab, the holders of
// the Others tab): the search bar over a heading, both shown while there is a subject, and the
// kit's rows, one per subject; a tap opens the subject's documents. It loads once, when it is made;
// afterwards it draws from the list's cells.
#pragma once

#include "l10n/text_pair.h"
#include "model/general_documents_object.h"
#include "state/store.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/rows/document_item.h"
#include "view_model/documentLists/subject_list_imp.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QLabel;

namespace tw::kit {
class RowListBody;
}  // namespace tw::kit

namespace tw::documents {

// The Ships tab and the route "/documentosDoNavio": the user's ships, one row per plate, with a
// search on the plate. The Others tab and the route "/outrosDocumentos": the holders (entities
// and persons) of the documents the user keeps for others, one row per NIF, with a search on the
// NIF and the three-state button (entities and persons, entities, persons); nothing there takes
// input while a synchronisation rewrites the stored documents.
class SubjectListScreen : public QWidget {
    Q_OBJECT
public:
    SubjectListScreen(Subjects subjects, state::Store& store, QWidget* parent = nullptr);

    Subjects subjects() const { return subjects_; }
    bool isLoading() const { return loading_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    kit::RowListBody* body() const { return body_; }

    // The search bar's callback, with the whole text of the field.
    void searchElement(const QString& text);
    // The holders' three-state button: all holders, entities, persons, and again all holders.
    void changeDocumentButtonFilterIcon();
    // A tap on the shown subject at position; a second tap before the subject's page shows opens
    // nothing more.
    void openSubject(int position);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    l10n::TextPair heading() const;
    // The row of the shown subject at position; its tap included.
    kit::DocumentItemFields rowOf(const GeneralDocumentsObject& subject, int position);
    void redraw();
    void followHeader();
    void redrawBody();

    const Subjects subjects_;
    state::Store& store_;
    bool loading_ = true;
    bool loadFailed_ = false;
    QWidget* header_ = nullptr;
    kit::AppBarAssistant* bar_ = nullptr;
    QLabel* heading_ = nullptr;
    kit::RowListBody* body_ = nullptr;
};

}  // namespace tw::documents
