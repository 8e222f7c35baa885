// Sheet 4, the request filter: a category, types, states and an earliest submission date. Each
// of the first three fields opens its picker, a further sheet over this one. A choice goes to its
// cells the moment it is made; only Apply ("Aplicar") narrows the requests shown, and only Clean
// ("Limpar") ends the choices and shows every request again.
#pragma once

#include "state/store.h"

#include <QDate>
#include <QWidget>

namespace tw::state {
class CoalescedUpdate;
}
namespace tw::kit {
class MyTextFormField;
struct ChecklistSource;
}  // namespace tw::kit

namespace tw::requests {

enum class RequestPickerKind { Category, Type, State };

// One picker: its list of texts (after its own search), a radio per category or a check box per
// type or state, and, once something is chosen, its own Clean and Apply.
kit::ChecklistSource requestPicker(RequestPickerKind kind, state::Store& store);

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
