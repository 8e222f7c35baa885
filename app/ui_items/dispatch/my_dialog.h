// The dispatcher of the dialogs: a dialog number chooses what it shows; any other number gives an
// empty dialog. Dialogs 1, 4 and 6 are the kit's generic dialogs, whose texts and actions the
// caller supplies; they never close themselves: the actions do, with closeDialog(). The features
// register dialogs 2, 3, 5 and 7 in featureServices().dialogs.
//
//   kit::openDialog(this, store, {.dialogNumber = 1, .title = ..., .text = ...,
//                                 .leftButtonText = ..., .rightButtonText = ...,
//                                 .onLeftPressed = [this] { kit::closeDialog(this); }, ...});
#pragma once

#include "state/store.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tw::ui {
class Popup;
}

namespace tw::kit {

class MyButton;

// The kit's generic dialogs, by the numbers callers have always opened them with.
enum DialogNumber : int { TextDialog = 1, QuestionDialog = 4, NoticeDialog = 6 };

struct MyDialogFields {
    int dialogNumber = -1;
    std::optional<QString> title;            // 1, 4, 6
    std::optional<QString> text;             // 1, 6
    std::optional<QString> question;         // 4
    std::optional<QString> info;             // 4
    std::optional<QString> leftButtonText;   // 1, 4
    std::optional<QString> rightButtonText;  // 1, 4, 6
    std::function<void()> onLeftPressed;     // 1, 4; absent: the button is disabled
    std::function<void()> onRightPressed;    // 1, 4, 6
};

class MyDialog : public QWidget {
    Q_OBJECT
public:
    MyDialog(MyDialogFields fields, state::Store& store, QWidget* context, QWidget* parent = nullptr);
    const MyDialogFields& fields() const { return fields_; }
    // The dialog's buttons (generic dialogs); null where the dialog has none.
    MyButton* leftButton() const { return left_; }
    MyButton* rightButton() const { return right_; }
    // The texts drawn above the buttons, top to bottom (generic dialogs).
    QStringList shownTexts() const;
    bool isEmptyDialog() const { return empty_; }

private:
    void buildGeneric();
    MyDialogFields fields_;
    MyButton* left_ = nullptr;
    MyButton* right_ = nullptr;
    bool empty_ = false;
};

// Opens the dialog over the window of context; generic dialogs are opened as dismissible, 5 and 7
// as not dismissible.
ui::Popup* openDialog(QWidget* context, state::Store& store, MyDialogFields fields);
// Closes the dialog that holds widget, or, for a widget of a screen or of a sheet (a button's
// action passes its own widget), the dialog on top of it; never a sheet.
void closeDialog(QWidget* widget);

}  // namespace tw::kit
