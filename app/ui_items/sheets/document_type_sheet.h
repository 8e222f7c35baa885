// Sheet 0: the checklist of a document list's distinct types (screens 2, 3, 4, 6 to 10). Ticked
// types narrow the list on Apply; Clean shows the list's rows again. Everything it shows lives in
// the list's cells, so the sheet reopens as the last action left it.
#pragma once

#include "ui_items/dispatch/my_modal.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;

namespace tw::kit {

class DocumentTypeSheet : public QWidget {
    Q_OBJECT
public:
    DocumentTypeSheet(const MyModalFields& fields, state::Store& store, QWidget* parent = nullptr);

    // The controls, as the user reaches them.
    void back();
    void openSearch();
    void closeSearch();
    void search(const QString& query);
    void clean();
    void apply();

    QLineEdit* searchField() const { return searchField_; }
    QWidget* buttonBar() const { return buttonBar_; }
    QWidget* rows() const;

private:
    void rebuildHeader();
    void rebuildRows();
    void close();

    int screen_;
    state::Store& store_;
    QWidget* title_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    class IconButton* searchToggle_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* buttonBar_ = nullptr;
};

}  // namespace tw::kit
