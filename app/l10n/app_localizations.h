// The texts of the language in force. Screens take each text from AppLocalizations::of() and
// set their texts again when LanguageState::instance() signals changed().
//
//   const auto& texts = tw::AppLocalizations::of();
//   title->setText(texts.text(tw::l10n::shell::requestsTitle));
//   connect(&tw::LanguageState::instance(), &tw::LanguageState::changed, this, &Screen::retranslate);
//
// Values that are saved or compared (filter values, preference codes) never go through here.
#pragma once

#include "l10n/text_pair.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <stdexcept>

namespace tw {

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;

    // The language code of these texts, "pt" or "en".
    virtual QString languageCode() const = 0;
    virtual QString text(const l10n::TextPair& pair) const = 0;

    // The two entries with fixed names.
    QString cancel() const;
    QString type() const;

    // The texts of the language in force.
    static const AppLocalizations& of();
    // The texts of a supported locale; throws UnsupportedLocale for any other language.
    static const AppLocalizations& load(const QLocale& locale);
    // True for English and Portuguese, whatever the country.
    static bool isSupported(const QLocale& locale);
};

class AppLocalizationsPt final : public AppLocalizations {
public:
    QString languageCode() const override { return QStringLiteral("pt"); }
    QString text(const l10n::TextPair& pair) const override { return QString::fromUtf8(pair.pt); }
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    QString languageCode() const override { return QStringLiteral("en"); }
    QString text(const l10n::TextPair& pair) const override { return QString::fromUtf8(pair.en); }
};

class UnsupportedLocale : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The language in force, owned by the root application. Until it is set, the system's
// preferred languages choose: the first that is English or Portuguese, else English.
class LanguageState : public QObject {
    Q_OBJECT
public:
    static LanguageState& instance();

    const AppLocalizations& texts() const { return *texts_; }
    QString languageCode() const { return texts_->languageCode(); }
    // Sets the language of a supported locale; changed() when it differs from the one in force.
    void setLocale(const QLocale& locale);
    // Back to the system's choice, as at start and after a restart of the root.
    void resetToSystem();

    // The language the system's preferred languages choose.
    static QLocale systemChoice(const QStringList& preferredLanguages);

Q_SIGNALS:
    void changed();

private:
    LanguageState();
    const AppLocalizations* texts_;
};

}  // namespace tw
