// The rows of the kit's list view as a screen-reader and keyboard user meets them: each row is a
// list item named by its title that opens on "Press" and Enter and ticks on "Toggle" and Space,
// with its ticked state; the rows of a view that is not shown are not exposed as showing.
#include "screen_list_model.h"

#include "accessible_finder.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/lists/document_list_view.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include "kit_test_rows.h"

using namespace tw;
using kit_test::document;

namespace {

state::RowList<GeneralDocumentsObject> rowsNamed(int count) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (int i = 0; i < count; ++i)
        rows->push_back(document(QStringLiteral("Doc %1").arg(i), true, QStringLiteral("VALIDO"), 0, 1,
                                 QStringLiteral("2024-01-01")));
    return rows;
}

const kit::DocumentListCells maritimeCells{&cells::tempListMaritimeDocuments, &cells::listItemsCheckedMaritimeDocuments,
                                           &cells::refreshFlagMaritimeDocuments};

// The kinds of row a list shows: the own documents' row (layout 7) opens and ticks, and without a
// tap only ticks; the holders' row (layout 5) only opens; the tile (layout 6) without a tap does
// neither.
struct RowKind {
    int layout;
    bool tap;
};

QAccessibleInterface* rowOf(kit::DocumentListView& view, int row) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    return list ? list->child(row) : nullptr;
}

}  // namespace

class TestKitPressableRows : public QObject {
    Q_OBJECT

    // The shown and ticked rows of the own documents, and a view over them whose taps are counted.
    struct Fixture {
        explicit Fixture(RowKind kind, int count = 5) : rows(rowsNamed(count)) {
            store.set(cells::listMaritimeDocuments, rows);
            store.set(cells::tempListMaritimeDocuments, rows);
            view = std::make_unique<kit::DocumentListView>(
                store, maritimeCells, [this, kind](const GeneralDocumentsObject& row, int position) {
                    kit::DocumentItemFields fields{.rowNumber = 3,
                                                   .layout = kind.layout,
                                                   .firstText = row.titNome,
                                                   .secondText = row.docTipo,
                                                   .statusFlag = true};
                    if (kind.tap) fields.onTap = [this, position] { taps << position; };
                    return fields;
                });
            view->resize(400, 600);
            view->show();
        }
        bool ticked(int row) {
            const auto& list = *store.read(cells::listItemsCheckedMaritimeDocuments);
            return std::find(list.begin(), list.end(), rows->at(size_t(row))) != list.end();
        }

        state::Store store;
        state::RowList<GeneralDocumentsObject> rows;
        QList<int> taps;
        std::unique_ptr<kit::DocumentListView> view;
    };

    static void addKinds() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("tap");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("ticks");
    }

private Q_SLOTS:
    void initTestCase() {
        kit::listViewModels().maritimeDocuments = [] { return std::make_unique<test::ScreenListModel>(3); };
    }

    void aRowOffersTheActionsOfWhatItDoes_data() {
        addKinds();
        QTest::newRow("opens and ticks") << 7 << true << true << true;
        QTest::newRow("ticks only") << 7 << false << false << true;
        QTest::newRow("opens only") << 5 << true << true << false;
        QTest::newRow("neither") << 6 << false << false << false;
    }
    void aRowOffersTheActionsOfWhatItDoes() {
        QFETCH(int, layout);
        QFETCH(bool, tap);
        QFETCH(bool, opens);
        QFETCH(bool, ticks);
        Fixture f({layout, tap});
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.view.get());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 5);
        // Named as the row widget is: the holders' row by its first text, the others by their second.
        const QString name = layout == 5 ? QStringLiteral("Holder of Doc 2") : QStringLiteral("Doc 2");
        QAccessibleInterface* row = test::findShownIn(f.view.get(), name);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(row), 2);
        QCOMPARE(row->parent(), list);
        const QRect drawn = f.view->visualRect(f.view->model()->index(2, 0));
        QCOMPARE(row->rect(), QRect(f.view->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
        QCOMPARE(list->childAt(row->rect().center().x(), row->rect().center().y()), row);

        const QStringList actions = row->actionInterface()->actionNames();
        QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), opens);
        QCOMPARE(actions.contains(QAccessibleActionInterface::toggleAction()), ticks);
        QCOMPARE(bool(row->state().checkable), ticks);
        // An action the row does not offer does nothing.
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTest::qWait(20);
        QCOMPARE(f.taps, opens ? QList<int>{2} : QList<int>{});
        QCOMPARE(f.ticked(2), ticks);
        if (!ticks) return;
        // The tick shows on the row, and the tab bar gives way to the selected-documents bar.
        QVERIFY(row->state().checked);
        QVERIFY(f.view->listModel().fieldsAt(2).isChecked);
        QVERIFY(f.store.read(cells::isBottNavHidden));
        QCOMPARE(f.store.read(cells::listItemsCheckedMaritimeDocuments)->size(), size_t(1));
        row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(!f.ticked(2));
        QVERIFY(!row->state().checked);
        QVERIFY(!f.store.read(cells::isBottNavHidden));
        QCOMPARE(f.taps.size(), opens ? 1 : 0);
    }

    void theKeysActOnTheCurrentRow_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("tap");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Return opens") << 7 << true << int(Qt::Key_Return) << true << false;
        QTest::newRow("Enter opens") << 7 << true << int(Qt::Key_Enter) << true << false;
        QTest::newRow("Space ticks") << 7 << true << int(Qt::Key_Space) << false << true;
        QTest::newRow("Space ticks a row that only ticks") << 7 << false << int(Qt::Key_Space) << false << true;
        QTest::newRow("Return on a row that only ticks") << 7 << false << int(Qt::Key_Return) << false << false;
        QTest::newRow("Space opens a row without a tick") << 5 << true << int(Qt::Key_Space) << true << false;
    }
    void theKeysActOnTheCurrentRow() {
        QFETCH(int, layout);
        QFETCH(bool, tap);
        QFETCH(int, key);
        QFETCH(bool, opened);
        QFETCH(bool, ticked);
        Fixture f({layout, tap});
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->setFocus();
        f.view->setCurrentIndex(f.view->model()->index(1, 0));
        QTest::keyClick(f.view.get(), Qt::Key(key));
        QCOMPARE(f.taps, opened ? QList<int>{1} : QList<int>{});
        QCOMPARE(f.ticked(1), ticked);
        QCOMPARE(f.store.read(cells::listItemsCheckedMaritimeDocuments)->size(), size_t(ticked ? 1 : 0));
    }

    void theFocusedRowIsTheCurrentOne() {
        Fixture f({7, true});
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->activateWindow();
        f.view->setFocus();
        QTRY_VERIFY(f.view->hasFocus());
        f.view->setCurrentIndex(f.view->model()->index(3, 0));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.view.get());
        QCOMPARE(list->focusChild(), rowOf(*f.view, 3));
        QVERIFY(rowOf(*f.view, 3)->state().focused);
        QVERIFY(!rowOf(*f.view, 2)->state().focused);
    }

    void rowsOfAViewNotShownAreNotShowing() {
        Fixture f({7, true}, 60);
        QStackedWidget pages;
        pages.addWidget(f.view.release());
        auto* other = new QLabel(QStringLiteral("Outra página"));
        pages.addWidget(other);
        pages.resize(400, 300);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        auto* view = static_cast<kit::DocumentListView*>(pages.widget(0));
        QAccessibleInterface* first = rowOf(*view, 0);
        QAccessibleInterface* last = rowOf(*view, 59);
        QVERIFY(!first->state().invisible && !first->state().offscreen);
        // Scrolled out of sight: still in the list, not on the screen.
        QVERIFY(!last->state().invisible && last->state().offscreen);
        QVERIFY(test::findShownIn(&pages, QStringLiteral("Doc 0")));

        // Another page covers the list at the same place on the screen.
        pages.setCurrentWidget(other);
        QVERIFY(first->state().invisible && first->state().offscreen);
        QVERIFY(last->state().invisible);
        QVERIFY(!test::findShownIn(&pages, QStringLiteral("Doc 0")));

        pages.setCurrentWidget(view);
        QVERIFY(!first->state().invisible && !first->state().offscreen);
    }

    // Under a dialog the rows are out of reach: not showing, not focusable, no action; they come
    // back when it closes.
    void rowsUnderADialogAreOutOfReach() {
        Fixture f({7, true});
        ui::AppHost host;
        host.resize(400, 600);
        host.navigator()->push(f.view.release(), ui::Transition::None);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* view = static_cast<kit::DocumentListView*>(host.navigator()->top());
        QAccessibleInterface* row = rowOf(*view, 0);
        QVERIFY(row->state().focusable && !row->state().invisible);

        QPointer<ui::Popup> dialog = ui::showDialog(&host, new QLabel(QStringLiteral("Confirmação")));
        QVERIFY(row->state().invisible && !row->state().focusable && row->state().disabled);
        QVERIFY(row->actionInterface()->actionNames().isEmpty());
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50);
        QVERIFY(f.taps.isEmpty());

        dialog->dismiss();
        QVERIFY(row->state().focusable && !row->state().invisible && !row->state().disabled);
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.taps, QList<int>{0});
    }

    void aListThatShrinksHasFewerRows() {
        Fixture f({7, true});
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.view.get());
        QAccessibleInterface* fifth = list->child(4);
        QVERIFY(fifth && fifth->isValid());
        QCOMPARE(fifth->text(QAccessible::Name), QStringLiteral("Doc 4"));
        f.store.set(cells::tempListMaritimeDocuments, rowsNamed(2));
        QCOMPARE(list->childCount(), 2);
        QVERIFY(!list->child(4));
        QVERIFY(!fifth->isValid());
        QVERIFY(fifth->actionInterface()->actionNames().isEmpty());
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Doc 1"));
    }
};

QTEST_MAIN(TestKitPressableRows)
#include "tst_kit_pressable_rows.moc"
