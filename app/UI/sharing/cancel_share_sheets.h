// Sheets 8 and 10: the persons whose access to the user's documents is to end. Sheet 8 lists the
// persons one document is shared with, with a search by name or NIF; sheet 10 one closed panel per
// ticked document that has shares, with a search by holder or document type. Both end in a
// confirmation and then the Confirm PIN screen. Ticks and search mode live in the sharing cells.
#pragma once

#include "state/store.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tw::kit {
class IconButton;
}

namespace tw::sharing_ui {

// The header of both sheets: a back arrow, then the title and a search icon, or in search mode a
// search field and a close icon.
class SearchHeader : public QWidget {
    Q_OBJECT
public:
    SearchHeader(const QString& title, const QString& hint, QWidget* parent = nullptr);
    void showSearch(bool searching);
    QLineEdit* field() const { return field_; }

Q_SIGNALS:
    void backPressed();
    void searchPressed();
    void closeSearchPressed();

private:
    QWidget* title_;
    QLineEdit* field_;
    kit::IconButton* toggle_;
    bool searching_ = false;
};

class CancelShareDocumentsSheet : public QWidget {
    Q_OBJECT
public:
    explicit CancelShareDocumentsSheet(state::Store& store, QWidget* parent = nullptr);
    SearchHeader* header() const { return header_; }
    void back();
    void closeSearch();

private:
    void rebuild();
    state::Store& store_;
    SearchHeader* header_;
    QScrollArea* scroll_;
    QVBoxLayout* footSlot_;
    QWidget* foot_ = nullptr;
};

class CancelShareSeveralDocumentsSheet : public QWidget {
    Q_OBJECT
public:
    explicit CancelShareSeveralDocumentsSheet(state::Store& store, QWidget* parent = nullptr);
    SearchHeader* header() const { return header_; }
    void back();
    void closeSearch();

private:
    void rebuild();
    state::Store& store_;
    SearchHeader* header_;
    QScrollArea* scroll_;
    QVBoxLayout* footSlot_;
    QWidget* foot_ = nullptr;
};

}  // namespace tw::sharing_ui
