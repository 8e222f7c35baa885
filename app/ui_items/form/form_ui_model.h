// The one operation the form fields call on their view model: showing or hiding hidden text.
#pragma once

#include "state/store.h"

namespace tw {

class FormUiModel {
public:
    virtual ~FormUiModel() = default;
    // Negates the cell, so that every field watching it shows or hides its text together.
    virtual void setPasswordVisibility(state::Store& store, const state::Cell<bool>& cell) = 0;
};

class FormUiImp : public FormUiModel {
public:
    void setPasswordVisibility(state::Store& store, const state::Cell<bool>& cell) override;
};

}  // namespace tw
