#include "state/global_cells.h"
#include "view_model/bottomNavigation/back_step.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include <QtTest>

#include <functional>

using namespace tw;
using Operation = std::function<void(BottomNavModelImp&, state::Store&)>;
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(const state::Cell<int>*)

class TestBottomNavModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layers_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<const state::Cell<int>*>("cell");
        QTest::addColumn<int>("expected");
        using M = BottomNavModelImp;
        QTest::newRow("set") << Operation([](M& m, state::Store& s) { m.setAppLayer(s, 2); }) << &cells::appLayer << 2;
        QTest::newRow("increment") << Operation([](M& m, state::Store& s) { m.incrementAppLayer(s); })
                                   << &cells::appLayer << 1;
        // Nothing clamps: callers check the layer first.
        QTest::newRow("decrement at 0") << Operation([](M& m, state::Store& s) { m.decrementAppLayer(s); })
                                        << &cells::appLayer << -1;
        QTest::newRow("ships up") << Operation([](M& m, state::Store& s) { m.incrementappLayerShipDocuments(s); })
                                  << &cells::appLayerShipDocuments << 1;
        QTest::newRow("ships down") << Operation([](M& m, state::Store& s) { m.decrementappLayerShipDocuments(s); })
                                    << &cells::appLayerShipDocuments << -1;
        QTest::newRow("crews up") << Operation([](M& m, state::Store& s) { m.incrementappLayerCrewDocuments(s); })
                                  << &cells::appLayerCrewDocuments << 1;
        QTest::newRow("crews down") << Operation([](M& m, state::Store& s) { m.decrementappLayerCrewDocuments(s); })
                                    << &cells::appLayerCrewDocuments << -1;
        QTest::newRow("own up") << Operation([](M& m, state::Store& s) { m.incrementappLayerMaritimeDocuments(s); })
                                << &cells::appLayerMaritimeDocuments << 1;
        QTest::newRow("own down") << Operation([](M& m, state::Store& s) { m.decrementappLayerMaritimeDocuments(s); })
                                  << &cells::appLayerMaritimeDocuments << -1;
        QTest::newRow("others up") << Operation([](M& m, state::Store& s) { m.incrementappLayerOtherDocuments(s); })
                                   << &cells::appLayerOtherDocuments << 1;
        QTest::newRow("others down") << Operation([](M& m, state::Store& s) { m.decrementappLayerOtherDocuments(s); })
                                     << &cells::appLayerOtherDocuments << -1;
        QTest::newRow("requests up") << Operation(
                                            [](M& m, state::Store& s) { m.incrementappLayerOngoingOrderDocuments(s); })
                                     << &cells::appLayerOngoingOrderDocuments << 1;
        QTest::newRow("requests down") << Operation([](M& m, state::Store& s) {
            m.decrementappLayerOngoingOrderDocuments(s);
        }) << &cells::appLayerOngoingOrderDocuments
                                       << -1;
    }
    void layers() {
        QFETCH(Operation, operation);
        QFETCH(const state::Cell<int>*, cell);
        QFETCH(int, expected);
        state::Store store;
        BottomNavModelImp model;
        operation(model, store);
        QCOMPARE(store.read(*cell), expected);
    }

    // A page's back step lowers the layer it was opened at, and never below 0: a page opened
    // over another without raising it (the stored communications from the no-internet page)
    // may find it lowered already.
    void aBackStepNeverTakesTheLayerBelowZero_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("built");
        QTest::addColumn<int>("expected");
        QTest::newRow("lowered already") << 0 << 1 << 0;
        QTest::newRow("above 0") << 2 << 1 << 1;
        QTest::newRow("opened at 0") << 1 << 0 << 1;
    }
    void aBackStepNeverTakesTheLayerBelowZero() {
        QFETCH(int, current);
        QFETCH(int, built);
        QFETCH(int, expected);
        state::Store store;
        BottomNavModelImp().setAppLayer(store, current);
        lowerLayerOnBack(store, built);
        QCOMPARE(store.read(cells::appLayer), expected);
    }

    void settingTheSameLayerRedrawsNothing() {
        state::Store store;
        int redraws = 0;
        store.watch(cells::appLayer, this, [&redraws] { ++redraws; });
        BottomNavModelImp().setAppLayer(store, 0);
        QCOMPARE(redraws, 0);
    }

    void titles() {
        state::Store store;
        BottomNavModelImp model;
        model.setTitle(store, QStringLiteral("Navios"));
        model.setOldTitle(store, QStringLiteral("Outros"));
        QCOMPARE(store.read(cells::navbarTitle), QStringLiteral("Navios"));
        QCOMPARE(store.read(cells::oldNavbarTitle), QStringLiteral("Outros"));
    }

    void togglesComeBackAfterTwoCalls() {
        state::Store store;
        BottomNavModelImp model;
        model.modifyBottNavHidden(store);
        QCOMPARE(store.read(cells::isBottNavHidden), true);
        model.modifyBottNavHidden(store);
        QCOMPARE(store.read(cells::isBottNavHidden), false);
        model.modifySecondBottNavHidden(store);
        QCOMPARE(store.read(cells::isSecondBottNavHidden), false);
    }
};

QTEST_GUILESS_MAIN(TestBottomNavModel)
#include "tst_bottom_nav_model.moc"
