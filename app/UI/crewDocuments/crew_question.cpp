#include "UI/crewDocuments/crew_question.h"

#include "l10n/crew_texts.h"
#include "toolkit/popup.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/look.h"

namespace tw::crew {

void askYesOrNo(QWidget* context, state::Store& store, const l10n::TextPair& title, const l10n::TextPair& text,
                std::function<void(const QuestionDialog&)> onYes) {
    auto dialog = std::make_shared<QPointer<ui::Popup>>();
    *dialog = kit::openDialog(context, store,
                              {.dialogNumber = 1,
                               .title = kit::text(title),
                               .text = kit::text(text),
                               .leftButtonText = kit::text(l10n::crew::kNo).toUpper(),
                               .rightButtonText = kit::text(l10n::crew::kYes).toUpper(),
                               .onLeftPressed =
                                   [dialog] {
                                       if (*dialog) (*dialog)->dismiss();
                                   },
                               .onRightPressed = [dialog, onYes = std::move(onYes)] { onYes(dialog); }});
}

}  // namespace tw::crew
