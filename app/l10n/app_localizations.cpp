#include "l10n/app_localizations.h"

namespace tw {

namespace {
constexpr l10n::TextPair kCancel{"Cancelar", "Cancel"};
constexpr l10n::TextPair kType{"Tipo", "Type"};

const AppLocalizationsPt kPortuguese;
const AppLocalizationsEn kEnglish;
}  // namespace

QString AppLocalizations::cancel() const { return text(kCancel); }
QString AppLocalizations::type() const { return text(kType); }

const AppLocalizations& AppLocalizations::of() { return LanguageState::instance().texts(); }

bool AppLocalizations::isSupported(const QLocale& locale) {
    return locale.language() == QLocale::English || locale.language() == QLocale::Portuguese;
}

const AppLocalizations& AppLocalizations::load(const QLocale& locale) {
    if (locale.language() == QLocale::English) return kEnglish;
    if (locale.language() == QLocale::Portuguese) return kPortuguese;
    throw UnsupportedLocale("AppLocalizations.delegate failed to load unsupported locale \"" +
                            locale.name().toStdString() +
                            "\". The application's texts exist only in Portuguese (pt) and English (en).");
}

LanguageState& LanguageState::instance() {
    static LanguageState state;
    return state;
}

LanguageState::LanguageState() : texts_(&AppLocalizations::load(systemChoice(QLocale::system().uiLanguages()))) {}

void LanguageState::setLocale(const QLocale& locale) {
    const AppLocalizations* texts = &AppLocalizations::load(locale);
    if (texts == texts_) return;
    texts_ = texts;
    Q_EMIT changed();
}

void LanguageState::resetToSystem() { setLocale(systemChoice(QLocale::system().uiLanguages())); }

QLocale LanguageState::systemChoice(const QStringList& preferredLanguages) {
    for (const QString& language : preferredLanguages) {
        const QLocale locale(language);
        if (AppLocalizations::isSupported(locale)) return QLocale(locale.language());
    }
    return QLocale(QLocale::English);
}

}  // namespace tw
