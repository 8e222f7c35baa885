// The form fields: what each variant accepts, hides and validates, the eye button shared by the
// fields of a screen, the date picker and the form helper.
#include "l10n/app_localizations.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/form/pickers.h"
#include "ui_items/services/feature_services.h"

#include "../utils/stdout_capture.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QtTest>

using namespace tw;

namespace {
const QString kDot = QStringLiteral("●");
}

class TestKitFormFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }

    void otherVariantsAreEmpty_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
    }
    void otherVariantsAreEmpty() {
        QFETCH(int, variant);
        state::Store store;
        kit::MyTextFormField field(
            {.variant = variant,
             .labelText = QStringLiteral("x"),
             .validator = [](const QString&) { return std::optional<QString>(QStringLiteral("erro")); }},
            store);
        QVERIFY(field.isHidden());
        QVERIFY(!field.editor());
        QVERIFY(field.validate());
    }

    // Typing key by key, as the user does; refused characters are dropped as they come.
    void typedCharacters_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("PIN keeps digits") << int(kit::PinField) << QStringLiteral("12a3") << QStringLiteral("123");
        QTest::newRow("NIF keeps digits") << int(kit::NifField) << QStringLiteral("12a3") << QStringLiteral("123");
        QTest::newRow("quantity drops minus") << int(kit::QuantityField) << QStringLiteral("-5") << QStringLiteral("5");
        QTest::newRow("quantity keeps decimals")
            << int(kit::QuantityField) << QStringLiteral("1.5-") << QStringLiteral("1.5");
        QTest::newRow("general keeps anything")
            << int(kit::GeneralField) << QStringLiteral("a-1") << QStringLiteral("a-1");
    }
    void typedCharacters() {
        QFETCH(int, variant);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        state::Store store;
        auto controller = std::make_shared<state::TextController>();
        kit::MyTextFormField field({.variant = variant, .labelText = QStringLiteral("Campo"), .controller = controller},
                                   store);
        QTest::keyClicks(field.editor(), typed);
        QCOMPARE(field.text(), kept);
        if (variant != kit::GeneralField && variant != kit::PinField) QCOMPARE(controller->text(), kept);
    }

    void pastedTextLosesRefusedCharacters() {
        QCOMPARE(kit::acceptedText(kit::PinField, QStringLiteral("1 2-3x4")), QStringLiteral("1234"));
        QCOMPARE(kit::acceptedText(kit::QuantityField, QStringLiteral("-1-2")), QStringLiteral("12"));
    }

    void eyeButtonShowsEveryFieldOfTheCell() {
        state::Store store;
        store.set(cells::isPasswordVisibleExample, true);  // left shown by an earlier screen
        QWidget screen;
        auto pin = [&] {
            return new kit::MyTextFormField({.variant = kit::PinField,
                                             .labelText = QStringLiteral("PIN"),
                                             .keyboardType = kit::KeyboardType::Number,
                                             .hasVisibilityToggle = true,
                                             .visibilityCell = &cells::isPasswordVisibleExample},
                                            store, &screen);
        };
        auto* first = pin();
        auto* second = pin();
        QTest::keyClicks(first->editor(), QStringLiteral("1234"));
        QTest::keyClicks(second->editor(), QStringLiteral("99"));
        // A screen opens with its secret fields hidden.
        QVERIFY(first->hidesText() && second->hidesText());
        QCOMPARE(first->editor()->displayText(), kDot.repeated(4));
        QCOMPARE(first->trailingButton()->look().icon, kit::Icon::EyeOff);

        test::StdoutCapture console;
        first->trailingButton()->click();
        QVERIFY(console.lines().contains(QStringLiteral("Valor do showPasswordExample: true")));
        QCOMPARE(first->editor()->displayText(), QStringLiteral("1234"));
        QCOMPARE(second->editor()->displayText(), QStringLiteral("99"));
        QCOMPARE(second->trailingButton()->look().icon, kit::Icon::Eye);
        second->trailingButton()->click();
        QVERIFY(first->hidesText());
        QCOMPARE(first->trailingButton()->accessibleName(), kit::iconName(kit::Icon::EyeOff));
    }

    void fieldWithoutToggleNeverHides() {
        state::Store store;
        kit::MyTextFormField field({.variant = kit::GeneralField,
                                    .labelText = QStringLiteral("Utilizador"),
                                    .initialValue = QStringLiteral("ana"),
                                    .visibilityCell = &cells::isPasswordVisibleExample},
                                   store);
        store.set(cells::isPasswordVisibleExample, false);
        QVERIFY(!field.hidesText());
        QCOMPARE(field.editor()->displayText(), QStringLiteral("ana"));
        QVERIFY(!field.trailingButton());
    }

    void validatorSeesEveryEdit() {
        state::Store store;
        QStringList seen;
        kit::MyTextFormField field({.variant = kit::GeneralField,
                                    .labelText = QStringLiteral("Palavra-passe"),
                                    .validator = [&](const QString& text) -> std::optional<QString> {
                                        seen << text;
                                        if (text.size() < 3) return QStringLiteral("Curta");
                                        return std::nullopt;
                                    }},
                                   store);
        QTest::keyClicks(field.editor(), QStringLiteral("abc"));
        QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}));
        QCOMPARE(field.errorText(), QString());
        QTest::keyClick(field.editor(), Qt::Key_Backspace);
        QCOMPARE(field.errorText(), QStringLiteral("Curta"));
        QVERIFY(field.box()->showsError());
    }

    void nifMessages_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("pt") << QStringLiteral("pt");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void nifMessages() {
        QFETCH(QString, language);
        LanguageState::instance().setLocale(QLocale(language));
        state::Store store;
        kit::MyTextFormField field({.variant = kit::NifField,
                                    .labelText = QStringLiteral("NIF"),
                                    .controller = std::make_shared<state::TextController>()},
                                   store);
        QTest::keyClicks(field.editor(), QStringLiteral("12"));
        QCOMPARE(field.errorText(), QStringLiteral("O NIF introduzido não é válido"));
        QTest::keyClick(field.editor(), Qt::Key_Backspace);
        QTest::keyClick(field.editor(), Qt::Key_Backspace);
        QCOMPARE(field.errorText(), QStringLiteral("É necessário introduzir um NIF"));
        QTest::keyClicks(field.editor(), QStringLiteral("123456789"));
        QCOMPARE(field.errorText(), QString());
    }

    void readOnlyFieldShowsItsHintOnly() {
        state::Store store;
        int taps = 0;
        kit::MyTextFormField field({.variant = kit::ReadOnlyField,
                                    .labelText = QStringLiteral("Navio"),
                                    .hintText = QStringLiteral("PT-123"),
                                    .hintColor = style::neutral1,
                                    .onTap = [&] { ++taps; }},
                                   store);
        field.resize(300, 100);
        QTest::keyClicks(field.editor(), QStringLiteral("abc"));
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.editor()->placeholderText(), QStringLiteral("PT-123"));
        QCOMPARE(field.editor()->palette().color(QPalette::PlaceholderText), style::neutral1);
        QTest::mouseClick(field.editor(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(field.trailingButton()->look().icon, kit::Icon::Search);
    }

    void iconButtonRunsItsAction() {
        state::Store store;
        int taps = 0;
        kit::MyTextFormField field({.variant = kit::IconButtonField,
                                    .labelText = QStringLiteral("Documento"),
                                    .icon = kit::Icon::Plus,
                                    .onIconTap = [&] { ++taps; }},
                                   store);
        QCOMPARE(field.trailingButton()->look().square, style::primaryBlue);
        QCOMPARE(field.trailingButton()->accessibleName(), kit::iconName(kit::Icon::Plus));
        field.trailingButton()->click();
        QCOMPARE(taps, 1);
    }

    void disabledFieldIsGreyAndUnusable() {
        state::Store store;
        kit::MyTextFormField field({.variant = kit::CoordinateField,
                                    .labelText = QStringLiteral("Latitude"),
                                    .enabled = false,
                                    .controller = std::make_shared<state::TextController>()},
                                   store);
        QVERIFY(!field.editor()->isEnabled());
        QCOMPARE(field.box()->fill(), style::neutral8);
        kit::MyTextFormField date({.variant = kit::DateField,
                                   .labelText = QStringLiteral("Data"),
                                   .enabled = false,
                                   .controller = std::make_shared<state::TextController>()},
                                  store);
        QVERIFY(date.editor()->isEnabled());  // the pickers stay usable
        QCOMPARE(date.box()->fill(), style::neutral8);
    }

    void datePickerRange_data() {
        QTest::addColumn<QDate>("lastPick");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("last");
        QTest::newRow("first opening after 2025")
            << QDate() << QDate(2026, 3, 9) << QDate(2026, 3, 9) << QDate(2026, 3, 9);
        QTest::newRow("first opening before 2025")
            << QDate() << QDate(2024, 6, 1) << QDate(2024, 6, 1) << QDate(2025, 1, 1);
        QTest::newRow("after a pick") << QDate(2020, 3, 3) << QDate(2026, 3, 9) << QDate(2020, 3, 3)
                                      << QDate(2026, 3, 9);
    }
    void datePickerRange() {
        QFETCH(QDate, lastPick);
        QFETCH(QDate, today);
        QFETCH(QDate, initial);
        QFETCH(QDate, last);
        const kit::DatePickerRange range = kit::datePickerRange(lastPick, today);
        QCOMPARE(range.initial, initial);
        QCOMPARE(range.first, QDate(2015, 1, 1));
        QCOMPARE(range.last, last);
    }

    void datePickerFillsTheControllerAndRemembersThePick() {
        ui::AppHost host;
        host.resize(360, 690);
        state::Store store;
        auto controller = std::make_shared<state::TextController>();
        auto* field = new kit::MyTextFormField(
            {.variant = kit::DateField, .labelText = QStringLiteral("Data"), .controller = controller}, store, &host);
        host.show();
        auto openPicker = [&] {
            field->activate();
            auto* panel = qobject_cast<kit::DatePickerPanel*>(host.topPopup()->content());
            Q_ASSERT(panel);
            return panel;
        };
        auto* panel = openPicker();
        QCOMPARE(panel->calendar()->selectedDate(), QDate::currentDate());
        QVERIFY(panel->calendar()->maximumDate() >= QDate::currentDate());
        host.topPopup()->dismiss();  // cancelled: nothing changes
        QCOMPARE(controller->text(), QString());

        panel = openPicker();
        panel->calendar()->setSelectedDate(QDate(2020, 3, 3));
        panel->confirm();
        QCOMPARE(controller->text(), QStringLiteral("03-03-2020"));
        QCOMPARE(field->editor()->text(), QStringLiteral("03-03-2020"));
        QCOMPARE(openPicker()->calendar()->selectedDate(), QDate(2020, 3, 3));
    }

    void formValidatesAllAndSavesAll() {
        state::Store store;
        QStringList nifs;
        kit::featureServices().addToListOfNifsToBeShared = [&](state::Store&, const QString& nif) { nifs << nif; };
        QString savedQuantity;
        QWidget form;
        auto* nif = new kit::MyTextFormField({.variant = kit::NifField,
                                              .labelText = QStringLiteral("NIF"),
                                              .controller = std::make_shared<state::TextController>()},
                                             store, &form);
        auto* quantity = new kit::MyTextFormField(
            {.variant = kit::QuantityField,
             .labelText = QStringLiteral("Quantidade"),
             .validator =
                 [](const QString& t) {
                     return t.isEmpty() ? std::optional<QString>(QStringLiteral("Obrigatório")) : std::nullopt;
                 },
             .controller = std::make_shared<state::TextController>(),
             .onSaved = [&](const QString& t) { savedQuantity = t; }},
            store, &form);
        QVERIFY(!kit::validateForm(&form));
        QCOMPARE(nif->errorText(), QStringLiteral("É necessário introduzir um NIF"));
        QCOMPARE(quantity->errorText(), QStringLiteral("Obrigatório"));
        QTest::keyClicks(nif->editor(), QStringLiteral("123456789"));
        QTest::keyClicks(quantity->editor(), QStringLiteral("12"));
        QVERIFY(kit::validateForm(&form));
        kit::saveForm(&form);
        QCOMPARE(nifs, QStringList{QStringLiteral("123456789")});
        QCOMPARE(savedQuantity, QStringLiteral("12"));
        kit::featureServices().addToListOfNifsToBeShared = nullptr;
    }
};

QTEST_MAIN(TestKitFormFields)
#include "tst_kit_form_fields.moc"
