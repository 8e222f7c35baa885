// A text the user sees, in Portuguese and in English. Each feature keeps its texts as named
// constants in its own header (l10n/<feature>_texts.h):
//
//   namespace tw::l10n::shell { inline constexpr TextPair logout{"Terminar sessão", "Logout"}; }
//   label->setText(tw::AppLocalizations::of().text(tw::l10n::shell::logout));
//
// A text that is the same in both languages gives the same characters twice.
#pragma once

namespace tw::l10n {

struct TextPair {
    const char* pt;  // UTF-8
    const char* en;  // UTF-8
};

}  // namespace tw::l10n
