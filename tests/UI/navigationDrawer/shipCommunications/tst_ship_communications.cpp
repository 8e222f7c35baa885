// The communications hub, the broken blue-box report and the ship picker used through the
// accessibility interface, with a connection (the probe host resolves), against the real keyring
// and database file.
#include "ship_communications_fixture.h"

#include "UI/auth/auth_widgets.h"
#include "model/broken_box_submission_model.h"

#include "UI/navigationDrawer/shipCommunications/no_internet_submission_screen.h"
#include "UI/navigationDrawer/shipCommunications/report_parts.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/icons.h"
#include "view_model/confirmPin/confirm_pin_model.h"

#include <QRadioButton>

using namespace tw;
using namespace tw::communications;
using test::findShownIn;
using test::pressButton;

namespace {
QStringList shownShips(ShipPickerSheet* sheet) {
    QStringList names;
    for (auto* row : sheet->rows()->findChildren<QRadioButton*>())
        if (row->isVisibleTo(sheet)) names << row->accessibleName();
    return names;
}
}  // namespace

class TestShipCommunications : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShipCommunicationsFixture> f_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(loadSqliteLibrary());
        f_ = std::make_unique<test::ShipCommunicationsFixture>();
    }
    void init() { f_->start(); }
    void cleanup() {
        f_->host.reset();
        f_->store.reset();
    }
    void cleanupTestCase() { f_.reset(); }

    void theHubsCardsOpenTheirScreens_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen");
        QTest::newRow("broken box") << "REPORTAR AVARIA"
                                    << "Caixa avariada"
                                    << "BrokenBox";
        QTest::newRow("captures") << "REPORTAR CAPTURAS"
                                  << "Capturas"
                                  << "ReportCaptures";
        QTest::newRow("stored") << "CONSULTAR"
                                << "Consultar"
                                << "ConsultCommunications";
    }
    void theHubsCardsOpenTheirScreens() {
        QFETCH(QString, card);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        QCOMPARE(f_->openHub()->objectName(), QStringLiteral("ShipCommunications"));
        QVERIFY(pressButton(f_->host.get(), card));
        QTRY_COMPARE(f_->host->navigator()->top()->objectName(), screen);
        QCOMPARE(f_->store->read(cells::navbarTitle), title);
        QCOMPARE(f_->store->read(cells::appLayer), 1);
    }

    void leavingTheFormResetsItsShipAndContactMode() {
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(f_->pickShip(QStringLiteral("PTPEN-777-C")));
        form->contact()->modeSwitch()->click();
        QVERIFY(f_->store->read(cells::switchPersonalOtherBrokenBox));
        QVERIFY(f_->host->handleBack());
        QTRY_COMPARE(f_->host->navigator()->top()->objectName(), QStringLiteral("ShipCommunications"));
        QCOMPARE(f_->store->read(cells::navbarTitle), QStringLiteral("Comunicação navios"));
        QCOMPARE(f_->store->read(cells::appLayer), 0);
        QVERIFY(f_->store->read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty());
        QVERIFY(!f_->store->read(cells::switchPersonalOtherBrokenBox));
    }

    void theUserThemselfIsTheDefaultContact() {
        auto* form = f_->openForm();
        QVERIFY(form);
        ContactSection* contact = form->contact();
        QTRY_COMPARE(contact->nameField()->text(), QStringLiteral("Ana Lopes"));
        QCOMPARE(contact->phoneField()->text(), QStringLiteral("912345678"));
        QCOMPARE(contact->emailField()->text(), QStringLiteral("ana@example.pt"));
        QVERIFY(!test::typeKeys(form, QStringLiteral("Nome"), QStringLiteral("Rui")));
        // Another person: the fields are editable and keep what was typed across the switch.
        QVERIFY(test::act(form, QStringLiteral("O próprio"), QAccessible::CheckBox,
                          QAccessibleActionInterface::toggleAction()));
        QTRY_VERIFY(contact->nameField()->editor()->isEnabled());
        QVERIFY(contact->nameField()->text().isEmpty());
        QVERIFY(test::typeKeys(form, QStringLiteral("Nome"), QStringLiteral("Rui Costa")));
        contact->modeSwitch()->click();
        QCOMPARE(contact->nameField()->text(), QStringLiteral("Ana Lopes"));
        contact->modeSwitch()->click();
        QCOMPARE(contact->nameField()->text(), QStringLiteral("Rui Costa"));
    }

    void aBlueBoxReportIsStoredAfterThePin() {
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(f_->fillForm());
        QVERIFY(f_->submit(form));
        QVERIFY(test::storedBrokenBoxReports().isEmpty());
        QTRY_VERIFY(qobject_cast<ConfirmPin*>(f_->host->navigator()->top()));
        QCOMPARE(f_->store->read(cells::confirmPinScreenIndex), confirm_pin::kBrokenBoxReportIndex);
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        QVERIFY(f_->confirmPin());
        QCOMPARE(test::snackText(*f_->host), QStringLiteral("Comunicação de caixa avariada submetida com sucesso"));
        const Rows rows = test::storedBrokenBoxReports();
        QCOMPARE(rows.size(), 1);
        const QVariantMap& row = rows[0];
        QCOMPARE(row.value(QStringLiteral("communicationState")).toInt(), 1);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        const QDateTime confirmed =
            QDateTime::fromString(row.value(QStringLiteral("communicationDate")).toString(), format);
        const QDateTime submitted =
            QDateTime::fromString(row.value(QStringLiteral("submissionDate")).toString(), format);
        QVERIFY(confirmed.isValid() && submitted.isValid());
        QVERIFY(submitted <= before && before <= confirmed && confirmed <= QDateTime::currentDateTime());
        const QVariantMap expected{{QStringLiteral("shipLicense"), QStringLiteral("PTLSB-12345-L")},
                                   {QStringLiteral("latitude"), QStringLiteral("38.7071")},
                                   {QStringLiteral("longitude"), QStringLiteral("-9.1355")},
                                   {QStringLiteral("contactName"), QStringLiteral("Ana Lopes")},
                                   {QStringLiteral("contactPhoneNumber"), QStringLiteral("912345678")},
                                   {QStringLiteral("contactEmail"), QStringLiteral("ana@example.pt")},
                                   {QStringLiteral("replacementPort"), QStringLiteral("Peniche")},
                                   {QStringLiteral("idUserEntity"), QStringLiteral("10231")}};
        for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(row.value(it.key()), it.value());
    }

    void aFailedStoreKeepsTheReportForAnotherAttempt() {
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(f_->fillForm());
        QVERIFY(f_->submit(form));
        QTRY_VERIFY(qobject_cast<ConfirmPin*>(f_->host->navigator()->top()));
        const auto execute = [](const char* sql) {
            test::runTask(test::seedDatabase()->execute(QString::fromLatin1(sql)));
        };
        execute("ALTER TABLE tb_BrokenBoxSubmissions RENAME TO tb_away");
        QVERIFY(f_->confirmPin());
        execute("ALTER TABLE tb_away RENAME TO tb_BrokenBoxSubmissions");
        QCOMPARE(test::snackText(*f_->host), QStringLiteral("Aconteceu um erro"));
        const auto report = f_->store->read(cells::genericBrokenBoxFormObject);
        QCOMPARE(report->communicationState, -1);
        QVERIFY(report->communicationDate.isEmpty());
        QVERIFY(test::storedBrokenBoxReports().isEmpty());
        // The same page takes the PIN again, and the report is stored once.
        QVERIFY(f_->confirmPin());
        const Rows rows = test::storedBrokenBoxReports();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("communicationState")).toInt(), 1);
    }

    void anInvalidFormOpensNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("latitude of one decimal") << "Latitude"
                                                 << "38.5";
        QTest::newRow("latitude with a comma") << "Latitude"
                                               << "38,1234";
        QTest::newRow("latitude beyond the pole") << "Latitude"
                                                  << "91.0000";
        QTest::newRow("longitude beyond the date line") << "Longitude"
                                                        << "-180.5000";
        QTest::newRow("port of two characters") << "Porto de substituição"
                                                << "Pe";
    }
    void anInvalidFormOpensNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(f_->fillForm());
        QVERIFY(test::typeKeys(form, field, text));
        QVERIFY(f_->submit(form));
        QCOMPARE(f_->host->navigator()->top(), form);
        auto* edit = qobject_cast<QLineEdit*>(test::findShownIn(form, field, QAccessible::EditableText)->object());
        auto* box = edit->parentWidget();
        QVERIFY(qobject_cast<kit::FieldBox*>(box) && static_cast<kit::FieldBox*>(box)->showsError());
        QVERIFY(test::storedBrokenBoxReports().isEmpty());
    }

    void withoutAShipNothingIsSubmitted() {
        auto* form = f_->openForm();
        QVERIFY(form);
        QVERIFY(test::typeKeys(form, QStringLiteral("Latitude"), QStringLiteral("38.7071")));
        QVERIFY(test::typeKeys(form, QStringLiteral("Longitude"), QStringLiteral("-9.1355")));
        QVERIFY(test::typeKeys(form, QStringLiteral("Porto de substituição"), QStringLiteral("Peniche")));
        QVERIFY(f_->submit(form));
        QCOMPARE(f_->host->navigator()->top(), form);
        QVERIFY(form->shipField()->field()->box()->showsError());
    }

    void thePickerOffersShipsWithARegistrationAndItsSearchNarrows() {
        QVERIFY(f_->openForm());
        auto* sheet = f_->openPicker();
        QVERIFY(sheet);
        QCOMPARE(shownShips(sheet), (QStringList{QStringLiteral("PTLSB-12345-L"), QStringLiteral("PTPEN-777-C")}));
        QVERIFY(!findShownIn(sheet, QStringLiteral("CONFIRMAR")));
        QVERIFY(test::act(sheet, QStringLiteral("PTPEN-777-C"), QAccessible::CheckBox,
                          QAccessibleActionInterface::toggleAction()));
        QTRY_VERIFY(findShownIn(sheet, QStringLiteral("CONFIRMAR")));
        QVERIFY(test::typeKeys(sheet, QStringLiteral("Conjunto de identificação"), QStringLiteral("lsb")));
        QVERIFY(pressButton(sheet, QStringLiteral("Pesquisar")));
        QTRY_COMPARE(shownShips(sheet), QStringList{QStringLiteral("PTLSB-12345-L")});
        // The ticked ship is no longer shown: it cannot be confirmed.
        QVERIFY(!findShownIn(sheet, QStringLiteral("CONFIRMAR")));
        QVERIFY(test::typeKeys(sheet, QStringLiteral("Conjunto de identificação"), QStringLiteral("zzz")));
        QVERIFY(pressButton(sheet, QStringLiteral("Pesquisar")));
        QTRY_VERIFY(
            findShownIn(sheet, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
        QVERIFY(test::act(sheet, QStringLiteral("OUTROS"), QAccessible::PageTab,
                          QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(findShownIn(sheet, QStringLiteral("Critérios mínimos de pesquisa:")));
        QVERIFY(!findShownIn(sheet, QStringLiteral("CONFIRMAR")));
    }

    // The back action (Escape, the window's back) closes the picker over the form and keeps its
    // tick; its own back arrow clears the tick as it closes.
    void thePickerClosesOnTheBackAction_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("keepsTheTick");
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("back action") << "back" << true;
        QTest::newRow("back arrow") << "arrow" << false;
    }
    void thePickerClosesOnTheBackAction() {
        QFETCH(QString, how);
        QFETCH(bool, keepsTheTick);
        auto* form = f_->openForm();
        QVERIFY(form);
        auto* sheet = f_->openPicker();
        QVERIFY(sheet);
        QPointer<ui::Popup> popup = f_->host->topPopup();
        QVERIFY(test::act(sheet, QStringLiteral("PTPEN-777-C"), QAccessible::CheckBox,
                          QAccessibleActionInterface::toggleAction()));
        QTRY_COMPARE(f_->store->read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal),
                     QStringLiteral("PTPEN-777-C"));
        if (how == QLatin1String("Escape")) QTest::keyClick(sheet, Qt::Key_Escape);
        else if (how == QLatin1String("back")) QVERIFY(f_->host->handleBack());
        else QVERIFY(pressButton(sheet, kit::iconName(kit::Icon::ArrowBack)));
        QTRY_VERIFY(!popup);
        QCOMPARE(f_->host->popupCount(), 0);
        QCOMPARE(f_->host->navigator()->top(), form);
        QCOMPARE(f_->store->read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal),
                 keepsTheTick ? QStringLiteral("PTPEN-777-C") : QString());
        QVERIFY(f_->store->read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty());
    }

    void aUserWithoutShipsHasNoneToChoose() {
        test::clearDocuments();
        QVERIFY(f_->openForm());
        auto* sheet = f_->openPicker();
        QVERIFY(sheet);
        QVERIFY(findShownIn(sheet, QStringLiteral("Não há navios para mostrar")));
        QVERIFY(!findShownIn(sheet, QStringLiteral("Conjunto de identificação")));
        QVERIFY(!findShownIn(sheet, QStringLiteral("CONFIRMAR")));
    }

    void aDevicePositionFillsSixDecimals() {
        auto* form = f_->openForm();
        QVERIFY(form);
        form->showPosition(38.5, -9.1234567);
        QCOMPARE(form->latitudeField()->text(), QStringLiteral("38.500000"));
        QCOMPARE(form->longitudeField()->text(), QStringLiteral("-9.123457"));
        QVERIFY(!form->latitudeField()->box()->showsError() && !form->longitudeField()->box()->showsError());
    }

    void tryAgainWithAConnectionOpensConfirmPinForTheSameReport() {
        confirm_pin::ConfirmPinImp().setIndex(*f_->store, confirm_pin::kBrokenBoxReportIndex);
        auto* screen = new NoInternetSubmissionScreen(*f_->store);
        f_->host->navigator()->push(screen, ui::Transition::None);
        for (int press = 1; press <= 2; ++press) {
            QSignalSpy retried(screen, &NoInternetSubmissionScreen::retried);
            QVERIFY(pressButton(f_->host.get(), QStringLiteral("TENTAR NOVAMENTE")));
            QVERIFY(retried.wait(10000));
            QVERIFY(qobject_cast<ConfirmPin*>(f_->host->navigator()->top()));
            QCOMPARE(f_->store->read(cells::confirmPinScreenIndex), confirm_pin::kBrokenBoxReportIndex);
            f_->host->navigator()->pop();
            QTRY_COMPARE(f_->host->navigator()->top(), screen);
        }
        QVERIFY(pressButton(f_->host.get(), QStringLiteral("COMUNICAÇÕES PENDENTES")));
        QTRY_COMPARE(f_->host->navigator()->top()->objectName(), QStringLiteral("ConsultCommunications"));
    }
};

QTEST_MAIN(TestShipCommunications)
#include "tst_ship_communications.moc"
