// The legal links (their texts and the pages they open through the URL-launching component) and
// the drop-down field.
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "tw/method_channel.h"
#include "tw_channels.h"
#include "ui_items/basics/my_terms_and_conditions.h"
#include "ui_items/form/my_dropdown_field.h"
#include "utils/platform_channels.h"

#include "../utils/stdout_capture.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace tw;

class TestKitLegalAndDropdown : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HeadlessEngine> engine_;
    std::unique_ptr<MethodChannel> launcher_;
    QStringList launched_;
    bool opens_ = true;

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>();
        platform::attach(engine_->messenger());
        // The URL-launching component's end of the channel, which records what it is asked to open.
        launcher_ = std::make_unique<MethodChannel>(engine_->messenger(), QString(channels::kUrlLauncher));
        launcher_->setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            if (call.method != QLatin1String("launch")) return result->notImplemented();
            launched_ << call.argument(QStringLiteral("url")).toString();
            result->success(opens_);
        });
    }
    void init() {
        launched_.clear();
        opens_ = true;
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }

    void legalTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1 pt")
            << QStringLiteral("pt") << 1
            << QStringLiteral(
                   "Ao autorizar a app, estará a concordar com os nossos  Termos & Condições e Política de Privacidade");
        QTest::newRow("1 en")
            << QStringLiteral("en") << 1
            << QStringLiteral("By authorizing the app, you are agreeing to our  Terms & Conditions and Privacy Policy");
        QTest::newRow("2 en") << QStringLiteral("en") << 2 << QStringLiteral("Terms & Conditions   |   Privacy Policy");
        QTest::newRow("3 is the second layout")
            << QStringLiteral("pt") << 3 << QStringLiteral("Termos & Condições   |   Política de Privacidade");
    }
    void legalTexts() {
        QFETCH(QString, language);
        QFETCH(int, variant);
        QFETCH(QString, shown);
        LanguageState::instance().setLocale(QLocale(language));
        kit::MyTermsAndConditions legal({variant, kit::legalNoticesUrl(), kit::dataProtectionUrl()});
        QCOMPARE(legal.plainText(), shown);
        QCOMPARE(legal.textFormat(), Qt::RichText);
        QCOMPARE(legal.accessibleName(), shown);
    }

    void linksOpenTheirPages() {
        QVERIFY(kit::legalNoticesUrl().endsWith(QStringLiteral("/avisos-legais")));
        QVERIFY(kit::dataProtectionUrl().endsWith(QStringLiteral("/dataprotection")));
        kit::MyTermsAndConditions legal({1, kit::legalNoticesUrl(), kit::dataProtectionUrl()});
        Q_EMIT legal.linkActivated(QStringLiteral("terms"));
        Q_EMIT legal.linkActivated(QStringLiteral("privacy"));
        QTRY_COMPARE(launched_, (QStringList{kit::legalNoticesUrl(), kit::dataProtectionUrl()}));
    }

    // A screen-reader user finds each link inside the line by its words and presses it.
    void linksArePressedThroughTheirAccessibleAction_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("paragraph") << 1;
        QTest::newRow("two links") << 2;
    }
    void linksArePressedThroughTheirAccessibleAction() {
        QFETCH(int, variant);
        kit::MyTermsAndConditions legal({variant, kit::legalNoticesUrl(), kit::dataProtectionUrl()});
        legal.show();
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(&legal);
        QVERIFY(line);
        QCOMPARE(line->childCount(), 2);
        const QStringList names{QStringLiteral("Termos & Condições"), QStringLiteral("Política de Privacidade")};
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* link = line->child(i);
            QVERIFY(link && link->isValid());
            QCOMPARE(link->role(), QAccessible::Link);
            QCOMPARE(link->text(QAccessible::Name), names[i]);
            QCOMPARE(link->parent(), line);
            QCOMPARE(line->indexOfChild(link), i);
            QVERIFY(link->actionInterface());
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(launched_, (QStringList{kit::legalNoticesUrl(), kit::dataProtectionUrl()}));
    }

    void pageThatCannotOpenOnlyPrints() {
        opens_ = false;
        test::StdoutCapture console;
        kit::MyTermsAndConditions legal({2, kit::legalNoticesUrl(), kit::dataProtectionUrl()});
        legal.openLink(true);
        QTRY_VERIFY(console.lines().contains(QStringLiteral("Could not launch ") + kit::legalNoticesUrl()));
    }

    void dropdownItems_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("choosable");
        QTest::addColumn<QString>("shown");
        QTest::newRow("group heading") << 0 << false << QStringLiteral("PEIXES");
        QTest::newRow("data item") << 1 << true << QStringLiteral("ALC | Celindra");
        QTest::newRow("other kind: heading look, choosable") << 2 << true << QStringLiteral("OUTRO");
    }
    void dropdownItems() {
        QFETCH(int, index);
        QFETCH(bool, choosable);
        QFETCH(QString, shown);
        QStringList changes;
        kit::MyDropdownField field({.labelText = QStringLiteral("Espécie"),
                                    .hintText = QStringLiteral("Escolha"),
                                    .onChanged = [&](const QString& v) { changes << v; },
                                    .items = {{QStringLiteral("Peixes"), QStringLiteral("sep")},
                                              {QStringLiteral("ALC | Celindra"), QStringLiteral("data")},
                                              {QStringLiteral("Outro"), QStringLiteral("x")}}});
        QCOMPARE(field.comboBox()->itemText(index), shown);
        QCOMPARE(field.pick(index), choosable);
        QCOMPARE(changes.size(), choosable ? 1 : 0);
        if (choosable) QCOMPARE(field.value(), index == 1 ? QStringLiteral("ALC | Celindra") : QStringLiteral("Outro"));
        else QCOMPARE(field.value(), QString());
    }

    void dropdownValidatesOnlyWithTheForm() {
        QString saved;
        QWidget form;
        auto* field = new kit::MyDropdownField(
            {.labelText = QStringLiteral("Espécie"),
             .validator =
                 [](const QString& v) {
                     return v.isEmpty() ? std::optional<QString>(QStringLiteral("Escolha uma")) : std::nullopt;
                 },
             .onSaved = [&](const QString& v) { saved = v; },
             .items = {{QStringLiteral("A"), QStringLiteral("data")}, {QStringLiteral("B"), QStringLiteral("data")}},
             .initialValue = QStringLiteral("B")},
            &form);
        QCOMPARE(field->value(), QStringLiteral("B"));
        field->comboBox()->setCurrentIndex(-1);
        QCOMPARE(field->errorText(), QString());
        QVERIFY(!kit::validateForm(&form));
        QCOMPARE(field->errorText(), QStringLiteral("Escolha uma"));
        field->pick(0);
        QVERIFY(kit::validateForm(&form));
        kit::saveForm(&form);
        QCOMPARE(saved, QStringLiteral("A"));
    }
};

QTEST_MAIN(TestKitLegalAndDropdown)
#include "tst_kit_legal_and_dropdown.moc"
