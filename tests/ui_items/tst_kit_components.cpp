// What the kit's components draw for each variant, the overlay's lines and the input block.
#include "model/doc_titulares.h"
#include "model/document_details_model.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/loader_overlay.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/overlay/my_overlay.h"
#include "ui_items/rows/document_item.h"

#include <QPushButton>
#include "l10n/app_localizations.h"

#include <QtTest>

using namespace tw;

class TestKitComponents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The texts are checked in Portuguese, the language the application starts in.
    void initTestCase() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    void buttonVariants_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("label");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0 primary") << 0 << true << style::primaryBlue << style::neutral11 << QSize(125, 50);
        QTest::newRow("0 without action") << 0 << false << style::neutral9 << style::neutral5 << QSize(125, 50);
        QTest::newRow("1 secondary") << 1 << true << style::neutral10 << style::primaryBlue << QSize(120, 50);
        QTest::newRow("2 stays blue without action")
            << 2 << false << style::secondaryWhite << style::primaryBlue << QSize(120, 50);
        QTest::newRow("3 dark-blue text") << 3 << true << QColor() << style::primaryDarkBlue << QSize(120, 50);
        QTest::newRow("4 grey without action") << 4 << false << QColor() << style::neutral5 << QSize(120, 50);
        QTest::newRow("9 on sheet colour")
            << 9 << true << style::modalBackgroundColor << style::primaryBlue << QSize(120, 50);
        QTest::newRow("10 white") << 10 << true << style::secondaryWhite << style::primaryBlue << QSize(120, 50);
        QTest::newRow("12 loading button") << 12 << true << style::primaryBlue << style::neutral11 << QSize(125, 50);
    }
    void buttonVariants() {
        QFETCH(int, variant);
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        QFETCH(QColor, label);
        QFETCH(QSize, size);
        const kit::ButtonLook look = kit::buttonLook(kit::ButtonVariant(variant), enabled, false);
        QVERIFY(!look.empty);
        QCOMPARE(look.fill, fill);
        QCOMPARE(look.label, label);
        QCOMPARE(QSize(int(look.width), int(look.height)), size);
    }

    void otherButtonVariantsAreEmpty_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("-1") << -1;
        QTest::newRow("13") << 13;
    }
    void otherButtonVariantsAreEmpty() {
        QFETCH(int, variant);
        bool pressed = false;
        kit::MyButton button({.variant = kit::ButtonVariant(variant), .text = QStringLiteral("x"), .onPressed = [&] {
                                  pressed = true;
                              }});
        QVERIFY(button.look().empty);
        QCOMPARE(button.sizeHint(), QSize(0, 0));
        QVERIFY(button.isHidden());
    }

    void buttonWithoutActionDoesNotReact() {
        kit::MyButton button({.variant = kit::ButtonVariant::Filled, .text = QStringLiteral("Aplicar")});
        QVERIFY(!button.isEnabled());
        button.resize(button.sizeHint());
        QTest::mouseClick(&button, Qt::LeftButton);  // disabled: nothing to run, nothing crashes
        int taps = 0;
        kit::MyButton live(
            {.variant = kit::ButtonVariant::Filled, .text = QStringLiteral("Aplicar"), .onPressed = [&] { ++taps; }});
        live.resize(live.sizeHint());
        QTest::mouseClick(&live, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void languageButtonFollowsItsCell() {
        state::Store store;
        kit::MyButton button({.variant = kit::ButtonVariant::Chip,
                              .text = QStringLiteral("Português"),
                              .icon = kit::Icon::Language,
                              .selectedCell = &cells::isLoadingButton,
                              .onPressed = [] {}},
                             &store);
        QCOMPARE(button.shownText(), QStringLiteral("PORTUGUÊS"));
        QCOMPARE(button.look().fill, style::neutral8);
        store.set(cells::isLoadingButton, true);
        QCOMPARE(button.look().fill, style::primaryBlue);
        QCOMPARE(button.look().label, style::neutral11);
    }

    void loadingButtonsShowSpinnerTogether() {
        state::Store store;
        kit::MyButton first(
            {.variant = kit::ButtonVariant::FilledLoading, .text = QStringLiteral("Enviar"), .onPressed = [] {}},
            &store);
        kit::MyButton second(
            {.variant = kit::ButtonVariant::FilledLoading, .text = QStringLiteral("Autorizar"), .onPressed = [] {}},
            &store);
        QVERIFY(!first.showsSpinner());
        store.set(cells::isLoadingButton, true);
        QVERIFY(first.showsSpinner() && second.showsSpinner());
        QVERIFY(first.isEnabled());
        store.set(cells::isLoadingButton, false);
        QVERIFY(!second.showsSpinner());
    }

    void chips_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<double>("width");
        QTest::newRow("1 red") << int(kit::RedChip) << style::warningRed << 72.0;
        QTest::newRow("2 yellow") << int(kit::YellowChip) << style::warningYellow << 72.0;
        QTest::newRow("3 green") << int(kit::GreenChip) << style::warningGreen << 72.0;
        QTest::newRow("5 fits its text") << int(kit::FittedGreyChip) << style::neutral8 << 0.0;
        QTest::newRow("0 wide grey") << 0 << style::neutral8 << 216.0;
        QTest::newRow("4 wide grey") << int(kit::WideGreyChip) << style::neutral8 << 216.0;
        QTest::newRow("9 wide grey") << 9 << style::neutral8 << 216.0;
    }
    void chips() {
        QFETCH(int, variant);
        QFETCH(QColor, fill);
        QFETCH(double, width);
        QCOMPARE(kit::chipLook(variant).fill, fill);
        QCOMPARE(kit::chipLook(variant).width, width);
    }

    void requestTile_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("word");
        QTest::newRow("rejected") << 0 << style::warningRed << QStringLiteral("Rejeitado");
        QTest::newRow("pending") << 1 << style::warningYellow << QStringLiteral("Pendente");
        QTest::newRow("any other accepted") << 7 << style::warningGreen << QStringLiteral("Aceite");
    }
    void requestTile() {
        QFETCH(int, state);
        QFETCH(QColor, colour);
        QFETCH(QString, word);
        QCOMPARE(kit::requestStateLook(state).colour, colour);
        QCOMPARE(kit::requestStateLook(state).word, word);
    }

    void overlayLines_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0 at zero") << 0 << 0 << 10 << QStringLiteral("A importar metadados");
        QTest::newRow("0 counted") << 0 << 3 << 10 << QStringLiteral("Documentos importados: 3/10");
        QTest::newRow("1 counted") << 1 << 2 << 4 << QStringLiteral("Documentos atualizados: 2/4");
        QTest::newRow("2 shared") << 2 << 1 << 2 << QStringLiteral("Documentos partilhados: 1/2");
        QTest::newRow("3 at zero is counted") << 3 << 0 << 5 << QStringLiteral("Documentos atualizados: 0/5");
        QTest::newRow("4 space before slash") << 4 << 2 << 5 << QStringLiteral("Documentos atualizados: 2 /5");
        QTest::newRow("counter above total") << 3 << 6 << 5 << QStringLiteral("Documentos atualizados: 6/5");
        QTest::newRow("5 text") << 5 << 0 << 0 << QStringLiteral("A sincronizar...");
        QTest::newRow("9 as 5") << 9 << 4 << 4 << QStringLiteral("A sincronizar...");
    }
    void overlayLines() {
        QFETCH(int, variant);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, expected);
        const kit::MyOverlayFields fields{
            kit::OverlayKind(variant),
            &cells::numberOfDocumentsImported,
            total,
            variant >= 5 ? QStringLiteral("A sincronizar...") : QStringLiteral("Documentos atualizados"),
            QStringLiteral("A importar metadados"),
            QStringLiteral("Documentos importados")};
        QCOMPARE(kit::overlayLine(fields, done), expected);
    }

    void overlayFollowsItsCounter() {
        state::Store store;
        kit::MyOverlay overlay({kit::OverlayKind::ImportProgress,
                                &cells::numberOfDocumentsImported,
                                10,
                                {},
                                QStringLiteral("A importar metadados"),
                                QStringLiteral("Documentos importados")},
                               store);
        QCOMPARE(overlay.line(), QStringLiteral("A importar metadados"));
        for (int i = 0; i < 3; ++i) store.increment(cells::numberOfDocumentsImported);
        QCOMPARE(overlay.line(), QStringLiteral("Documentos importados: 3/10"));
    }

    // The blurred picture under the overlay is the window's alone: a line shown as it appeared
    // must not stay behind, blurred, once the line has changed.
    void overlayBackdropLeavesOutItsOwnLine() {
        const auto shown = [](int doneBeforeShowing, int doneAfterShowing) {
            state::Store store;
            QWidget window;
            window.resize(360, 690);
            auto* loader = new ui::LoaderOverlay(&window);
            loader->setGeometry(window.rect());
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) return QImage();
            for (int i = 0; i < doneBeforeShowing; ++i) store.increment(cells::numberOfDocumentsImported);
            auto* overlay = new kit::MyOverlay({kit::OverlayKind::ImportProgress,
                                                &cells::numberOfDocumentsImported,
                                                10,
                                                {},
                                                QStringLiteral("A importar metadados"),
                                                QStringLiteral("Documentos importados")},
                                               store);
            loader->showContent(overlay);
            loader->raise();
            for (int i = doneBeforeShowing; i < doneAfterShowing; ++i)
                store.increment(cells::numberOfDocumentsImported);
            QImage image = overlay->grab().toImage();
            // The spinner turns with time: only the line's band is compared.
            return image.copy(0, image.height() / 2 + 10, image.width(), 110);
        };
        const QImage appearedCounting = shown(1, 1);
        const QImage countedLater = shown(0, 1);
        QVERIFY(!appearedCounting.isNull());
        QCOMPARE(countedLater, appearedCounting);
    }

    void clickUnderOverlayDoesNothing() {
        state::Store store;
        QWidget window;
        window.resize(360, 690);
        auto* button = new QPushButton(QStringLiteral("under"), &window);
        button->setGeometry(10, 10, 100, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        auto* loader = new ui::LoaderOverlay(&window);
        loader->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        loader->showContent(
            new kit::MyOverlay({kit::OverlayKind::Message, nullptr, 0, QStringLiteral("A sincronizar...")}, store));
        loader->raise();
        QTest::mouseClick(window.childAt(30, 30), Qt::LeftButton, {},
                          window.childAt(30, 30)->mapFrom(&window, QPoint(30, 30)));
        QCOMPARE(clicks, 0);
        loader->hideContent();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void rowRules_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("rowNumber");
        QTest::addColumn<bool>("statusFlag");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("checkBox");
        QTest::addColumn<int>("trailing");
        QTest::newRow("0 draws the communication row") << 0 << 12 << false << 8 << true << 0;
        QTest::newRow("9 draws the communication row") << 9 << 12 << false << 8 << true << 0;
        QTest::newRow("sent communication has no box") << 8 << 12 << true << 8 << false << 0;
        QTest::newRow("crew row has the menu") << 2 << 0 << false << 2 << false << int(kit::Trailing::Menu);
        QTest::newRow("member row has the arrow") << 2 << 1 << false << 2 << false << int(kit::Trailing::Arrow);
        QTest::newRow("holder row has nothing") << 2 << 4 << false << 2 << false << 0;
        QTest::newRow("document row") << 1 << 6 << false << 1 << true << 0;
        QTest::newRow("request row") << 5 << 11 << false << 5 << false << 0;
        QTest::newRow("ship row") << 6 << 5 << false << 6 << false << 0;
    }
    void rowRules() {
        QFETCH(int, layout);
        QFETCH(int, rowNumber);
        QFETCH(bool, statusFlag);
        QFETCH(int, drawn);
        QFETCH(bool, checkBox);
        QFETCH(int, trailing);
        const kit::DocumentItemFields fields{.rowNumber = rowNumber, .layout = layout, .statusFlag = statusFlag};
        QCOMPARE(kit::rowLayout(layout), drawn);
        QCOMPARE(kit::rowHasCheckBox(fields), checkBox);
        QCOMPARE(int(kit::rowTrailing(fields)), trailing);
    }

    void statusDotAndSharedState() {
        QCOMPARE(kit::updateStateColour(std::nullopt), style::warningGreen);
        QCOMPARE(kit::updateStateColour(0), style::warningGreen);
        QCOMPARE(kit::updateStateColour(3), style::warningGreen);
        QCOMPARE(kit::updateStateColour(1), style::warningRed);
        QCOMPARE(kit::updateStateColour(2), style::warningYellow);
        QCOMPARE(kit::sharedStateLook(0).icon, kit::Icon::None);
        QVERIFY(kit::sharedStateLook(0).text.isEmpty());
        QCOMPARE(kit::sharedStateLook(1).text, QStringLiteral("Partilhado"));
        QCOMPARE(kit::sharedStateLook(2).text, QStringLiteral("Partilhado por terceiros"));
        QCOMPARE(kit::sharedStateLook(7).icon, kit::Icon::NoEntry);
        QCOMPARE(kit::sharedStateLook(7).text, QStringLiteral("Partilha interdita"));
    }

    void shortDatesAndMissingHolders() {
        QCOMPARE(kit::firstTenCharacters(QStringLiteral("2024-03-10T10:00:00")), QStringLiteral("2024-03-10"));
        QCOMPARE(kit::firstTenCharacters(QStringLiteral("2024")), QStringLiteral("2024"));
        QCOMPARE(kit::firstTenCharacters(QString()), QString());
        DocumentDetailsModel document;
        QCOMPARE(kit::firstHolderName(document), QString());
        document.docTitulares = DocumentDetailsModel::Holders{};
        QCOMPARE(kit::firstHolderName(document), QString());
        auto holder = std::make_shared<DocTitulares>();
        holder->titNome = QStringLiteral("Ana");
        document.docTitulares->append(holder);
        QCOMPARE(kit::firstHolderName(document), QStringLiteral("Ana"));
    }

    void labelsShowPlainText() {
        kit::MyLabel label({.text = QStringLiteral("<b>Navio</b>"),
                            .color = style::neutral4,
                            .fontFamily = QStringLiteral("Montserrat-Regular")});
        QCOMPARE(label.textFormat(), Qt::PlainText);
        kit::MyLabel cut({.text = QStringLiteral("uma linha muito comprida de texto que não cabe"),
                          .overflow = kit::TextOverflow::Ellipsis,
                          .color = style::neutral4,
                          .fontFamily = QStringLiteral("Montserrat-Regular"),
                          .maxLines = 1});
        const QStringList lines = cut.linesAt(60);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(QChar(0x2026)));
    }
};

QTEST_MAIN(TestKitComponents)
#include "tst_kit_components.moc"
