// A broken blue-box report submitted without a connection (the probe host never resolves): kept
// as pending at once, and completed in the same row by a later PIN confirmation.
#include "ship_communications_fixture.h"

#include "UI/navigationDrawer/shipCommunications/no_internet_submission_screen.h"

using namespace tw;
using namespace tw::communications;
using test::pressButton;

class TestShipCommunicationsOffline : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShipCommunicationsFixture> f_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(loadSqliteLibrary());
        f_ = std::make_unique<test::ShipCommunicationsFixture>();
    }
    void init() { f_->start(); }
    void cleanupTestCase() {
        f_->host.reset();
        f_.reset();
    }

    void anOfflineReportIsPendingAndConfirmedLaterWithoutADuplicate() {
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(f_->fillForm());
        QVERIFY(f_->submit(form));
        auto* noInternet = qobject_cast<NoInternetSubmissionScreen*>(f_->host->navigator()->top());
        QVERIFY(noInternet);
        QCOMPARE(f_->host->navigator()->top()->objectName(), QStringLiteral("NoInternetSubmissionScreen"));
        Rows rows = test::storedBrokenBoxReports();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("communicationState")).toInt(), 0);
        QVERIFY(rows[0].value(QStringLiteral("communicationDate")).toString().isEmpty());
        const QString submitted = rows[0].value(QStringLiteral("submissionDate")).toString();

        // Still offline: "try again" says so and stays.
        QSignalSpy retried(noInternet, &NoInternetSubmissionScreen::retried);
        QVERIFY(pressButton(f_->host.get(), QStringLiteral("TENTAR NOVAMENTE")));
        QVERIFY(retried.wait(10000));
        QCOMPARE(retried.first().first().toBool(), false);
        QCOMPARE(test::snackText(*f_->host), QStringLiteral("Sem ligação à internet"));
        QCOMPARE(f_->host->navigator()->top(), noInternet);

        // Once connected, "try again" opens Confirm PIN with the index the report set.
        for (int confirmation = 1; confirmation <= 2; ++confirmation) {
            f_->host->navigator()->push(new ConfirmPin(*f_->store), ui::Transition::None);
            QVERIFY(f_->confirmPin());
            rows = test::storedBrokenBoxReports();
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].value(QStringLiteral("communicationState")).toInt(), 1);
            QVERIFY(!rows[0].value(QStringLiteral("communicationDate")).toString().isEmpty());
            QCOMPARE(rows[0].value(QStringLiteral("submissionDate")).toString(), submitted);
            QCOMPARE(test::snackText(*f_->host),
                     confirmation == 1 ? QStringLiteral("Comunicação de caixa avariada submetida com sucesso")
                                       : QStringLiteral("Esta comunicação já foi submetida"));
            f_->host->navigator()->pop();
        }
    }

    void backFromThePendingListNeverTakesTheLayerBelowZero() {
        // The capture report, its no-internet page and the stored communications opened from there.
        f_->openHub();
        QVERIFY(pressButton(f_->host.get(), QStringLiteral("REPORTAR CAPTURAS")));
        QTRY_COMPARE(f_->host->navigator()->top()->objectName(), QStringLiteral("ReportCaptures"));
        QCOMPARE(f_->store->read(cells::appLayer), 1);
        f_->host->navigator()->push(new NoInternetSubmissionScreen(*f_->store), ui::Transition::None);
        QVERIFY(pressButton(f_->host.get(), QStringLiteral("COMUNICAÇÕES PENDENTES")));
        QTRY_COMPARE(f_->host->navigator()->top()->objectName(), QStringLiteral("ConsultCommunications"));
        const int depth = f_->host->navigator()->depth();
        for (int back = 1; back <= 3; ++back) {
            QVERIFY(f_->host->handleBack());
            QTRY_COMPARE(f_->host->navigator()->depth(), depth - back);
            QVERIFY2(f_->store->read(cells::appLayer) >= 0, qPrintable(QString::number(back)));
        }
        QCOMPARE(f_->store->read(cells::appLayer), 0);
    }
};

QTEST_MAIN(TestShipCommunicationsOffline)
#include "tst_ship_communications_offline.moc"
