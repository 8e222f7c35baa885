// Sheet 7: to whom the documents of listOfDocumentsToBeShared go. The recent recipients, ticked,
// and up to ten typed NIFs; "Partilhar" asks for a confirmation, then whether the recipients may
// share on, collects the NIFs and opens the Confirm PIN screen. Everything it shows lives in the
// sharing cells, so it reopens as its last use left it.
#pragma once

#include "state/store.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tw::ui {
class Popup;
}

namespace tw::sharing_ui {

class ShareDocumentsSheet : public QWidget {
    Q_OBJECT
public:
    explicit ShareDocumentsSheet(state::Store& store, QWidget* parent = nullptr);

    // The form of the NIF fields.
    QWidget* form() const { return form_; }
    QWidget* foot() const { return foot_; }

    // The controls, as the user reaches them.
    void closeSheet();
    void cancel();
    void share();
    void addField();
    void removeField(int index);

private:
    void rebuild();
    QWidget* recentPanel(int index);
    QWidget* nifPanel(int index);
    void askMayShareOn();
    // Collects the NIFs and opens the Confirm PIN screen over the question.
    ui::Popup* collectAndConfirm(bool mayShareOn, ui::Popup* question);

    state::Store& store_;
    QScrollArea* scroll_ = nullptr;
    QWidget* form_ = nullptr;
    QWidget* foot_ = nullptr;
    QVBoxLayout* footSlot_ = nullptr;
    int focusField_ = -1;
};

}  // namespace tw::sharing_ui
