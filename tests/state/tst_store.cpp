#include "model/broken_box_submission_model.h"
#include "model/general_documents_object.h"
#include "model/person_object.h"
#include "model/reported_capture_model.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "state/dropdown_menu_option.h"

#include <QtTest>

#include <functional>

using namespace tw;
using Action = std::function<void(state::Store&)>;
Q_DECLARE_METATYPE(Action)

namespace {
// Counts the notifications of one cell.
template <typename T>
int notificationsOf(state::Store& store, const state::Cell<T>& cell, const Action& action) {
    int count = 0;
    QObject receiver;
    store.watch(cell, &receiver, [&count] { ++count; });
    action(store);
    return count;
}
}  // namespace

class TestStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notificationRule_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("expected");
        // Every action works on a cell that the row reads first, so its holder exists.
        QTest::newRow("equal int") << Action([](state::Store& s) { s.set(cells::appLayer, 0); }) << 0;
        QTest::newRow("other int") << Action([](state::Store& s) { s.set(cells::appLayer, 2); }) << 1;
        QTest::newRow("equal double") << Action([](state::Store& s) { s.set(cells::sliderValue, 1.0); }) << 0;
        QTest::newRow("equal bool") << Action([](state::Store& s) { s.set(cells::isBottNavHidden, false); }) << 0;
        QTest::newRow("negated bool") << Action([](state::Store& s) { s.toggle(cells::isBottNavHidden); }) << 1;
        QTest::newRow("held text given back")
            << Action([](state::Store& s) { s.set(cells::navbarTitle, QString(s.read(cells::navbarTitle))); }) << 0;
        QTest::newRow("equal text built anew")
            << Action([](state::Store& s) { s.set(cells::navbarTitle, QString::fromUtf8("Login")); }) << 1;
        QTest::newRow("same list object")
            << Action([](state::Store& s) { s.set(cells::listShipDocuments, s.read(cells::listShipDocuments)); }) << 0;
        QTest::newRow("other empty list") << Action([](state::Store& s) {
            s.set(cells::listShipDocuments, state::newList<std::shared_ptr<GeneralDocumentsObject>>());
        }) << 1;
        QTest::newRow("list changed in place") << Action([](state::Store& s) {
            s.read(cells::listShipDocuments)->push_back(std::make_shared<GeneralDocumentsObject>());
        }) << 0;
        QTest::newRow("same record") << Action([](state::Store& s) {
            s.set(cells::genericRefObject, s.read(cells::genericRefObject));
        }) << 0;
        QTest::newRow("equal record built anew") << Action([](state::Store& s) {
            s.set(cells::genericRefObject, std::make_shared<GeneralDocumentsObject>());
        }) << 1;
        QTest::newRow("no date for no date")
            << Action([](state::Store& s) { s.set(cells::pickedDateFilterModalMaritimeDocuments, std::nullopt); }) << 0;
        QTest::newRow("a date") << Action([](state::Store& s) {
            s.set(cells::pickedDateFilterModalMaritimeDocuments, state::OptionalDate(QDateTime::currentDateTime()));
        }) << 1;
        QTest::newRow("controller text changed")
            << Action([](state::Store& s) { s.read(cells::searchFieldInputControllerMaritimeDocuments)->setText("x"); })
            << 0;
    }
    void notificationRule() {
        QFETCH(Action, action);
        QFETCH(int, expected);
        state::Store store;
        // Touch every cell the rows use, so that only the action is counted.
        store.read(cells::appLayer);
        store.read(cells::sliderValue);
        store.read(cells::navbarTitle);
        store.read(cells::listShipDocuments);
        store.read(cells::genericRefObject);
        store.read(cells::pickedDateFilterModalMaritimeDocuments);
        store.read(cells::searchFieldInputControllerMaritimeDocuments);
        int total = 0;
        QObject receiver;
        auto count = [&total] { ++total; };
        store.watch(cells::appLayer, &receiver, count);
        store.watch(cells::sliderValue, &receiver, count);
        store.watch(cells::isBottNavHidden, &receiver, count);
        store.watch(cells::navbarTitle, &receiver, count);
        store.watch(cells::listShipDocuments, &receiver, count);
        store.watch(cells::genericRefObject, &receiver, count);
        store.watch(cells::pickedDateFilterModalMaritimeDocuments, &receiver, count);
        store.watch(cells::searchFieldInputControllerMaritimeDocuments, &receiver, count);
        action(store);
        QCOMPARE(total, expected);
    }

    void aCellGetsItsValueOnFirstUseAndKeepsTheLastWritten() {
        state::Store store;
        QVERIFY(!store.hasValue(cells::appLayer));
        QCOMPARE(store.read(cells::appLayer), 0);
        QVERIFY(store.hasValue(cells::appLayer));
        store.increment(cells::appLayer);
        store.increment(cells::appLayer);
        QCOMPARE(store.read(cells::appLayer), 2);
    }

    void initialValues() {
        state::Store store;
        QCOMPARE(store.read(cells::navbarTitle), QStringLiteral("Login"));
        QCOMPARE(store.read(cells::oldNavbarTitle), QString());
        QCOMPARE(store.read(cells::isSecondBottNavHidden), true);
        QCOMPARE(store.read(cells::sliderValue), 1.0);
        QCOMPARE(store.read(cells::sendMethod), QStringLiteral("EMAIL"));
        QCOMPARE(store.read(cells::switchEmailRegister), true);
        QCOMPARE(store.read(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry), -1);
        QCOMPARE(store.read(cells::deepSeaSpeciesCardBeingEditedIndex), -1);
        QCOMPARE(store.read(cells::boolCrewDocumentsAddCrewModalExpandedTile), true);
        QVERIFY(!store.read(cells::pickedDateOfShareFilterModalDocumentsShared));
        QVERIFY(store.read(cells::listConsultCommunications)->empty());
        QCOMPARE(store.read(cells::genericRefObject)->docNum, QString());
        QCOMPARE(store.read(cells::genericRefObject)->docIdDownload, 0);
        // Two cells with records of the same type start with two distinct records.
        QVERIFY(store.read(cells::genericRefObject) != store.read(cells::chosenShipDoc));
        QCOMPARE(store.read(cells::genericBrokenBoxFormObject)->communicationType, QStringLiteral("brokenBox"));
        QCOMPARE(store.read(cells::genericBrokenBoxFormObject)->communicationState, -1);
        QCOMPARE(store.read(cells::genericDeepSeaSpeciesCaptureFormObject)->communicationType,
                 QStringLiteral("capture"));

        const auto& controllers = *store.read(cells::textFieldControllersList);
        QCOMPARE(int(controllers.size()), 10);
        QVERIFY(controllers[0] != controllers[9]);

        const auto& species = *store.read(cells::deepSeaSpeciesDropdownOptionsList);
        QCOMPARE(int(species.size()), 6);
        QCOMPARE(species.front()->text, QStringLiteral("ALC | Celindra"));
        const auto& zones = *store.read(cells::captureZoneDropdownOptionsList);
        QCOMPARE(int(zones.size()), 15);
        QCOMPARE(zones.front()->kind, QStringLiteral("sep"));
        QCOMPARE(zones.back()->text, QStringLiteral("ICES/CIEM IIa"));
    }

    void aNewStoreStartsEveryCellAgain() {
        state::Store first;
        first.set(cells::navbarTitle, QStringLiteral("Navios"));
        first.set(cells::appLayer, 3);
        first.read(cells::listItemsCheckedMaritimeDocuments)->push_back(std::make_shared<GeneralDocumentsObject>());
        state::Store second;
        QCOMPARE(second.read(cells::navbarTitle), QStringLiteral("Login"));
        QCOMPARE(second.read(cells::appLayer), 0);
        QVERIFY(second.read(cells::listItemsCheckedMaritimeDocuments)->empty());
    }

    void selectionsAreComparedByIdentity() {
        state::Store store;
        auto person = std::make_shared<PersonObject>();
        auto twin = std::make_shared<PersonObject>(*person);
        auto& ticked = *store.read(cells::listItemsCheckedDocumentsShareModal);
        ticked.push_back(person);
        QVERIFY(std::find(ticked.begin(), ticked.end(), person) != ticked.end());
        QVERIFY(std::find(ticked.begin(), ticked.end(), twin) == ticked.end());
    }

    void oneListInTwoCellsIsOneObject() {
        state::Store store;
        auto loaded = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        store.set(cells::listShipDocuments, loaded);
        store.set(cells::tempListShipDocuments, loaded);
        store.read(cells::tempListShipDocuments)->push_back(std::make_shared<GeneralDocumentsObject>());
        QCOMPARE(int(store.read(cells::listShipDocuments)->size()), 1);
    }

    void refreshesInOnePassCoalesce() {
        state::Store store;
        QObject screen;
        int redraws = 0;
        auto* update = new state::CoalescedUpdate(&screen, [&redraws] { ++redraws; });
        store.watch(cells::refreshFlagMaritimeDocuments, &screen, [update] { update->request(); });
        store.toggle(cells::refreshFlagMaritimeDocuments);
        store.toggle(cells::refreshFlagMaritimeDocuments);
        QCOMPARE(store.read(cells::refreshFlagMaritimeDocuments), false);
        QCOMPARE(redraws, 0);
        QTRY_COMPARE(redraws, 1);
        QCoreApplication::processEvents();
        QCOMPARE(redraws, 1);
    }

    void theStoreOfAScopeIsFoundFromInside() {
        QObject scope;
        auto* store = new state::Store(&scope);
        QObject inner(&scope);
        QObject deeper(&inner);
        QCOMPARE(state::Store::of(&deeper), store);
        QObject outside;
        QCOMPARE(state::Store::of(&outside), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
