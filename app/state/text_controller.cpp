#include "state/text_controller.h"

namespace tw::state {

void TextController::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged(text_);
}

}  // namespace tw::state
