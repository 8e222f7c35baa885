// A yes-or-no question of the crew screens (the kit's dialog 1, its buttons "NÃO" and "SIM"): no
// closes it; yes runs onYes with the dialog, which onYes closes when it is done.
#pragma once

#include "l10n/text_pair.h"
#include "state/store.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace tw::ui {
class Popup;
}

namespace tw::crew {

using QuestionDialog = std::shared_ptr<QPointer<ui::Popup>>;

void askYesOrNo(QWidget* context, state::Store& store, const l10n::TextPair& title, const l10n::TextPair& text,
                std::function<void(const QuestionDialog&)> onYes);

}  // namespace tw::crew
