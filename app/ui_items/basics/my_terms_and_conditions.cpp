#include "ui_items/basics/my_terms_and_conditions.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"

#include <QCoro/QCoroFuture>
#include <QTextDocumentFragment>

namespace tw::kit {

namespace {

const QString kTermsLink = QStringLiteral("terms");
const QString kPrivacyLink = QStringLiteral("privacy");

QString site() {
    QString base = QString::fromUtf8(TW_AUTHORITY_SITE_URL);
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base;
}

// Our own texts, escaped, as the only markup of the label: the links.
QString link(const QString& target, const QString& words) {
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration: underline;\">%3</a>")
        .arg(target, style::primaryBlue.name(), words.toHtmlEscaped());
}

// (QStringLiteral cannot be used inside a coroutine with GCC 12.)
QCoro::Task<> launch(QString url) {
    QVariantMap arguments;
    arguments.insert(QString::fromLatin1("url"), url);
    const QVariant opened =
        co_await platform::channel(channels::kUrlLauncher).invokeMethod(QString::fromLatin1("launch"), arguments);
    if (!opened.toBool()) console::printLine(QString::fromLatin1("Could not launch ") + url);
}

}  // namespace

QString legalNoticesUrl() { return site() + QStringLiteral("avisos-legais"); }
QString dataProtectionUrl() { return site() + QStringLiteral("dataprotection"); }

void launchUrl(const QString& url) { detached(launch(url)); }

MyTermsAndConditions::MyTermsAndConditions(MyTermsAndConditionsFields fields, QWidget* parent)
    : QLabel(parent), fields_(std::move(fields)) {
    const QString terms = kit::text(l10n::kit::kTerms);
    const QString privacy = kit::text(l10n::kit::kPrivacy);
    const QString html = fields_.variant == 1
                             ? kit::text(l10n::kit::kTermsLead).toHtmlEscaped() + QLatin1Char(' ') +
                                   link(kTermsLink, QChar(QChar::Nbsp) + terms) +
                                   kit::text(l10n::kit::kTermsAnd).toHtmlEscaped() + link(kPrivacyLink, privacy)
                             : link(kTermsLink, terms) + QStringLiteral("&nbsp;&nbsp;&nbsp;|&nbsp;&nbsp;&nbsp;") +
                                   link(kPrivacyLink, privacy);
    setTextFormat(Qt::RichText);
    setText(html);
    setWordWrap(fields_.variant == 1);
    setAlignment(Qt::AlignCenter);
    setFont(face(kRegular, 12));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, style::neutral1);
    setPalette(colours);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setAccessibleName(plainText());
    makeLinksPressable(this);
    connect(this, &QLabel::linkActivated, this, [this](const QString& target) { openLink(target == kTermsLink); });
}

QString MyTermsAndConditions::plainText() const {
    return QTextDocumentFragment::fromHtml(text()).toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

QString MyTermsAndConditions::linkName(int index) const {
    return kit::text(index == 0 ? l10n::kit::kTerms : l10n::kit::kPrivacy);
}

void MyTermsAndConditions::openLink(bool terms) const { launchUrl(terms ? fields_.termsUrl : fields_.privacyUrl); }

}  // namespace tw::kit
