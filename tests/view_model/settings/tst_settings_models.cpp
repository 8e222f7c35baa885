#include "l10n/app_localizations.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "state/settings_cells.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/preferences.h"
#include "view_model/auth/login_model.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/help/help_model.h"
#include "view_model/settings/expired_files_deletion_model.h"
#include "view_model/settings/language_model.h"
#include "view_model/settings/updates_model.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace tw;

class TestSettingsModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sliderValuesRedrawTheSlider() {
        state::Store store;
        const bool flag = store.read(cells::refreshFlagExpiredFilesDeletion);
        settings::ExpiredFilesDeletionMethodImp().setSliderTempValue(store, 6.7);
        QCOMPARE(store.read(cells::sliderTempValue), 6.7);
        QCOMPARE(store.read(cells::sliderValue), 1.0);
        QCOMPARE(store.read(cells::refreshFlagExpiredFilesDeletion), !flag);
        settings::ExpiredFilesDeletionMethodImp().setSliderValue(store, 6.0);
        QCOMPARE(store.read(cells::sliderValue), 6.0);
        QCOMPARE(store.read(cells::refreshFlagExpiredFilesDeletion), flag);
    }

    void wifiSwitchSetsItsCell() {
        state::Store store;
        test::runTask(settings::UpdatesModelImp().setSwitchWifi(store, false));
        QCOMPARE(store.read(cells::switchWifi), false);
        test::runTask(settings::UpdatesModelImp().setSwitchWifi(store, true));
        QCOMPARE(store.read(cells::switchWifi), true);
    }

    void helpSectionsHaveTheirCells() {
        state::Store store;
        QCOMPARE(store.read(cells::boolHelpExpandedTileIcons), true);
        QCOMPARE(store.read(cells::boolHelpExpandedTileColors), false);
        help::HelpModelImp().setBoolHelpExpandedTileColors(store, true);
        help::HelpModelImp().setBoolHelpExpandedTileIcons(store, false);
        QCOMPARE(store.read(cells::boolHelpExpandedTileIcons), false);
        QCOMPARE(store.read(cells::boolHelpExpandedTileColors), true);
    }

    void languageChoiceStoresAndSwitchesTheLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("english") << true;
        QTest::newRow("portuguese") << false;
    }
    void languageChoiceStoresAndSwitchesTheLanguage() {
        QFETCH(bool, english);
        state::Store store;
        QSignalSpy changed(&LanguageState::instance(), &LanguageState::changed);
        LanguageState::instance().setLocale(QLocale(english ? QLocale::Portuguese : QLocale::English));
        changed.clear();
        settings::LanguageImp model;
        test::runTask(english ? model.setToLanguageToEnglish(nullptr, store)
                              : model.setToLanguageToPortuguese(nullptr, store));
        QCOMPARE(store.read(cells::isEnglishLanguage), english);
        QCOMPARE(store.read(cells::isPortugueseLanguage), !english);
        QCOMPARE(preferences::getLocale().language(), english ? QLocale::English : QLocale::Portuguese);
        QCOMPARE(LanguageState::instance().languageCode(), english ? QStringLiteral("en") : QStringLiteral("pt"));
        QCOMPARE(changed.size(), 1);
        // Choosing the language already chosen runs the same steps.
        test::runTask(english ? model.setToLanguageToEnglish(nullptr, store)
                              : model.setToLanguageToPortuguese(nullptr, store));
        QCOMPARE(store.read(cells::isEnglishLanguage), english);
    }

    void theStoredPeriodIsKeptInsideTheSlidersRange_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("months");
        QTest::newRow("nothing stored") << QVariant() << 1.0;
        QTest::newRow("0") << QVariant(0) << 1.0;
        QTest::newRow("-3") << QVariant(-3) << 1.0;
        QTest::newRow("12") << QVariant(12) << 9.0;
        QTest::newRow("garbage") << QVariant(QStringLiteral("seis")) << 1.0;
        QTest::newRow("1") << QVariant(1) << 1.0;
        QTest::newRow("5") << QVariant(5) << 5.0;
        QTest::newRow("9") << QVariant(9) << 9.0;
    }
    void theStoredPeriodIsKeptInsideTheSlidersRange() {
        QFETCH(QVariant, stored);
        QFETCH(double, months);
        // Written as another version, or a hand edit, would have left it.
        QSettings settings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch"));
        if (stored.isValid()) settings.setValue(QString(preferences::kExpiredFilesTimeCode), stored);
        else settings.remove(QString(preferences::kExpiredFilesTimeCode));
        settings.sync();
        state::Store store;
        // The login copies the period into the cell that the synchronisation reads.
        test::runTask(auth::LoginModelImp().updateSettings(store));
        QCOMPARE(store.read(cells::sliderValue), months);
    }

    void confirmPinIndexAndActions() {
        state::Store store;
        confirm_pin::ConfirmPinImp().setIndex(store, confirm_pin::kBrokenBoxReportIndex);
        QCOMPARE(store.read(cells::confirmPinScreenIndex), 1);
        QVERIFY(!confirm_pin::confirmedAction(confirm_pin::kPendingCommunicationsIndex + 1));
        int runs = 0;
        confirm_pin::setConfirmedAction(confirm_pin::kBrokenBoxReportIndex,
                                        [&runs](QWidget*, state::Store&) -> QCoro::Task<bool> {
                                            ++runs;
                                            co_return true;
                                        });
        QVERIFY(test::runTask(confirm_pin::confirmedAction(1)(nullptr, store)));
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestSettingsModels)
#include "tst_settings_models.moc"
