// The long document list: a model over the shown-rows cell, painted by the row painter.
#include "screen_list_model.h"

#include "state/all_cells.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/lists/document_list_view.h"

#include <QtTest>

#include "kit_test_rows.h"

using namespace tw;
using kit_test::document;

namespace {

state::RowList<GeneralDocumentsObject> rowsNamed(int count, const QString& prefix) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (int i = 0; i < count; ++i) {
        auto row = document(prefix + QString::number(i), i % 2 == 0, QStringLiteral("Válido"), 1, 1,
                            QStringLiteral("2024-01-01"));
        row->docMatriculaNavio = QStringLiteral("PT-%1").arg(i, 4, 10, QLatin1Char('0'));
        rows->push_back(row);
    }
    return rows;
}

kit::DocumentRowFields fieldsWith(int rowNumber, int layout) {
    return [=](const GeneralDocumentsObject& row, int) {
        return kit::DocumentItemFields{.rowNumber = rowNumber,
                                       .layout = layout,
                                       .firstText = row.titNome,
                                       .secondText = row.docTipo,
                                       .statusFlag = true,
                                       .dateText = row.docDataEmissao};
    };
}

const kit::DocumentListCells maritimeCells{&cells::tempListMaritimeDocuments, &cells::listItemsCheckedMaritimeDocuments,
                                           &cells::refreshFlagMaritimeDocuments};

}  // namespace

class TestKitLongList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        kit::listViewModels().maritimeDocuments = [] { return std::make_unique<test::ScreenListModel>(3); };
    }

    void rowCountFollowsTheShownCell() {
        state::Store store;
        store.set(cells::tempListMaritimeDocuments, rowsNamed(3, QStringLiteral("A")));
        kit::DocumentListModel model(store, maritimeCells, fieldsWith(3, 1));
        QCOMPARE(model.rowCount(), 3);
        store.set(cells::tempListMaritimeDocuments, rowsNamed(5, QStringLiteral("B")));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.data(model.index(4), Qt::DisplayRole).toString(), QStringLiteral("B4"));
        // A list changed in place shows once its refresh flag is negated.
        store.read(cells::tempListMaritimeDocuments)->pop_back();
        store.toggle(cells::refreshFlagMaritimeDocuments);
        QCOMPARE(model.rowCount(), 4);
    }

    void delegatePaintsEveryLayout_data() {
        QTest::addColumn<int>("rowNumber");
        QTest::addColumn<int>("layout");
        QTest::newRow("documents, 1") << 3 << 1;
        QTest::newRow("crews, 2") << 0 << 2;
        QTest::newRow("members, 2") << 1 << 2;
        QTest::newRow("requests, 3") << 7 << 3;
        QTest::newRow("synchronisation, 4") << 8 << 4;
        QTest::newRow("holders, 5") << 5 << 5;
        QTest::newRow("tile, 6") << 11 << 6;
        QTest::newRow("documents, 7") << 3 << 7;
        QTest::newRow("communication, 8") << 12 << 8;
        QTest::newRow("any other number") << 12 << 42;
    }
    void delegatePaintsEveryLayout() {
        QFETCH(int, rowNumber);
        QFETCH(int, layout);
        state::Store store;
        store.set(cells::tempListMaritimeDocuments, rowsNamed(20, QStringLiteral("Doc ")));
        kit::DocumentListView view(store, maritimeCells, fieldsWith(rowNumber, layout));
        view.resize(400, 600);
        const kit::DocumentItemFields fields = view.listModel().fieldsAt(0);
        QCOMPARE(view.sizeHintForRow(0), kit::DocumentItem::rowHeight(fields));
        const QImage shot = view.viewport()->grab().toImage();
        QImage blank(shot.size(), shot.format());
        blank.fill(shot.pixel(0, 0));
        QVERIFY(shot != blank);
    }

    void clickOnCheckBoxTicksTheRowByIdentity() {
        state::Store store;
        const auto rows = rowsNamed(10, QStringLiteral("Doc "));
        store.set(cells::listMaritimeDocuments, rows);
        store.set(cells::tempListMaritimeDocuments, rows);
        // The maritime documents tick through layout 7.
        kit::DocumentListView view(store, maritimeCells, fieldsWith(3, 7));
        view.resize(400, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect rowRect = view.visualRect(view.model()->index(2, 0));
        const QRect check = kit::DocumentItem::checkBoxRectIn(rowRect, view.listModel().fieldsAt(2));
        // A tick repaints the rows without resetting the view (its scroll and current row stay).
        QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, check.center());
        QCOMPARE(resets.count(), 0);
        QCOMPARE(store.read(cells::listItemsCheckedMaritimeDocuments)->size(), size_t(1));
        QVERIFY(store.read(cells::listItemsCheckedMaritimeDocuments)->front() == rows->at(2));
        QVERIFY(view.listModel().fieldsAt(2).isChecked);
        QVERIFY(store.read(cells::isBottNavHidden));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, check.center());
        QVERIFY(store.read(cells::listItemsCheckedMaritimeDocuments)->empty());
        QVERIFY(!store.read(cells::isBottNavHidden));
    }

    void rowsOfAListEmptiedInPlaceAreNotDrawn() {
        state::Store store;
        store.set(cells::tempListMaritimeDocuments, rowsNamed(3, QStringLiteral("Doc ")));
        kit::DocumentListView view(store, maritimeCells, fieldsWith(3, 1));
        view.resize(400, 600);
        // As a closing list screen does while it fades out: its rows go, its views are not told.
        store.read(cells::tempListMaritimeDocuments)->clear();
        QCOMPARE(view.model()->rowCount(), 3);
        const QImage shot = view.viewport()->grab().toImage();
        QImage blank(shot.size(), shot.format());
        blank.fill(shot.pixel(shot.width() - 1, shot.height() - 1));
        QCOMPARE(shot, blank);
    }

    void searchOnFiveThousandRowsLeavesTheMatches() {
        state::Store store;
        const auto all = rowsNamed(5000, QStringLiteral("Doc "));
        store.set(cells::tempListMaritimeDocuments, all);
        kit::DocumentListView view(store, maritimeCells, fieldsWith(3, 1));
        view.resize(400, 800);
        QCOMPARE(view.model()->rowCount(), 5000);
        // "pt-12" matches PT-1200 … PT-1299, case aside.
        store.set(cells::tempListMaritimeDocuments, kit::searchShips(all, QStringLiteral("pt-12")));
        QCOMPARE(view.model()->rowCount(), 100);
        QVERIFY(!view.viewport()->grab().isNull());
        store.set(cells::tempListMaritimeDocuments, kit::searchShips(all, QString()));
        QCOMPARE(view.model()->rowCount(), 5000);
    }
};

QTEST_MAIN(TestKitLongList)
#include "tst_kit_long_list.moc"
