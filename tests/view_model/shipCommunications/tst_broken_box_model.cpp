// The broken blue-box report's view model against a real database file and the real keyring: the
// ship picker's ships and search, the coordinates' checks and the storing of reports.
#include "../documentLists/document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/ship_communications_cells.h"
#include "state/text_controller.h"
#include "view_model/shipCommunications/broken_box_imp.h"

#include <QtTest>

using namespace tw;
using namespace tw::communications;
using test::runTask;

namespace {

const QString kShip = QStringLiteral("[NAVIO]");

void execute(const QString& sql, const QVariantList& arguments = {}) {
    runTask(test::seedDatabase()->execute(sql, arguments));
}

Rows storedReports() {
    return runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT * FROM tb_BrokenBoxSubmissions ORDER BY id")));
}

QStringList registrations(const state::RowList<GeneralDocumentsObject>& ships) {
    QStringList out;
    for (const auto& ship : *ships) out << ship->docMatriculaNavio;
    return out;
}

std::shared_ptr<BrokenBoxSubmissionModel> report(int state) {
    auto made = std::make_shared<BrokenBoxSubmissionModel>();
    made->shipLicense = QStringLiteral("PT-1");
    made->latitude = QStringLiteral("38.123456");
    made->longitude = QStringLiteral("-9.123456");
    made->contactName = QStringLiteral("Ana Lopes");
    made->contactPhoneNumber = QStringLiteral("912345678");
    made->contactEmail = QStringLiteral("ana@example.pt");
    made->replacementPort = QStringLiteral("Peniche");
    made->submissionDate = QStringLiteral("2026-12-15 10:00:00.123");
    made->communicationState = state;
    made->idUserEntity = QStringLiteral("10231");
    return made;
}

}  // namespace

class TestBrokenBoxModel : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn();
        test::clearDocuments();
        execute(QStringLiteral("DELETE FROM tb_BrokenBoxSubmissions"));
        test::seed({
            {1, kShip, 1, QStringLiteral("Licença"), QStringLiteral("234590815"), QStringLiteral("Titular"),
             QStringLiteral("PT-1")},
            {2, QStringLiteral("[Navio/Pesca]"), 0, QStringLiteral("Vistoria"), QStringLiteral("198765436"),
             QStringLiteral("Outro"), QStringLiteral("PT-1")},
            {3, QStringLiteral("[navio]"), 1, QStringLiteral("Arqueação"), QStringLiteral("234590815"),
             QStringLiteral("Titular"), QStringLiteral("pt-2")},
            {4, kShip, 1, QStringLiteral("Sem matrícula"), QStringLiteral("234590815")},
            {5, kShip, 1, QStringLiteral("Matrícula vazia"), QStringLiteral("234590815"), QStringLiteral("Titular"),
             QStringLiteral("VAZIA")},
            {6, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815"),
             QStringLiteral("Titular"), QStringLiteral("PT-9")},
            {7, kShip, 1, QStringLiteral("Alheio"), QStringLiteral("1"), QStringLiteral("Alheio"),
             QStringLiteral("XX-7"), QStringLiteral("999")},
        });
        execute(QStringLiteral("UPDATE tb_documentDetails SET docMatriculaNavio = '' WHERE docIdDownload = 5"));
        execute(
            QStringLiteral("UPDATE tb_documentDetails SET docActividadeNavio = 'Pesca', docTipoNavio = 'Arrastão' "
                           "WHERE docIdDownload IN (1, 2)"));
    }

    void thePickerOffersOnlyTheUsersShipsWithARegistration() {
        state::Store store;
        runTask(BrokenBoxImp().getMyShipsBD(store));
        const auto& ships = store.read(cells::listMyShipsBrokenBoxShipLicenseNumberModal);
        QCOMPARE(registrations(ships), (QStringList{QStringLiteral("PT-1"), QStringLiteral("pt-2")}));
        QCOMPARE(store.read(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal), ships);
        QCOMPARE(ships->at(0)->docActividadeNavio + QStringLiteral(" | ") + ships->at(0)->docTipoNavio,
                 QStringLiteral("Pesca | Arrastão"));
        QCOMPARE(ships->at(1)->docActividadeNavio + QStringLiteral(" | ") + ships->at(1)->docTipoNavio,
                 QStringLiteral("N/A | N/A"));
        QVERIFY(ships->at(0)->docNomeNavio.isEmpty() && ships->at(0)->docTipo.isEmpty());
    }

    void withoutAUserTheShipsCannotBeLoaded() {
        state::Store store;
        test::signOut();
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(BrokenBoxImp().getMyShipsBD(store)));
        QVERIFY(store.read(cells::listMyShipsBrokenBoxShipLicenseNumberModal)->empty());
    }

    void theSearchNarrowsTheShownShips_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("confirmOffered");
        QTest::newRow("empty text, all") << QString() << QString() << QStringList{"PT-1", "pt-2"} << false;
        QTest::newRow("any case, anywhere")
            << QStringLiteral("T-") << QStringLiteral("pt-2") << QStringList{"PT-1", "pt-2"} << true;
        QTest::newRow("narrowed to one") << QStringLiteral("2") << QStringLiteral("pt-2") << QStringList{"pt-2"}
                                         << true;
        QTest::newRow("the ticked ship hidden")
            << QStringLiteral("1") << QStringLiteral("pt-2") << QStringList{"PT-1"} << false;
        QTest::newRow("nothing matches") << QStringLiteral("xyz") << QStringLiteral("PT-1") << QStringList{} << false;
    }
    void theSearchNarrowsTheShownShips() {
        QFETCH(QString, query);
        QFETCH(QString, ticked);
        QFETCH(QStringList, shown);
        QFETCH(bool, confirmOffered);
        state::Store store;
        BrokenBoxImp model;
        runTask(model.getMyShipsBD(store));
        if (!ticked.isEmpty()) model.setItemCheckedBrokenBoxShipLicenseNumberModal(store, ticked, 0);
        store.read(cells::searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal)->setText(query);
        model.searchMyShips(store);
        QCOMPARE(registrations(store.read(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal)), shown);
        QCOMPARE(registrations(store.read(cells::listMyShipsBrokenBoxShipLicenseNumberModal)),
                 (QStringList{QStringLiteral("PT-1"), QStringLiteral("pt-2")}));
        QCOMPARE(store.read(cells::buttonBoolBrokenBoxShipLicenseNumberModal), confirmOffered);
    }

    void theBackArrowForgetsTheTickOnlyBeforeAConfirmation() {
        state::Store store;
        BrokenBoxImp model;
        model.setItemCheckedBrokenBoxShipLicenseNumberModal(store, QStringLiteral("PT-1"), 0);
        model.clearItemCheckedBrokenBoxShipLicenseNumberModal(store);
        QVERIFY(store.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty());
        QCOMPARE(store.read(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal), -1);
        model.setItemCheckedBrokenBoxShipLicenseNumberModal(store, QStringLiteral("PT-1"), 0);
        model.setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(store, QStringLiteral("PT-1"));
        model.clearItemCheckedBrokenBoxShipLicenseNumberModal(store);
        QCOMPARE(store.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal), QStringLiteral("PT-1"));
        model.resetBrokenBoxShipLicenseNumberModal(store);
        QVERIFY(store.read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty());
        QVERIFY(store.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty());
        QVERIFY(!store.read(cells::buttonBoolBrokenBoxShipLicenseNumberModal));
    }

    void aCoordinateIsCheckedWithinItsBounds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("passes");
        QTest::newRow("fewer than four decimals") << QStringLiteral("38.5") << kLatitudeLimit << false;
        QTest::newRow("a comma") << QStringLiteral("38,1234") << kLatitudeLimit << false;
        QTest::newRow("four decimals") << QStringLiteral("38.1234") << kLatitudeLimit << true;
        QTest::newRow("negative, five decimals") << QStringLiteral("-8.12345") << kLongitudeLimit << true;
        QTest::newRow("no whole part") << QStringLiteral(".1234") << kLatitudeLimit << true;
        QTest::newRow("the pole") << QStringLiteral("-90.0000") << kLatitudeLimit << true;
        QTest::newRow("beyond the pole") << QStringLiteral("90.0001") << kLatitudeLimit << false;
        QTest::newRow("a longitude as latitude") << QStringLiteral("120.5000") << kLatitudeLimit << false;
        QTest::newRow("the date line") << QStringLiteral("180.000000") << kLongitudeLimit << true;
        QTest::newRow("beyond the date line") << QStringLiteral("-180.0001") << kLongitudeLimit << false;
        QTest::newRow("huge") << QStringLiteral("99999999999999999999.0000") << kLongitudeLimit << false;
        QTest::newRow("empty") << QString() << kLatitudeLimit << false;
    }
    void aCoordinateIsCheckedWithinItsBounds() {
        QFETCH(QString, text);
        QFETCH(double, limit);
        QFETCH(bool, passes);
        QCOMPARE(validCoordinate(text, limit), passes);
    }

    void aDevicePositionIsWrittenWithSixDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fewer decimals") << 38.5 << QStringLiteral("38.500000");
        QTest::newRow("whole") << 38.0 << QStringLiteral("38.000000");
        QTest::newRow("rounded") << -9.1234567 << QStringLiteral("-9.123457");
        QTest::newRow("the date line") << -180.0 << QStringLiteral("-180.000000");
    }
    void aDevicePositionIsWrittenWithSixDecimals() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(coordinateText(value), text);
        QVERIFY(validCoordinate(coordinateText(value), kLongitudeLimit));
    }

    void aNewReportIsStoredAsOneRow() {
        const auto confirmed = report(1);
        confirmed->communicationDate = QStringLiteral("2026-12-15 10:01:00.456");
        runTask(BrokenBoxImp().saveBrokenBoxFormSubmissionToDB(confirmed));
        const Rows rows = storedReports();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("id")).toLongLong(), confirmed->id);
        for (const auto& [column, value] : confirmed->toJson())
            QCOMPARE(rows[0].value(column).toString(), value.toString());
    }

    void aPendingReportIsCompletedInItsOwnRow() {
        const auto pending = report(0);
        BrokenBoxImp model;
        runTask(model.saveBrokenBoxFormSubmissionToDB(pending));
        QVERIFY(pending->id > 0);
        QCOMPARE(storedReports().value(0).value(QStringLiteral("communicationState")).toInt(), 0);
        pending->communicationState = 1;
        pending->communicationDate = QStringLiteral("2026-12-15 11:00:00.000");
        runTask(model.saveBrokenBoxFormSubmissionToDB(pending));
        runTask(model.saveBrokenBoxFormSubmissionToDB(pending));
        const Rows rows = storedReports();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("communicationState")).toInt(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("communicationDate")).toString(),
                 QStringLiteral("2026-12-15 11:00:00.000"));
        QCOMPARE(rows[0].value(QStringLiteral("submissionDate")).toString(), QStringLiteral("2026-12-15 10:00:00.123"));
    }

    void theDateTextHasMilliseconds() {
        const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
        QCOMPARE(communicationDateText(moment), QStringLiteral("2024-03-05 14:07:09.123"));
    }
};

QTEST_GUILESS_MAIN(TestBrokenBoxModel)
#include "tst_broken_box_model.moc"
