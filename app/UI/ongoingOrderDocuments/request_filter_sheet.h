// Sheet 4, the request filter: a category, types, states and an earliest submission date. Each
// of the first three fields opens its picker, a further sheet over this one. A choice goes to its
// cells the moment it is made; only Apply ("Aplicar") narrows the requests shown, and only Clean
// ("Limpar") ends the choices and shows every request again.
#pragma once

#include "state/store.h"

#include <QDate>
#include <QWidget>

class QLineEdit;

namespace tw::state {
class CoalescedUpdate;
}
namespace tw::kit {
class IconButton;
class MyLabel;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::requests {

enum class RequestPickerKind { Category, Type, State };

// One picker: its list of texts (after its own search), a radio per category or a check box per
// type or state, and, once something is chosen, its own Clean and Apply.
class RequestPicker : public QWidget {
    Q_OBJECT
public:
    RequestPicker(RequestPickerKind kind, state::Store& store, QWidget* parent = nullptr);

    RequestPickerKind kind() const { return kind_; }
    QLineEdit* searchField() const { return searchField_; }
    QWidget* footer() const { return footer_; }
    // The rows (DocumentTypeWidget), in list order.
    QWidget* rows() const { return rows_; }

    // The controls, as the user reaches them.
    void back();
    void openSearch();
    void closeSearch();
    void search(const QString& query);
    void clean();
    void apply();

private:
    void redraw();
    void close();

    RequestPickerKind kind_;
    state::Store& store_;
    state::CoalescedUpdate* update_;
    kit::MyLabel* title_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    kit::IconButton* searchToggle_ = nullptr;
    class QScrollArea* scroll_ = nullptr;
    QWidget* rows_ = nullptr;
    QWidget* footer_ = nullptr;
};

class RequestFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit RequestFilterSheet(state::Store& store, QWidget* parent = nullptr);

    kit::MyTextFormField* categoryField() const { return category_; }
    kit::MyTextFormField* typeField() const { return type_; }
    kit::MyTextFormField* stateField() const { return state_; }
    kit::MyTextFormField* dateField() const { return date_; }

    void openPicker(RequestPickerKind kind);
    void openDatePicker();
    void pickDate(const QDate& day);
    void clean();
    void apply();

private:
    void redraw();
    void close();

    state::Store& store_;
    state::CoalescedUpdate* update_;
    QWidget* fields_ = nullptr;
    kit::MyTextFormField* category_ = nullptr;
    kit::MyTextFormField* type_ = nullptr;
    kit::MyTextFormField* state_ = nullptr;
    kit::MyTextFormField* date_ = nullptr;
};

}  // namespace tw::requests
