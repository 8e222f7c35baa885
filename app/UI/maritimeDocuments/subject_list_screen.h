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

#include <QCoro/QCoroTask>

#include <QWidget>

class QLabel;

namespace tw::kit {
class RowListBody;
}  // namespace tw::kit

namespace tw::documents {

class SubjectListScreen : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return loading_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    kit::RowListBody* body() const { return body_; }

Q_SIGNALS:
    void loaded();

protected:
    struct Fields {
        kit::AppBarAssistantFields bar;
        const state::Cell<state::RowList<GeneralDocumentsObject>>* full;
        const state::Cell<state::RowList<GeneralDocumentsObject>>* shown;
        const state::Cell<bool>* refreshFlag;
        // The message of a user without subjects.
        l10n::TextPair noSubjects;
        // The console line of a load that failed.
        const char* loadFailedLine;
    };

    SubjectListScreen(state::Store& store, Fields fields, QWidget* parent);

    // Ends the derived screen's constructor: the first drawing, the redraws and the load, which
    // all ask the derived screen.
    void start();
    void followHeader();
    // The shown subject at position, or null: out of range, or the page is no longer on top, so
    // that a second tap before the subject's page shows opens nothing more.
    std::shared_ptr<GeneralDocumentsObject> tappedSubject(int position) const;

    state::Store& store_;

private:
    virtual QCoro::Task<> fetch(state::Store& store) = 0;
    virtual l10n::TextPair heading() const = 0;
    // The row of the shown subject at position; its tap included.
    virtual kit::DocumentItemFields rowOf(const GeneralDocumentsObject& subject, int position) = 0;

    QCoro::Task<> load();
    void redraw();
    void redrawBody();

    const Fields fields_;
    bool loading_ = true;
    bool loadFailed_ = false;
    QWidget* header_ = nullptr;
    kit::AppBarAssistant* bar_ = nullptr;
    QLabel* heading_ = nullptr;
    kit::RowListBody* body_ = nullptr;
};

}  // namespace tw::documents
