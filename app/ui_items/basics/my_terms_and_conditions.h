// The line of legal links under the login and registration screens. Variant 1 is one paragraph
// ("By authorizing the app, you are agreeing to our Terms & Conditions and Privacy Policy"); any
// other variant the two links joined by "   |   ". The links open their pages through the
// URL-launching component; a page that cannot be opened only prints a console line.
#pragma once

#include "ui_items/basics/pressable.h"

#include <QLabel>
#include <QString>

namespace tw::kit {

// The authority site's legal-notices page and data-protection page, the ones every caller passes.
QString legalNoticesUrl();
QString dataProtectionUrl();

// Asks the URL-launching component to open url; a failure prints a console line.
void launchUrl(const QString& url);

struct MyTermsAndConditionsFields {
    int variant = 1;
    QString termsUrl;
    QString privacyUrl;
};

class MyTermsAndConditions : public QLabel, public PressableLinks {
    Q_OBJECT
public:
    explicit MyTermsAndConditions(MyTermsAndConditionsFields fields, QWidget* parent = nullptr);
    const MyTermsAndConditionsFields& fields() const { return fields_; }
    // The text as read, without the link markup.
    QString plainText() const;
    // What a tap on the terms link (true) or the privacy link (false) opens.
    void openLink(bool terms) const;

    // The two links, terms first, for assistive technology.
    int linkCount() const override { return 2; }
    QString linkName(int index) const override;
    void pressLink(int index) override { openLink(index == 0); }

private:
    MyTermsAndConditionsFields fields_;
};

}  // namespace tw::kit
