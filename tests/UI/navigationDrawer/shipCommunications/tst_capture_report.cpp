// The deep-sea capture report: its entry dialog, the save after the PIN, the offline submit and
// the list of stored communications, against the real database file and the keyring.
#include "UI/confirmPin/confirm_pin.h"
#include "UI/navigationDrawer/shipCommunications/capture_entry_dialog.h"
#include "UI/navigationDrawer/shipCommunications/consult_communications.h"
#include "UI/navigationDrawer/shipCommunications/report_captures.h"
#include "accessible_finder.h"
#include "auth_tests_common.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "snack_bar.h"
#include "state/registration_cells.h"
#include "state/ship_communications_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_dropdown_field.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/rows/document_item.h"
#include "utils/db_helper.h"
#include "utils/platform_channels.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/shipCommunications/consult_communications_model.h"
#include "view_model/shipCommunications/report_captures_model.h"

#include "toolkit/navigator.h"
#include "toolkit/popup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace tw;
using communications::CaptureEntryDialog;
using communications::ConsultCommunications;
using communications::ReportCapturesImp;

namespace {

const QString kUser = QStringLiteral("10231");

std::shared_ptr<Database> database() { return test::runTask(DbHelper().db()); }

Rows rowsOf(const QString& sql, const QVariantList& arguments = {}) {
    return test::runTask(database()->rawQuery(sql, arguments));
}

void addCard(state::Store& store, const QString& species, const QString& zone, const QString& onBoard,
             const QString& unload) {
    auto card = std::make_shared<CapturedDeepSeaSpeciesModel>();
    card->deepSeaSpeciesName = species;
    card->captureZone = zone;
    card->onBoardQuantity = onBoard;
    card->unloadQuantity = unload;
    ReportCapturesImp().addDeepSeaSpeciesCard(store, card);
}

void addThreeCards(state::Store& store) {
    addCard(store, QStringLiteral("ALC | Celindra"), QStringLiteral("ICES/CIEM VIII"), QStringLiteral("12.5"),
            QStringLiteral("10"));
    addCard(store, QStringLiteral("ZUC | Cardeal"), QStringLiteral("34.11"), QStringLiteral("3"), QStringLiteral("3"));
    addCard(store, QStringLiteral("GSK | Tubarão da Gronelândia"), QStringLiteral("ICES/CIEM IV"), QStringLiteral("40"),
            QStringLiteral("0.5"));
}

ReportedCaptureModel draft() {
    ReportedCaptureModel report;
    report.shipLicense = QStringLiteral("PTPEN-1234-C");
    report.contactName = QStringLiteral("Rui Almeida");
    report.contactPhoneNumber = QStringLiteral("912345678");
    report.contactEmail = QStringLiteral("rui@example.pt");
    report.departurePort = QStringLiteral("Peniche");
    report.departureDate = QStringLiteral("10-12-2026");
    report.arrivalPort = QStringLiteral("Sesimbra");
    report.arrivalDate = QStringLiteral("16-12-2026");
    report.arrivalTime = QStringLiteral("14:30");
    return report;
}

}  // namespace

class TestCaptureReport : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar};
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;

    // Confirms with the right PIN the report that the form cell holds, as "Avançar" does.
    void confirmWithPin() {
        auto* screen = new ConfirmPin(*store_);
        host_->navigator()->push(screen, ui::Transition::None);
        QTest::keyClicks(screen->pinField()->editor(), QStringLiteral("1234"));
        QSignalSpy handled(screen, &ConfirmPin::proceedHandled);
        QVERIFY(test::pressNamed(screen, QStringLiteral("AVANÇAR")));
        QVERIFY(handled.wait(10000));
    }

    // The stored communications as the list shows them: kind, contact, communicated, date.
    QStringList listedRows() {
        auto* screen = new ConsultCommunications(*store_);
        host_->navigator()->push(screen, ui::Transition::None);
        QSignalSpy loaded(screen, &ConsultCommunications::loaded);
        if (screen->isLoading()) loaded.wait(10000);
        QStringList shown;
        for (QWidget* row : screen->rows()) {
            const auto& f = static_cast<kit::DocumentItem*>(row)->fields();
            shown << QStringList{f.secondText, f.firstText,
                                 f.statusFlag ? QStringLiteral("communicated") : QStringLiteral("pending"), f.dateText}
                         .join(QStringLiteral(" | "));
        }
        if (shown.isEmpty()) shown << screen->message()->text();
        host_->navigator()->pop();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        QVERIFY(loadSqliteLibrary());
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        test::runTask(SecureStorage().deleteAllValues());
        test::storeKey(SecureStorage::kPin, QStringLiteral("1234"));
        test::storeKey(SecureStorage::kIdUserEntity, kUser);
        Batch clear;
        for (const char* table :
             {"tb_DeepSeaCaptureSubmissions", "tb_CapturedDeepSeaSpecies", "tb_BrokenBoxSubmissions"})
            clear.remove(QString::fromLatin1(table));
        test::runTask(database()->commit(clear));
        store_ = std::make_unique<state::Store>();
        host_ = test::shownHost();
    }
    void cleanup() {
        host_.reset();
        store_.reset();
    }

    void quantities_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("decimal") << "12.5" << QString();
        QTest::newRow("whole") << "12" << QString();
        QTest::newRow("leading point") << ".5" << QString();
        QTest::newRow("two points") << "1.2.3"
                                    << "Valor inválido";
        QTest::newRow("lone point") << "."
                                    << "Valor inválido";
        QTest::newRow("letters") << "abc"
                                 << "Valor inválido";
        QTest::newRow("digits and letters") << "12kg"
                                            << "Valor inválido";
        QTest::newRow("decimal comma") << "12,5" << QString();
        QTest::newRow("leading comma") << ",5" << QString();
        QTest::newRow("lone comma") << ","
                                    << "Valor inválido";
        QTest::newRow("comma and point") << "1,2.3"
                                         << "Valor inválido";
        QTest::newRow("two commas") << "1,2,3"
                                    << "Valor inválido";
        QTest::newRow("empty") << ""
                               << "Preencha o campo";
    }
    void quantities() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(communications::kilogramError(text).value_or(QString()), error);
    }

    void aTypedQuantityIsKeptWithAPoint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("decimal comma") << "12,5"
                                       << "12.5";
        QTest::newRow("decimal point") << "12.5"
                                       << "12.5";
        QTest::newRow("whole") << "7"
                               << "7";
    }
    void aTypedQuantityIsKeptWithAPoint() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto* form = new communications::ReportCaptures(*store_);
        host_->navigator()->push(form, ui::Transition::None);
        QVERIFY(test::pressNamed(form, QStringLiteral("ADICIONAR")));
        QTRY_VERIFY(host_->topPopup() && host_->topPopup()->findChild<CaptureEntryDialog*>());
        auto* dialog = host_->topPopup()->findChild<CaptureEntryDialog*>();
        QVERIFY(dialog->speciesField()->pick(0));
        QVERIFY(dialog->zoneField()->pick(1));
        QTest::keyClicks(dialog->onBoardField()->editor(), typed);
        QTest::keyClicks(dialog->unloadField()->editor(), typed);
        QCOMPARE(dialog->onBoardField()->errorText(), QString());
        QVERIFY(test::pressNamed(dialog, QStringLiteral("GUARDAR")));
        QTRY_COMPARE(form->cards().size(), 1);
        const auto card = store_->read(cells::listDeepSeaSpeciesCard)->at(0);
        QCOMPARE(card->onBoardQuantity, kept);
        QCOMPARE(card->unloadQuantity, kept);
    }

    void theDialogAddsAndEditsACard() {
        auto* form = new communications::ReportCaptures(*store_);
        host_->navigator()->push(form, ui::Transition::None);
        QVERIFY(test::pressNamed(form, QStringLiteral("ADICIONAR")));
        QTRY_VERIFY(host_->topPopup() && host_->topPopup()->findChild<CaptureEntryDialog*>());
        auto* dialog = host_->topPopup()->findChild<CaptureEntryDialog*>();
        QVERIFY(test::pressNamed(dialog, QStringLiteral("GUARDAR")));
        QTRY_COMPARE(dialog->speciesField()->errorText(), QStringLiteral("Escolha o nome da espécie"));
        QCOMPARE(dialog->onBoardField()->errorText(), QStringLiteral("Preencha o campo"));
        QVERIFY(dialog->speciesField()->pick(0));
        QVERIFY(!dialog->zoneField()->pick(0));  // a heading
        QVERIFY(dialog->zoneField()->pick(1));
        QTest::keyClicks(dialog->onBoardField()->editor(), QStringLiteral("1-2"));
        QCOMPARE(dialog->onBoardField()->text(), QStringLiteral("12"));
        QTest::keyClicks(dialog->unloadField()->editor(), QStringLiteral("10"));
        QVERIFY(test::pressNamed(dialog, QStringLiteral("GUARDAR")));
        QTRY_COMPARE(form->cards().size(), 1);
        const auto card = store_->read(cells::listDeepSeaSpeciesCard)->at(0);
        QCOMPARE(card->deepSeaSpeciesName, QStringLiteral("ALC | Celindra"));
        QCOMPARE(card->captureZone, QStringLiteral("ICES/CIEM VIII"));
        QCOMPARE(card->onBoardQuantity, QStringLiteral("12"));
        QCOMPARE(card->unloadQuantity, QStringLiteral("10"));
        QVERIFY(store_->read(cells::onBoardQuantityTextController)->text().isEmpty());

        // The same four values again are refused.
        QVERIFY(test::pressNamed(form, QStringLiteral("ADICIONAR")));
        QTRY_VERIFY(host_->topPopup() && host_->topPopup()->findChild<CaptureEntryDialog*>());
        dialog = host_->topPopup()->findChild<CaptureEntryDialog*>();
        QVERIFY(dialog->speciesField()->pick(0));
        QVERIFY(dialog->zoneField()->pick(1));
        QTest::keyClicks(dialog->onBoardField()->editor(), QStringLiteral("12"));
        QTest::keyClicks(dialog->unloadField()->editor(), QStringLiteral("10"));
        QVERIFY(test::pressNamed(dialog, QStringLiteral("GUARDAR")));
        QTRY_COMPARE(dialog->duplicateError(), QStringLiteral("Já existe uma captura com os mesmos valores"));
        QCOMPARE(store_->read(cells::listDeepSeaSpeciesCard)->size(), size_t(1));
        QVERIFY(test::pressNamed(dialog, QStringLiteral("CANCELAR")));
        QTRY_VERIFY(!host_->topPopup() || !host_->topPopup()->findChild<CaptureEntryDialog*>());
        QVERIFY(store_->read(cells::onBoardQuantityTextController)->text().isEmpty());

        // Edit through the card's own "Editar" action.
        auto* cardInterface = test::findShownIn(form, QStringLiteral("ALC | Celindra"));
        QVERIFY(cardInterface && cardInterface->actionInterface());
        QVERIFY(cardInterface->actionInterface()->actionNames().contains(QStringLiteral("Editar")));
        cardInterface->actionInterface()->doAction(QStringLiteral("Editar"));
        QTRY_VERIFY(host_->topPopup() && host_->topPopup()->findChild<CaptureEntryDialog*>());
        dialog = host_->topPopup()->findChild<CaptureEntryDialog*>();
        QCOMPARE(dialog->onBoardField()->text(), QStringLiteral("12"));
        QVERIFY(!dialog->confirmButton()->isEnabled());  // nothing changed yet
        dialog->onBoardField()->editor()->clear();
        QTest::keyClicks(dialog->onBoardField()->editor(), QStringLiteral("15"));
        QVERIFY(dialog->confirmButton()->isEnabled());
        dialog->onBoardField()->editor()->clear();
        QTest::keyClicks(dialog->onBoardField()->editor(), QStringLiteral("12"));
        QVERIFY(!dialog->confirmButton()->isEnabled());  // the old value typed back
        dialog->onBoardField()->editor()->clear();
        QTest::keyClicks(dialog->onBoardField()->editor(), QStringLiteral("15"));
        QVERIFY(test::pressNamed(dialog, QStringLiteral("ATUALIZAR")));
        QTRY_COMPARE(store_->read(cells::listDeepSeaSpeciesCard)->at(0)->onBoardQuantity, QStringLiteral("15"));
        QCOMPARE(store_->read(cells::listDeepSeaSpeciesCard)->size(), size_t(1));
        QTRY_COMPARE(form->cards().size(), 1);
    }

    void aReportWithThreeSpeciesIsStoredAfterThePin() {
        addThreeCards(*store_);
        auto report = std::make_shared<ReportedCaptureModel>(draft());
        report->captureId = QStringLiteral("5f0c8a9e-1b2c-4d3e-8f40-123456789abc");
        report->submissionDate = QStringLiteral("2026-12-15 09:30:00.000");
        report->idUserEntity = kUser;
        ReportCapturesImp().setReportedCaptureGenericObject(*store_, report);
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kCaptureReportIndex);
        QCOMPARE(listedRows(),
                 QStringList{QStringLiteral("Não há registos de comunicações de navios de pesca para mostrar")});

        confirmWithPin();
        QCOMPARE(test::snackText(*host_),
                 QStringLiteral("Comunicação de capturas de espécies de profundidade submetida com sucesso"));
        const Rows reports = rowsOf(QStringLiteral("SELECT * FROM tb_DeepSeaCaptureSubmissions"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value(QStringLiteral("captureId")).toString(), report->captureId);
        QCOMPARE(reports[0].value(QStringLiteral("communicationState")).toLongLong(), 1);
        QVERIFY(!reports[0].value(QStringLiteral("communicationDate")).toString().isEmpty());
        QCOMPARE(reports[0].value(QStringLiteral("idUserEntity")).toString(), kUser);
        const Rows species = rowsOf(
            QStringLiteral("SELECT deepSeaSpeciesName, reportedCaptureId, idUserEntity FROM tb_CapturedDeepSeaSpecies "
                           "ORDER BY id"));
        QCOMPARE(species.size(), 3);
        for (const QVariantMap& row : species) {
            QCOMPARE(row.value(QStringLiteral("reportedCaptureId")).toString(), report->captureId);
            QCOMPARE(row.value(QStringLiteral("idUserEntity")).toString(), kUser);
        }
        QCOMPARE(species[2].value(QStringLiteral("deepSeaSpeciesName")).toString(),
                 QStringLiteral("GSK | Tubarão da Gronelândia"));
        QVERIFY(store_->read(cells::listDeepSeaSpeciesCard)->empty());

        QCOMPARE(listedRows(), QStringList{QStringLiteral(
                                   "Capturas de espécies de profundidade | Rui Almeida | communicated | 15-12-2026")});
    }

    void aFailedStoreKeepsTheReportAndItsCardsForAnotherAttempt() {
        addThreeCards(*store_);
        auto report = std::make_shared<ReportedCaptureModel>(draft());
        report->captureId = QStringLiteral("0b7e6a43-9d0f-4c1e-a2b5-76e1f3c4d5a6");
        report->submissionDate = QStringLiteral("2026-12-15 10:00:00.000");
        report->idUserEntity = kUser;
        ReportCapturesImp().setReportedCaptureGenericObject(*store_, report);
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kCaptureReportIndex);
        test::runTask(database()->execute(QStringLiteral("ALTER TABLE tb_CapturedDeepSeaSpecies RENAME TO tb_away")));
        confirmWithPin();
        test::runTask(database()->execute(QStringLiteral("ALTER TABLE tb_away RENAME TO tb_CapturedDeepSeaSpecies")));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Aconteceu um erro"));
        QCOMPARE(report->communicationState, -1);
        QVERIFY(report->communicationDate.isEmpty());
        QCOMPARE(report->id, 0);
        QCOMPARE(store_->read(cells::listDeepSeaSpeciesCard)->size(), size_t(3));
        QVERIFY(rowsOf(QStringLiteral("SELECT id FROM tb_DeepSeaCaptureSubmissions")).isEmpty());
        // The same page takes the PIN again, and the report is stored once, with its species.
        auto* screen = qobject_cast<ConfirmPin*>(host_->navigator()->top());
        QVERIFY(screen);
        QSignalSpy handled(screen, &ConfirmPin::proceedHandled);
        QVERIFY(test::pressNamed(screen, QStringLiteral("AVANÇAR")));
        QVERIFY(handled.wait(10000));
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM tb_DeepSeaCaptureSubmissions")).size(), 1);
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM tb_CapturedDeepSeaSpecies WHERE reportedCaptureId = ?"),
                        {report->captureId})
                     .size(),
                 3);
        QVERIFY(store_->read(cells::listDeepSeaSpeciesCard)->empty());
    }

    void anOfflineSubmitIsPendingAndItsConfirmationUpdatesTheSameRow() {
        addThreeCards(*store_);
        const auto outcome = test::runTask(ReportCapturesImp().submitReport(*store_, draft()));
        QCOMPARE(outcome, communications::SubmitOutcome::NoInternet);
        QCOMPARE(store_->read(cells::confirmPinScreenIndex), confirm_pin::kCaptureReportIndex);
        const auto report = store_->read(cells::genericDeepSeaSpeciesCaptureFormObject);
        QCOMPARE(report->communicationState, 0);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(
            listedRows(),
            QStringList{QStringLiteral("Capturas de espécies de profundidade | Rui Almeida | pending | ") + today});
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM tb_CapturedDeepSeaSpecies WHERE reportedCaptureId = ?"),
                        {report->captureId})
                     .size(),
                 3);

        // "Tentar novamente" once connected: the PIN confirms the stored row.
        confirmWithPin();
        const Rows reports = rowsOf(QStringLiteral("SELECT * FROM tb_DeepSeaCaptureSubmissions"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value(QStringLiteral("communicationState")).toLongLong(), 1);
        QCOMPARE(reports[0].value(QStringLiteral("submissionDate")).toString(), report->submissionDate);
        QCOMPARE(reports[0].value(QStringLiteral("communicationDate")).toString(), report->communicationDate);
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM tb_CapturedDeepSeaSpecies")).size(), 3);
        QCOMPARE(listedRows(),
                 QStringList{QStringLiteral("Capturas de espécies de profundidade | Rui Almeida | communicated | ") +
                             today});

        // A tapped stored report hands a copy to the PIN's cell, never the list's entry.
        auto* screen = new ConsultCommunications(*store_);
        host_->navigator()->push(screen, ui::Transition::None);
        QTRY_COMPARE(screen->rows().size(), 1);
        QVERIFY(test::pressNamed(screen, QStringLiteral("Capturas de espécies de profundidade")));
        QTRY_VERIFY(store_->read(cells::genericDeepSeaSpeciesCaptureFormObject) != report);
        const auto handed = store_->read(cells::genericDeepSeaSpeciesCaptureFormObject);
        QVERIFY(handed != report);
        QVERIFY(handed.get() != store_->read(cells::tempListConsultCommunications)->at(0).get());
        QCOMPARE(handed->captureId, report->captureId);
    }

    void submitCompletesTheTickedPendingReports() {
        // Two reports sent without a connection; the list's "Submeter" completes the ticked one.
        addThreeCards(*store_);
        QCOMPARE(test::runTask(ReportCapturesImp().submitReport(*store_, draft())),
                 communications::SubmitOutcome::NoInternet);
        addCard(*store_, QStringLiteral("ZUC | Cardeal"), QStringLiteral("34.11"), QStringLiteral("1"),
                QStringLiteral("1"));
        ReportedCaptureModel other = draft();
        other.contactName = QStringLiteral("Ana Sousa");
        QCOMPARE(test::runTask(ReportCapturesImp().submitReport(*store_, other)),
                 communications::SubmitOutcome::NoInternet);

        auto* screen = new ConsultCommunications(*store_);
        host_->navigator()->push(screen, ui::Transition::None);
        QTRY_COMPARE(screen->rows().size(), 2);
        QVERIFY(!screen->submitButton()->isVisible());
        const auto rowOf = [screen](const QString& contact) -> kit::DocumentItem* {
            for (QWidget* row : screen->rows()) {
                auto* item = static_cast<kit::DocumentItem*>(row);
                if (item->fields().firstText == contact) return item;
            }
            return nullptr;
        };
        QVERIFY(rowOf(QStringLiteral("Rui Almeida")));
        QTest::mouseClick(rowOf(QStringLiteral("Rui Almeida")), Qt::LeftButton, {},
                          rowOf(QStringLiteral("Rui Almeida"))->checkBoxRect().center());
        QTRY_VERIFY(screen->submitButton()->isVisible());
        QVERIFY(test::pressNamed(screen, QStringLiteral("SUBMETER")));
        QTRY_VERIFY(qobject_cast<ConfirmPin*>(host_->navigator()->top()));
        auto* pin = qobject_cast<ConfirmPin*>(host_->navigator()->top());
        QCOMPARE(store_->read(cells::confirmPinScreenIndex), confirm_pin::kPendingCommunicationsIndex);
        QTest::keyClicks(pin->pinField()->editor(), QStringLiteral("1234"));
        QSignalSpy handled(pin, &ConfirmPin::proceedHandled);
        QVERIFY(test::pressNamed(pin, QStringLiteral("AVANÇAR")));
        QVERIFY(handled.wait(10000));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Comunicações pendentes submetidas com sucesso"));

        // The same rows, the ticked one completed; nothing added.
        const Rows reports =
            rowsOf(QStringLiteral("SELECT contactName, communicationState, communicationDate "
                                  "FROM tb_DeepSeaCaptureSubmissions ORDER BY contactName"));
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[0].value(QStringLiteral("contactName")).toString(), QStringLiteral("Ana Sousa"));
        QCOMPARE(reports[0].value(QStringLiteral("communicationState")).toLongLong(), 0);
        QCOMPARE(reports[1].value(QStringLiteral("communicationState")).toLongLong(), 1);
        QVERIFY(!reports[1].value(QStringLiteral("communicationDate")).toString().isEmpty());
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM tb_CapturedDeepSeaSpecies")).size(), 4);

        // Back on the list: its rows show it, and nothing is ticked any more.
        host_->navigator()->pop();
        QTRY_COMPARE(host_->navigator()->top(), screen);
        QTRY_VERIFY(rowOf(QStringLiteral("Rui Almeida")) && rowOf(QStringLiteral("Rui Almeida"))->fields().statusFlag);
        QVERIFY(!rowOf(QStringLiteral("Ana Sousa"))->fields().statusFlag);
        QVERIFY(store_->read(cells::listItemsCheckedConsultCommunications)->empty());
        QVERIFY(!screen->submitButton()->isVisible());
    }
};

QTEST_MAIN(TestCaptureReport)
#include "tst_capture_report.moc"
