#include "view_model/settings/language_model.h"

#include "l10n/app_localizations.h"
#include "state/settings_cells.h"
#include "state/store.h"
#include "utils/console.h"
#include "utils/preferences.h"

namespace tw::settings {

namespace {
QCoro::Task<> setLanguage(state::Store& ref, bool portuguese) {
    ref.set(cells::isPortugueseLanguage, portuguese);
    ref.set(cells::isEnglishLanguage, !portuguese);
    const QLocale locale = preferences::setLocale(portuguese ? QStringLiteral("pt") : QStringLiteral("en"));
    LanguageState::instance().setLocale(locale);
    console::printLine(QStringLiteral("Portuguese:") +
                       (ref.read(cells::isPortugueseLanguage) ? QStringLiteral("true") : QStringLiteral("false")));
    console::printLine(QStringLiteral("English:") +
                       (ref.read(cells::isEnglishLanguage) ? QStringLiteral("true") : QStringLiteral("false")));
    co_return;
}
}  // namespace

QCoro::Task<> LanguageImp::setToLanguageToPortuguese(QPointer<QWidget>, state::Store& ref) {
    console::printLine(QStringLiteral("setToLanguageToPortuguese"));
    co_await setLanguage(ref, true);
}

QCoro::Task<> LanguageImp::setToLanguageToEnglish(QPointer<QWidget>, state::Store& ref) {
    console::printLine(QStringLiteral("setToSecondLanguage"));
    co_await setLanguage(ref, false);
}

}  // namespace tw::settings
