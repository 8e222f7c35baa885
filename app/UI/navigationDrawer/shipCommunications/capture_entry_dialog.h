// Dialog 7: one species card of the capture report, added (mode 0) or edited (mode 1). The
// species and the zone come from fixed lists, the kilograms are typed; a card equal to one of
// the report's is refused, and an edit is offered only once a value has changed.
#pragma once

#include "state/store.h"
#include "view_model/shipCommunications/report_captures_model.h"

#include <QWidget>

class QLabel;

namespace tw::kit {
class MyButton;
class MyDropdownField;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::communications {

// The kit's dialog of this number (kit::openDialog) is built here.
inline constexpr int kCaptureEntryDialog = 7;

class CaptureEntryDialog : public QWidget {
    Q_OBJECT
public:
    explicit CaptureEntryDialog(state::Store& store, QWidget* parent = nullptr);

    kit::MyDropdownField* speciesField() const { return species_; }
    kit::MyDropdownField* zoneField() const { return zone_; }
    kit::MyTextFormField* onBoardField() const { return onBoard_; }
    kit::MyTextFormField* unloadField() const { return unload_; }
    kit::MyButton* cancelButton() const { return cancel_; }
    kit::MyButton* confirmButton() const { return confirm_; }
    // The duplicate message, empty while none shows.
    QString duplicateError() const;

private:
    bool editing() const { return mode_ != 0; }
    void valuesChanged();
    bool validate();
    void confirm();
    void leave();

    state::Store& store_;
    const int mode_;
    SpeciesValues working_;
    bool changed_ = false;
    kit::MyDropdownField* species_;
    kit::MyDropdownField* zone_;
    kit::MyTextFormField* onBoard_;
    kit::MyTextFormField* unload_;
    QLabel* duplicate_;
    kit::MyButton* cancel_;
    kit::MyButton* confirm_;
};

}  // namespace tw::communications
