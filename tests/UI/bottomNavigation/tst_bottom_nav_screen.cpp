#include "../../ui_items/screen_list_model.h"
#include "UI/bottomNavigation/bottom_nav_screen.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/bottomNavigation/tab_bar.h"
#include "UI/navigationDrawer/navigation_drawer.h"
#include "UI/root/screen_registry.h"
#include "accessible_finder.h"
#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "utils/preferences.h"

#include "toolkit/app_host.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tw;

namespace {
// A list's view model that notes, by screen number, each clearing of its ticked rows.
class ClearingModel : public test::ScreenListModel {
public:
    ClearingModel(int screen, QList<int>& cleared) : ScreenListModel(screen), screen_(screen), cleared_(cleared) {}
    void clearAllItemsChecked(state::Store& s) override {
        cleared_ << screen_;
        ScreenListModel::clearAllItemsChecked(s);
    }

private:
    int screen_;
    QList<int>& cleared_;
};

// The shell pushed over a first page, as the login leaves it, with the route "/login".
struct Shell {
    Shell() {
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        routes.set(QStringLiteral("/login"), [this] { return screens::build(QLatin1String(screens::kLogin), cells); });
        host.navigator()->setRoutes(&routes);
        host.resize(360, 690);
        host.show();
        host.navigator()->push(new QWidget, ui::Transition::None);
        shell = new BottomNavScreen(cells);
        host.navigator()->push(shell, ui::Transition::None);
        QCoreApplication::processEvents();
    }
    state::Store& store() { return cells; }
    void back() { QTest::keyClick(shell->tabBar(), Qt::Key_Escape); }
    // Escape where the keyboard is.
    void escape() {
        QWidget* focused = host.window()->focusWidget();
        QTest::keyClick(focused ? focused : &host, Qt::Key_Escape);
    }
    state::Store cells;
    ui::RouteTable routes;
    ui::AppHost host;
    BottomNavScreen* shell;
};
}  // namespace

class TestBottomNavScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch")).clear(); }

    void opensOnTheRequestsTab() {
        Shell s;
        QCOMPARE(s.shell->currentIndex(), 0);
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        QCOMPARE(s.store().read(cells::appLayer), s.store().read(cells::appLayerOngoingOrderDocuments));
        QTRY_COMPARE(s.shell->navBar()->titleLabel()->text(), QStringLiteral("Consulta de pedidos"));
    }

    void aTabWithPushedScreensShowsTheBackArrow() {
        Shell s;
        s.store().set(cells::appLayerCrewDocuments, 2);
        s.shell->tabBar()->item(3)->click();
        QTRY_COMPARE(s.store().read(cells::appLayer), 2);
        QCOMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Tripulação"));
        QTRY_VERIFY(!s.shell->navBar()->bellButton()->isVisible());
        QCOMPARE(s.shell->navBar()->leadingButton()->objectName(), QStringLiteral("backButton"));
        QCOMPARE(QAccessible::queryAccessibleInterface(s.shell->navBar()->leadingButton())->text(QAccessible::Name),
                 QStringLiteral("Voltar"));
    }

    void backOnAnotherTabSelectsTheFirst() {
        Shell s;
        s.shell->tabBar()->item(4)->click();
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Navios"));
        s.back();
        QCOMPARE(s.shell->currentIndex(), 0);
        QCOMPARE(s.host.navigator()->top(), s.shell);
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
    }

    void backOnTheFirstTabLeavesTheShell() {
        Shell s;
        s.back();
        QCOMPARE(s.host.navigator()->depth(), 1);
    }

    void backPopsTheTabsOwnStackAndLowersItsLayers() {
        Shell s;
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        s.shell->tabNavigator(0)->push(new QWidget, ui::Transition::None);
        s.store().set(cells::appLayer, 1);
        s.store().set(cells::appLayerOngoingOrderDocuments, 1);
        s.back();
        QCOMPARE(s.shell->tabNavigator(0)->depth(), 1);
        QCOMPARE(s.store().read(cells::appLayer), 0);
        QCOMPARE(s.store().read(cells::appLayerOngoingOrderDocuments), 0);
        QCOMPARE(s.store().read(cells::oldNavbarTitle), QStringLiteral("Consulta de pedidos"));
        QCOMPARE(s.host.navigator()->top(), s.shell);
    }

    void backInSelectionModeShowsTheTabBarAndClearsEveryList() {
        QList<int> cleared;
        auto& models = kit::listViewModels();
        models.holderDocuments = [&] { return std::make_unique<ClearingModel>(4, cleared); };
        models.maritimeDocuments = [&] { return std::make_unique<ClearingModel>(3, cleared); };
        models.crewMemberDocuments = [&] { return std::make_unique<ClearingModel>(2, cleared); };
        models.shipDocuments = [&] { return std::make_unique<ClearingModel>(6, cleared); };
        Shell s;
        auto row = std::make_shared<GeneralDocumentsObject>();
        for (const auto* list :
             {&cells::listItemsCheckedOtherDocumentsDetails, &cells::listItemsCheckedMaritimeDocuments,
              &cells::listItemsCheckedCrewDocumentsDetailsDetails, &cells::listItemsCheckedShipDocumentsDetails})
            s.store().read(*list)->push_back(row);
        s.store().toggle(cells::isBottNavHidden);
        QVERIFY(!s.shell->tabBar()->isVisible());
        const bool flagBefore = s.store().read(cells::refreshFlagMaritimeDocuments);
        s.shell->tabNavigator(0)->push(new QWidget, ui::Transition::None);
        s.back();
        QVERIFY(s.shell->tabBar()->isVisible());
        QCOMPARE(s.store().read(cells::isBottNavHidden), false);
        QVERIFY(s.store().read(cells::listItemsCheckedOtherDocumentsDetails)->empty());
        QVERIFY(s.store().read(cells::listItemsCheckedMaritimeDocuments)->empty());
        QVERIFY(s.store().read(cells::listItemsCheckedCrewDocumentsDetailsDetails)->empty());
        QVERIFY(s.store().read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        QCOMPARE(s.store().read(cells::refreshFlagMaritimeDocuments), !flagBefore);
        // Each through its own list's view model, in the shell's order.
        QCOMPARE(cleared, (QList<int>{4, 3, 2, 6}));
        // A list with no ticked row is left alone.
        QCOMPARE(s.host.navigator()->top(), s.shell);
        s.back();
        QCOMPARE(cleared.size(), 4);
        models = {};
    }

    // A keyboard user reaches the bar's buttons and the tabs with Tab alone.
    void tabReachesTheBarAndTheTabs() {
        Shell s;
        s.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.host));
        QSet<QWidget*> reached;
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s.host, Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        QVERIFY(reached.contains(s.shell->navBar()->leadingButton()));
        QVERIFY(reached.contains(s.shell->navBar()->bellButton()));
        for (int tab = 0; tab < 5; ++tab) QVERIFY(reached.contains(s.shell->tabBar()->item(tab)));
    }

    void theBellOpensTheNotifications() {
        Shell s;
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        s.shell->navBar()->bellButton()->click();
        QCOMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Notificações"));
        QCOMPARE(s.store().read(cells::oldNavbarTitle), QStringLiteral("Consulta de pedidos"));
        QCOMPARE(s.store().read(cells::appLayer), 1);
        QCOMPARE(s.host.navigator()->top()->objectName(), QStringLiteral("BottomNavNotificationsScreen"));
        // Its way back lowers the layer and puts the title back.
        s.back();
        QCOMPARE(s.host.navigator()->top(), s.shell);
        QCOMPARE(s.store().read(cells::appLayer), 0);
        QCOMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
    }

    void duringASynchronisationTheBarTakesNoInput() {
        Shell s;
        s.store().toggle(cells::isAbsorbingSync);
        QCoreApplication::processEvents();
        QTest::mouseClick(s.shell->navBar()->bellButton(), Qt::LeftButton);
        QTest::mouseClick(s.shell->navBar()->leadingButton(), Qt::LeftButton);
        QCOMPARE(s.store().read(cells::appLayer), 0);
        QVERIFY(!s.shell->drawer()->isVisible());
    }

    // A screen-reader user is told that the bar's buttons wait for the synchronisation, from the
    // moment it starts, and presses them as soon as it ends.
    void duringASynchronisationTheBarsButtonsReadAsUnavailable_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QString>("name");
        QTest::newRow("menu") << 0 << QStringLiteral("Menu");
        QTest::newRow("bell") << 0 << QStringLiteral("Notificações");
        QTest::newRow("back") << 1 << QStringLiteral("Voltar");
    }
    void duringASynchronisationTheBarsButtonsReadAsUnavailable() {
        QFETCH(int, layer);
        QFETCH(QString, name);
        Shell s;
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        s.store().set(cells::appLayer, layer);
        QTRY_VERIFY(test::findShownIn(s.host.window(), name));
        s.store().toggle(cells::isAbsorbingSync);
        // Without waiting for a redraw.
        QAccessibleInterface* button = test::findShownIn(s.host.window(), name);
        QVERIFY(button);
        QVERIFY(button->state().disabled);
        QVERIFY(!test::pressNamed(s.host.window(), name));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QVERIFY(!s.shell->drawer()->isVisible());
        QCOMPARE(s.host.navigator()->top(), s.shell);
        QCOMPARE(s.store().read(cells::appLayer), layer);

        s.store().toggle(cells::isAbsorbingSync);
        QVERIFY(!button->state().disabled);
        QVERIFY(test::pressNamed(s.host.window(), name));
        // The menu opens the drawer; the bell and the back arrow move the layer.
        QTRY_VERIFY(s.shell->drawer()->isVisible() || s.store().read(cells::appLayer) != layer);
    }

    void theMenuOpensTheDrawerWhoseEntriesPushTheirScreens() {
        Shell s;
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        // The icon button is named, reached with Tab and pressed through its action.
        QToolButton* menu = s.shell->navBar()->leadingButton();
        QAccessibleInterface* menuButton = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(menuButton->text(QAccessible::Name), QStringLiteral("Menu"));
        QVERIFY(menu->focusPolicy() & Qt::TabFocus);
        menuButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(s.shell->drawer()->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(s.shell->drawer()->closeButton())->text(QAccessible::Name),
                 QStringLiteral("Fechar o menu"));
        QCOMPARE(s.store().read(cells::oldNavbarTitle), QStringLiteral("Consulta de pedidos"));
        // A screen-reader user finds the entry by its text and presses it.
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(s.shell->drawer()->entry(0));
        QVERIFY(entry && entry->actionInterface());
        QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Gestão de documentos"));
        QVERIFY(s.shell->drawer()->entry(0)->focusPolicy() & Qt::TabFocus);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Gestão de documentos"));
        QCOMPARE(s.store().read(cells::appLayer), 1);
        QCOMPARE(s.host.navigator()->top()->objectName(), QStringLiteral("BottomNavSynchronizationScreen"));
        // The menu stays open under the pushed screen, and alone is read and reached there.
        s.escape();
        QVERIFY(s.shell->drawer()->isVisible());
        QCOMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Consulta de pedidos"));
        QVERIFY(menuButton->state().invisible);
        QVERIFY(QAccessible::queryAccessibleInterface(s.shell->tabBar())->state().invisible);
        QVERIFY(s.shell->drawer()->isAncestorOf(s.host.window()->focusWidget()));
        // The next back closes the menu only, and the shell shows again.
        s.escape();
        QVERIFY(!s.shell->drawer()->isVisible());
        QCOMPARE(s.host.navigator()->top(), s.shell);
        QVERIFY(!menuButton->state().invisible);
        QVERIFY(!QAccessible::queryAccessibleInterface(s.shell->tabBar())->state().invisible);
    }

    void settingsReadTheSavedLanguageFirst() {
        Shell s;
        preferences::setLocale(QStringLiteral("en"));
        s.shell->openDrawer();
        QTest::mouseClick(s.shell->drawer()->entry(1), Qt::LeftButton);
        QTRY_COMPARE(s.host.navigator()->top()->objectName(), QStringLiteral("Settings"));
        QCOMPARE(s.store().read(cells::isEnglishLanguage), true);
        QCOMPARE(s.store().read(cells::isPortugueseLanguage), false);
    }

    void logoutLeavesOnlyTheLogin() {
        Shell s;
        s.store().set(cells::appLayerShipDocuments, 2);
        s.shell->openDrawer();
        s.shell->drawer()->logoutButton()->click();
        ui::Navigator* root = s.host.navigator();
        QCOMPARE(root->depth(), 1);
        QCOMPARE(root->top()->objectName(), QStringLiteral("Login"));
        QCOMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Aceder"));
        QCOMPARE(s.store().read(cells::appLayerShipDocuments), 2);
        s.back();
        QCOMPARE(root->depth(), 1);
    }

    void theShellSpeaksTheLanguageInForce() {
        Shell s;
        QCOMPARE(s.shell->tabBar()->item(0)->text(), QStringLiteral("PEDIDOS"));
        QCOMPARE(s.shell->drawer()->logoutButton()->text(), QStringLiteral("TERMINAR SESSÃO"));
        LanguageState::instance().setLocale(QLocale(QLocale::English));
        QCOMPARE(s.shell->tabBar()->item(0)->text(), QStringLiteral("REQUESTS"));
        QCOMPARE(s.shell->tabBar()->item(4)->text(), QStringLiteral("SHIPS"));
        QCOMPARE(s.shell->drawer()->logoutButton()->text(), QStringLiteral("LOGOUT"));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(s.shell->navBar()->bellButton())->text(QAccessible::Name),
                     QStringLiteral("Notifications"));
        s.shell->tabBar()->item(1)->click();
        QTRY_COMPARE(s.store().read(cells::navbarTitle), QStringLiteral("Others"));
    }
};

QTEST_MAIN(TestBottomNavScreen)
#include "tst_bottom_nav_screen.moc"
