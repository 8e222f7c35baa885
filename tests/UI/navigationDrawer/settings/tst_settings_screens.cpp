#include "UI/navigationDrawer/help/help.h"
#include "UI/navigationDrawer/settings/expired_files_deletion.h"
#include "UI/navigationDrawer/settings/language.h"
#include "UI/navigationDrawer/settings/settings.h"
#include "UI/navigationDrawer/settings/settings_tile.h"
#include "UI/navigationDrawer/settings/updates.h"
#include "UI/root/screen_registry.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "state/settings_cells.h"
#include "task_runner.h"
#include "ui_items/basics/my_button.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"

#include "toolkit/app_host.h"
#include "toolkit/navigator.h"

#include "../../../ui_items/whole_labels.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using namespace tw;

class TestSettingsScreens : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar};
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;
    QPointer<settings::Settings> hub_;

    ui::Navigator* navigator() const { return host_->navigator(); }

    template <typename Screen>
    Screen* openFrom(settings::SettingsTile* tile) {
        QTest::mouseClick(tile, Qt::LeftButton);
        auto* screen = qobject_cast<Screen*>(navigator()->top());
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { platform::attach(engine_.messenger()); }
    void init() {
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        preferences::setLocale(QStringLiteral("pt"));
        preferences::setExpiredFilesTime(1);
        preferences::setInternetAccessType(QStringLiteral("wifi"));
        store_ = std::make_unique<state::Store>();
        // As the side menu leaves them when it opens Settings.
        store_->set(cells::oldNavbarTitle, QStringLiteral("Documentos"));
        store_->set(cells::navbarTitle, QStringLiteral("Configurações"));
        store_->set(cells::appLayer, 1);
        host_ = std::make_unique<ui::AppHost>();
        host_->resize(360, 690);
        host_->show();
        hub_ = qobject_cast<settings::Settings*>(screens::build(QLatin1String(screens::kSettings), *store_));
        QVERIFY(hub_);
        navigator()->push(new QWidget, ui::Transition::None);  // the shell under the side menu
        navigator()->push(hub_, ui::Transition::None);
    }
    void cleanup() { host_.reset(); }

    void tilesOpenTheirScreensAndBackRestoresTitles_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("updates") << 0 << "Updates"
                                 << "Atualizações";
        QTest::newRow("removal") << 1 << "ExpiredFilesDeletion"
                                 << "Remoção";
        QTest::newRow("language") << 2 << "Language"
                                  << "Idioma";
    }
    void tilesOpenTheirScreensAndBackRestoresTitles() {
        QFETCH(int, tile);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        settings::SettingsTile* tiles[] = {hub_->updatesTile(), hub_->removalTile(), hub_->languageTile()};
        QTest::mouseClick(tiles[tile], Qt::LeftButton);
        QCOMPARE(navigator()->top()->objectName(), screen);
        QCOMPARE(store_->read(cells::navbarTitle), title);
        QCOMPARE(store_->read(cells::appLayer), 2);

        QVERIFY(navigator()->maybePop());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Configurações"));
        QCOMPARE(store_->read(cells::appLayer), 1);
        QVERIFY(navigator()->maybePop());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Documentos"));
        QCOMPARE(store_->read(cells::appLayer), 0);
    }

    void leavingAtLayerZeroKeepsLayerZero() {
        store_->set(cells::appLayer, 0);
        QVERIFY(ui::runBackHandler(hub_));
        QCOMPARE(store_->read(cells::appLayer), 0);
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Documentos"));
    }

    void languageScreenSwitchesTextsAndStoresTheChoice() {
        auto* language = openFrom<settings::Language>(hub_->languageTile());
        QVERIFY(language);
        QCOMPARE(language->heading()->text(), QStringLiteral("Definição do idioma da app"));
        QVERIFY(language->portugueseButton()->isChosen());

        QSignalSpy handled(language, &settings::Language::languageHandled);
        QTest::mouseClick(language->englishButton(), Qt::LeftButton);
        QVERIFY(handled.wait(10000));
        QCOMPARE(navigator()->top(), language);
        QCOMPARE(language->heading()->text(), QStringLiteral("Set the language of the app"));
        QVERIFY(language->englishButton()->isChosen());
        QVERIFY(!language->portugueseButton()->isChosen());
        QCOMPARE(language->englishButton()->shownText(), QStringLiteral("ENGLISH"));
        QCOMPARE(hub_->languageTile()->subtitle(), QStringLiteral("English"));
        QCOMPARE(hub_->updatesTile()->title(), QStringLiteral("DOCUMENT UPDATES"));
        QCOMPARE(preferences::getLocale().language(), QLocale::English);
        QCOMPARE(test::runTask(SecureStorage().getValueByKey(QString(SecureStorage::kIsChangingLanguage))),
                 std::optional<QString>(QStringLiteral("true")));

        QTest::mouseClick(language->portugueseButton(), Qt::LeftButton);
        QVERIFY(handled.wait(10000));
        QCOMPARE(language->heading()->text(), QStringLiteral("Definição do idioma da app"));
        QCOMPARE(hub_->languageTile()->subtitle(), QStringLiteral("Português"));
        QCOMPARE(preferences::getLocale().language(), QLocale::Portuguese);
    }

    void sliderAppliesThePeriodOnlyThroughApply() {
        auto* removal = openFrom<settings::ExpiredFilesDeletion>(hub_->removalTile());
        QVERIFY(removal);
        QCOMPARE(removal->slider()->value(), 1);
        removal->slider()->setValue(6);
        QCOMPARE(store_->read(cells::sliderTempValue), 6.0);
        QCOMPARE(store_->read(cells::sliderValue), 1.0);  // not applied yet
        QVERIFY(navigator()->maybePop());
        removal = openFrom<settings::ExpiredFilesDeletion>(hub_->removalTile());
        QCOMPARE(removal->slider()->value(), 1);
        QCOMPARE(preferences::getExpiredFilesTime(), 1);

        removal->slider()->setValue(6);
        QTest::mouseClick(removal->applyButton(), Qt::LeftButton);
        QCOMPARE(preferences::getExpiredFilesTime(), 6);
        QCOMPARE(store_->read(cells::sliderValue), 6.0);
        QCOMPARE(removal->slider()->value(), 6);
        QCOMPARE(hub_->removalTile()->subtitle(), QStringLiteral("6 mês/meses após prescrição"));
        QVERIFY(navigator()->maybePop());
        removal = openFrom<settings::ExpiredFilesDeletion>(hub_->removalTile());
        QCOMPARE(removal->slider()->value(), 6);
    }

    void switchStoresTheConnectionAtOnce() {
        auto* updates = openFrom<settings::Updates>(hub_->updatesTile());
        QVERIFY(updates);
        QVERIFY(updates->wifiSwitch()->isChecked());
        QSignalSpy stored(updates, &settings::Updates::connectionStored);
        updates->wifiSwitch()->click();
        QVERIFY(!stored.isEmpty() || stored.wait(5000));
        QVERIFY(!store_->read(cells::switchWifi));
        QCOMPARE(preferences::getInternetAccessType(), QStringLiteral("mobile"));
        QCOMPARE(updates->switchLabel()->text(), QStringLiteral("Atualizações utilizando dados móveis"));
        QCOMPARE(hub_->updatesTile()->subtitle(), QStringLiteral("Atualizações utilizando dados móveis"));
        stored.clear();
        updates->wifiSwitch()->click();
        QVERIFY(!stored.isEmpty() || stored.wait(5000));
        QCOMPARE(preferences::getInternetAccessType(), QStringLiteral("wifi"));
    }

    // Each tile opens its screen through the accessible "Press" action, named by its title; the
    // screens' labels are whole and their switch is named by its label, in both languages.
    void tilesAndSwitchesActThroughTheirAccessibleActions_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("pt") << QStringLiteral("pt");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void tilesAndSwitchesActThroughTheirAccessibleActions() {
        QFETCH(QString, language);
        LanguageState::instance().setLocale(QLocale(language));
        auto* hub = qobject_cast<settings::Settings*>(screens::build(QLatin1String(screens::kSettings), *store_));
        navigator()->push(hub, ui::Transition::None);
        const QStringList screens{QStringLiteral("Updates"), QStringLiteral("ExpiredFilesDeletion"),
                                  QStringLiteral("Language")};
        settings::SettingsTile* tiles[] = {hub->updatesTile(), hub->removalTile(), hub->languageTile()};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(tiles[i]);
            QCOMPARE(tile->text(QAccessible::Name), tiles[i]->title());
            QVERIFY(tiles[i]->focusPolicy() & Qt::TabFocus);
            tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(navigator()->top()->objectName(), screens[i]);
            QVERIFY(test::buttonLabelsAreWhole(navigator()->top()));
            if (auto* updates = qobject_cast<settings::Updates*>(navigator()->top())) {
                QAccessibleInterface* control = QAccessible::queryAccessibleInterface(updates->wifiSwitch());
                QCOMPARE(control->text(QAccessible::Name), updates->switchLabel()->text());
                QSignalSpy stored(updates, &settings::Updates::connectionStored);
                control->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                QVERIFY(!stored.isEmpty() || stored.wait(5000));
                QCOMPARE(preferences::getInternetAccessType(), QStringLiteral("mobile"));
                QCOMPARE(control->text(QAccessible::Name), updates->switchLabel()->text());
            }
            QVERIFY(navigator()->maybePop());
        }
    }

    void helpOpensOneSectionAtATime() {
        auto* help = qobject_cast<help::Help*>(screens::build(QLatin1String(screens::kHelp), *store_));
        QVERIFY(help);
        navigator()->push(help, ui::Transition::None);
        QVERIFY(help->iconsSection()->isOpen());
        QVERIFY(!help->colorsSection()->isOpen());
        QTest::mouseClick(help->colorsSection()->card(), Qt::LeftButton);
        QVERIFY(help->colorsSection()->isOpen());
        QVERIFY(!help->iconsSection()->isOpen());
        QTest::mouseClick(help->colorsSection()->card(), Qt::LeftButton);
        QVERIFY(!help->colorsSection()->isOpen());
        QVERIFY(!help->iconsSection()->isOpen());
        // Through assistive technology: the card is named by its title and opens on Press.
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(help->iconsSection()->card());
        QVERIFY(card && card->actionInterface());
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Iconografia"));
        QVERIFY(help->iconsSection()->card()->focusPolicy() & Qt::TabFocus);
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(help->iconsSection()->isOpen());
        QVERIFY(navigator()->maybePop());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Documentos"));
        QCOMPARE(store_->read(cells::appLayer), 0);
    }
};

QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
