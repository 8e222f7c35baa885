#include "UI/navigationDrawer/settings/language.h"

#include "UI/navigationDrawer/settings/leave_settings_page.h"
#include "UI/navigationDrawer/settings/setting_page_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/settings_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/secure_storage.h"
#include "view_model/settings/language_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::settings {

namespace texts = l10n::settings;

Language::Language(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), heading_(pageHeading(this)), note_(pageNote(this)) {
    setObjectName(QStringLiteral("Language"));
    setAutoFillBackground(true);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(kit::px(8));
    auto* body = settingPageColumn(this, store);
    body->addWidget(heading_);
    body->addLayout(buttons_);
    body->addWidget(note_);
    body->addStretch(1);
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Language::retranslate);
    interceptBack(this, store, TitleAfterLeaving::Settings);
    retranslate();
}

void Language::retranslate() {
    heading_->setText(kit::text(texts::kLanguageHeading));
    note_->setText(kit::text(texts::kLanguageNote));
    // The kit's button keeps the text it was made with: a new language needs new buttons. The
    // old ones go later, since the change may come from within one of their own presses.
    for (kit::MyButton* old : {portuguese_, english_}) {
        if (!old) continue;
        old->hide();
        old->deleteLater();
    }
    portuguese_ = languageButton(true);
    english_ = languageButton(false);
    buttons_->addWidget(portuguese_, 1);
    buttons_->addWidget(english_, 1);
}

kit::MyButton* Language::languageButton(bool portuguese) {
    // The kit's symbols have no flags: both buttons show the language symbol.
    return new kit::MyButton({.variant = kit::ButtonVariant::Chip,
                              .text = kit::text(portuguese ? texts::kPortuguese : texts::kEnglish),
                              .icon = kit::Icon::Language,
                              .selectedCell = portuguese ? &cells::isPortugueseLanguage : &cells::isEnglishLanguage,
                              .onPressed = [this, portuguese] { detached(choose(portuguese)); }},
                             &store_, this);
}

QCoro::Task<> Language::choose(bool portuguese) {
    QPointer<Language> self = this;
    state::Store& store = store_;
    // A failed write of the flag ends the handling here; detached() prints it (and tells a refusal
    // of the keyring).
    co_await SecureStorage().addValue(QString(SecureStorage::kIsChangingLanguage), QStringLiteral("true"));
    try {
        LanguageImp language;
        if (portuguese) co_await language.setToLanguageToPortuguese(self.data(), store);
        else co_await language.setToLanguageToEnglish(self.data(), store);
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("Error on setting language button 2") + QString::fromUtf8(error.what()));
    }
    if (self) Q_EMIT self->languageHandled();
}

}  // namespace tw::settings
