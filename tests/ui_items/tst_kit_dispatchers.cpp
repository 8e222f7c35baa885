// The sheet and dialog dispatchers: what each number opens, with which cells, at which height,
// and which of them close on a tap outside; the generic dialogs' texts and buttons.
#include "UI/authExpired/auth_token_expired_sheet.h"
#include "l10n/app_localizations.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/services/feature_services.h"

#include <QLabel>
#include <QtTest>

using namespace tw;

class TestKitDispatchers : public QObject {
    Q_OBJECT

    struct Window {
        ui::AppHost host;
        state::Store store;
        QWidget* screen;
        Window() {
            host.resize(360, 690);
            screen = new QWidget;
            host.navigator()->push(screen, ui::Transition::None);
            host.show();
        }
        // A tap on the barrier above the popup's panel.
        void tapOutside() {
            QTest::mouseClick(host.topPopup(), Qt::LeftButton, {}, QPoint(5, 5));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

    std::map<kit::Sheet, kit::SheetBuilder> registered_;

private Q_SLOTS:
    void initTestCase() {
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        registered_ = kit::featureServices().sheets;
    }
    // Each test's stand-ins go; the sheets the features registered come back.
    void cleanup() {
        kit::featureServices().sheets = registered_;
        kit::featureServices().dialogs.clear();
    }

    void sheets_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("closesOnTapOutside");
        QTest::addColumn<bool>("closesOnEscape");
        QTest::newRow("2 import filter") << 2 << 7 << 0.8 << true << true;
        QTest::newRow("4 requests filter") << 4 << 5 << 0.8 << true << true;
        QTest::newRow("5 crew") << 5 << 2 << 0.87 << false << false;
        QTest::newRow("6 document options") << 6 << 3 << 0.87 << false << true;
        QTest::newRow("7 share") << 7 << 0 << 0.94 << false << false;
        QTest::newRow("11 ship picker") << 11 << 0 << 0.94 << false << true;
    }
    void sheets() {
        QFETCH(int, sheet);
        QFETCH(int, screen);
        QFETCH(double, fraction);
        QFETCH(bool, closesOnTapOutside);
        QFETCH(bool, closesOnEscape);
        Window window;
        int builtFor = -1;
        kit::featureServices().sheets[kit::Sheet(sheet)] = [&](const kit::MyModalFields& modal, QWidget*,
                                                               state::Store&) {
            builtFor = modal.screenNumber;
            return new QLabel(QStringLiteral("sheet"));
        };
        QPointer<ui::Popup> popup = kit::openSheet(window.screen, window.store, kit::Sheet(sheet), screen);
        QVERIFY(popup);
        QCOMPARE(builtFor, screen);
        QCOMPARE(kit::sheetHeightFraction({kit::Sheet(sheet), screen, {}}, window.store), fraction);
        QVERIFY(popup->geometry().contains(window.host.rect()));  // over the whole window, tab bar included
        window.tapOutside();
        QCOMPARE(popup.isNull(), closesOnTapOutside);
        // Escape is the keyboard's back step, pressed where the focus is: in the sheet.
        if (popup) popup->dismiss();
        popup = kit::openSheet(window.screen, window.store, kit::Sheet(sheet), screen);
        QWidget* focused = window.host.window()->focusWidget();
        QVERIFY(popup && popup->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(popup.isNull(), closesOnEscape);
    }

    void otherSheetNumbersAreEmpty() {
        Window window;
        ui::Popup* popup = kit::openSheet(window.screen, window.store, kit::Sheet(12), 3);
        auto* modal = qobject_cast<kit::MyModal*>(popup->content());
        QVERIFY(modal);
        QVERIFY(!modal->content());
        QCOMPARE(window.host.popupCount(), 1);
    }

    void sheet9IsTheExpiredSheetWhateverTheScreen() {
        Window window;
        ui::Popup* popup = kit::openSheet(window.screen, window.store, kit::Sheet::AuthorisationExpired, 3);
        QVERIFY(qobject_cast<AuthTokenExpiredSheet*>(qobject_cast<kit::MyModal*>(popup->content())->content()));
        QCOMPARE(kit::sheetHeightFraction({kit::Sheet::AuthorisationExpired, 3, {}}, window.store), 0.35);
        window.tapOutside();
        QCOMPARE(window.host.popupCount(), 1);
    }

    void listFilterHeight_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("holderType");
        QTest::addColumn<double>("fraction");
        QTest::newRow("own documents") << 3 << QString() << 0.6;
        QTest::newRow("a person's documents") << 4 << QStringLiteral("PESS") << 0.6;
        QTest::newRow("an entity's documents") << 4 << QStringLiteral("ENTID") << 0.8;
        QTest::newRow("a ship's documents") << 6 << QStringLiteral("PESS") << 0.8;
    }
    void listFilterHeight() {
        QFETCH(int, screen);
        QFETCH(QString, holderType);
        QFETCH(double, fraction);
        state::Store store;
        store.set(cells::holderType, holderType);
        QCOMPARE(kit::sheetHeightFraction({kit::Sheet::ListFilter, screen, {}}, store), fraction);
    }

    void cellsHandedIn() {
        const kit::SheetCells types = kit::sheetCells(kit::Sheet::DocumentTypes, 7);
        QCOMPARE(types.cell1, &cells::refreshFlagDocumentTypesFilterDocumentsToImport);
        QCOMPARE(types.cell4, &cells::listDocumentTypesFilterDocumentsToImport);
        QCOMPARE(types.cell13, &cells::listItemsCheckedDocumentTypesFilterDocumentsToImport);
        QVERIFY(std::get<const state::Cell<state::RowList<DocumentImportModel>>*>(types.cell12) ==
                &cells::listDocumentsImport);
        const kit::SheetCells crewFilter = kit::sheetCells(kit::Sheet::ListFilter, 2);
        QCOMPARE(crewFilter.cell7, &cells::thirdPartyDocumentsFilterCrewDocumentsDetailsDetails);
        QCOMPARE(crewFilter.cell14, &cells::searchFieldInputControllerCrewDocumentsDetailsDetails);
        const kit::SheetCells expired = kit::sheetCells(kit::Sheet::SynchronisationFilter, 10);
        QCOMPARE(expired.cell9, &cells::pickedDateOfExpirationFilterModalDocumentsInvalid);
        QCOMPARE(expired.cell10, &cells::pickedDateOfIssueFilterModalDocumentsInvalid);
        const kit::SheetCells none = kit::sheetCells(kit::Sheet::ShareDocuments, 0);
        QVERIFY(!none.cell1 && !none.cell11 && std::holds_alternative<std::monostate>(none.cell12));
    }

    void genericDialogs_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("1 upper-cases its buttons")
            << 1 << QStringList{QStringLiteral("Eliminar tripulação"), QStringLiteral("Deseja eliminar?")}
            << QStringLiteral("NÃO") << QStringLiteral("SIM");
        QTest::newRow("4 without info shows the question alone")
            << 4 << QStringList{QStringLiteral("Atenção"), QStringLiteral("Permite?")} << QStringLiteral("INTERDITAR")
            << QStringLiteral("PERMITIR");
        QTest::newRow("6 keeps its one button's text")
            << 6 << QStringList{QStringLiteral("Aviso técnico"), QStringLiteral("Deseja eliminar?")} << QString()
            << QStringLiteral("Definições");
    }
    void genericDialogs() {
        QFETCH(int, number);
        QFETCH(QStringList, texts);
        QFETCH(QString, left);
        QFETCH(QString, right);
        state::Store store;
        int lefts = 0, rights = 0;
        const bool sixth = number == 6;
        kit::MyDialog dialog({.dialogNumber = number,
                              .title = texts[0],
                              .text = QStringLiteral("Deseja eliminar?"),
                              .question = QStringLiteral("Permite?"),
                              .info = QString(),
                              .leftButtonText = number == 1 ? QStringLiteral("não") : QStringLiteral("interditar"),
                              .rightButtonText = number == 1 ? QStringLiteral("sim")
                                                 : sixth     ? QStringLiteral("Definições")
                                                             : QStringLiteral("permitir"),
                              .onLeftPressed = [&] { ++lefts; },
                              .onRightPressed = [&] { ++rights; }},
                             store, nullptr);
        QCOMPARE(dialog.shownTexts(), texts);
        QCOMPARE(dialog.leftButton() ? dialog.leftButton()->shownText() : QString(), left);
        QCOMPARE(dialog.rightButton()->shownText(), right);
        if (dialog.leftButton()) dialog.leftButton()->click();
        dialog.rightButton()->click();
        QCOMPARE(lefts, sixth ? 0 : 1);
        QCOMPARE(rights, 1);
    }

    void dialogWithoutActionHasDisabledButton() {
        state::Store store;
        kit::MyDialog dialog({.dialogNumber = 1,
                              .title = QStringLiteral("t"),
                              .text = QStringLiteral("x"),
                              .leftButtonText = QStringLiteral("não"),
                              .rightButtonText = QStringLiteral("sim"),
                              .onRightPressed = [] {}},
                             store, nullptr);
        QVERIFY(!dialog.leftButton()->isEnabled());
        QVERIFY(dialog.rightButton()->isEnabled());
    }

    void tapOutsideClosesWithoutAction() {
        Window window;
        int actions = 0;
        QPointer<ui::Popup> popup = kit::openDialog(window.screen, window.store,
                                                    {.dialogNumber = 1,
                                                     .title = QStringLiteral("t"),
                                                     .text = QStringLiteral("x"),
                                                     .leftButtonText = QStringLiteral("não"),
                                                     .rightButtonText = QStringLiteral("sim"),
                                                     .onLeftPressed = [&] { ++actions; },
                                                     .onRightPressed = [&] { ++actions; }});
        window.tapOutside();
        QVERIFY(popup.isNull());
        QCOMPARE(actions, 0);
    }

    // The dialog's card is white: without it the texts would stand on the dimmed screen.
    void aGenericDialogDrawsOnAWhiteCard() {
        Window window;
        QPointer<ui::Popup> popup = kit::openDialog(window.screen, window.store,
                                                    {.dialogNumber = 4,
                                                     .title = QStringLiteral("Atenção"),
                                                     .question = QStringLiteral("Permite?"),
                                                     .leftButtonText = QStringLiteral("interditar"),
                                                     .rightButtonText = QStringLiteral("permitir"),
                                                     .onLeftPressed = [] {},
                                                     .onRightPressed = [] {}});
        QVERIFY(popup);
        auto* dialog = qobject_cast<kit::MyDialog*>(popup->content());
        QVERIFY(QTest::qWaitForWindowExposed(&window.host));
        const QImage shown = window.host.grab().toImage();
        // Just inside the card's top-left corner, where no text or button is drawn.
        const QPoint corner = dialog->mapTo(&window.host, QPoint(4, 4));
        QCOMPARE(shown.pixelColor(corner), QColor(Qt::white));
    }

    void actionClosesTheDialog() {
        Window window;
        QPointer<ui::Popup> popup = kit::openDialog(window.screen, window.store,
                                                    {.dialogNumber = 6,
                                                     .title = QStringLiteral("t"),
                                                     .text = QStringLiteral("x"),
                                                     .rightButtonText = QStringLiteral("OK"),
                                                     .onRightPressed = [&] { kit::closeDialog(window.screen); }});
        qobject_cast<kit::MyDialog*>(popup->content())->rightButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup.isNull());
    }

    // The crew sheet asks "Remover tripulante" and its actions close the dialog with a widget of
    // the sheet: the dialog closes, the sheet under it stays, and a second close touches nothing.
    void closingFromASheetClosesOnlyTheDialog() {
        Window window;
        QLabel* inSheet = nullptr;
        kit::featureServices().sheets[kit::Sheet::Crew] = [&](const kit::MyModalFields&, QWidget*, state::Store&) {
            return inSheet = new QLabel(QStringLiteral("tripulação"));
        };
        QPointer<ui::Popup> sheet = kit::openSheet(window.screen, window.store, kit::Sheet::Crew, 2);
        int removed = 0;
        QPointer<ui::Popup> dialog = kit::openDialog(inSheet, window.store,
                                                     {.dialogNumber = 1,
                                                      .title = QStringLiteral("Remover tripulante"),
                                                      .text = QStringLiteral("x"),
                                                      .leftButtonText = QStringLiteral("não"),
                                                      .rightButtonText = QStringLiteral("sim"),
                                                      .onLeftPressed = [&] { kit::closeDialog(inSheet); },
                                                      .onRightPressed =
                                                          [&] {
                                                              ++removed;
                                                              kit::closeDialog(inSheet);
                                                          }});
        QCOMPARE(window.host.topPopup(), dialog.data());
        qobject_cast<kit::MyDialog*>(dialog->content())->rightButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(removed, 1);
        QVERIFY(dialog.isNull());
        QVERIFY(!sheet.isNull());
        QCOMPARE(window.host.topPopup(), sheet.data());
        kit::closeDialog(inSheet);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sheet.isNull());
        QCOMPARE(window.host.popupCount(), 1);
    }

    void featureDialogsAndOtherNumbers() {
        Window window;
        kit::featureServices().dialogs[5] = [](const kit::MyDialogFields&, QWidget*, state::Store&) {
            return new QLabel(QStringLiteral("resultado"));
        };
        QPointer<ui::Popup> outcome =
            kit::openDialog(window.screen, window.store, {.dialogNumber = 5, .onLeftPressed = [] {}});
        QVERIFY(!qobject_cast<kit::MyDialog*>(outcome->content())->isEmptyDialog());
        window.tapOutside();
        QVERIFY(!outcome.isNull());  // dialog 5 is not dismissible
        outcome->dismiss();
        kit::MyDialog other({.dialogNumber = 8}, window.store, nullptr);
        QVERIFY(other.isEmptyDialog());
        kit::MyDialog unregistered({.dialogNumber = 2}, window.store, nullptr);
        QVERIFY(unregistered.isEmptyDialog());
    }
};

QTEST_MAIN(TestKitDispatchers)
#include "tst_kit_dispatchers.moc"
