#include "UI/root/my_app.h"
#include "UI/root/screen_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/shell_texts.h"
#include "model/general_documents_object.h"
#include "snack_bar.h"
#include "state/all_cells.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"
#include "utils/preferences.h"

#include "toolkit/app_host.h"
#include "toolkit/restartable_root.h"

#include <QPointer>
#include <QtTest>

using namespace tw;

class TestMyApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch")).clear(); }

    void theNineRoutes_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("shell") << "/bottNav"
                               << "BottomNavScreen";
        QTest::newRow("register") << "/register"
                                  << "Register";
        QTest::newRow("login") << "/login"
                               << "Login";
        QTest::newRow("requests") << "/consultaPedidosEmCurso"
                                  << "OngoingOrderInquiry";
        QTest::newRow("others") << "/outrosDocumentos"
                                << "OtherDocuments";
        QTest::newRow("own") << "/documentosDoMaritimo"
                             << "MaritimeDocuments";
        QTest::newRow("crews") << "/documentosDaTripulacao"
                               << "CrewDocuments";
        QTest::newRow("ships") << "/documentosDoNavio"
                               << "ShipDocuments";
        QTest::newRow("to import") << "/sincronizacao_documentosImportar"
                                   << "DocumentsToImport";
    }
    void theNineRoutes() {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        MyApp app;
        QCOMPARE(app.routes().names().size(), 9);
        QVERIFY(app.host()->navigator()->pushNamed(route));
        QCOMPARE(app.host()->navigator()->depth(), 2);
        QCOMPARE(app.host()->navigator()->top()->objectName(), screen);
    }

    void anyOtherNameOpensNothing() {
        MyApp app;
        for (const QString name : {"/settings", "login", "", "/bottnav"})
            QVERIFY(!app.host()->navigator()->pushNamed(name));
        QCOMPARE(app.host()->navigator()->depth(), 1);
        QCOMPARE(app.host()->navigator()->top()->objectName(), QStringLiteral("SplashScreen"));
    }

    void theSavedLanguage_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing saved") << QString() << "pt";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("pt") << "pt"
                            << "pt";
        QTest::newRow("anything else") << "fr"
                                       << "pt";
    }
    void theSavedLanguage() {
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        LanguageState::instance().setLocale(QLocale(expected == "en" ? QLocale::Portuguese : QLocale::English));
        if (!saved.isNull()) preferences::setLocale(saved);
        MyApp app;
        QCOMPARE(AppLocalizations::of().languageCode(), expected);
        QCOMPARE(AppLocalizations::of().text(l10n::shell::logout),
                 expected == "en" ? QStringLiteral("Logout") : QStringLiteral("Terminar sessão"));
        QCOMPARE(AppLocalizations::of().cancel(),
                 expected == "en" ? QStringLiteral("Cancel") : QStringLiteral("Cancelar"));
        QCOMPARE(AppLocalizations::of().type(), expected == "en" ? QStringLiteral("Type") : QStringLiteral("Tipo"));
    }

    void setLocaleActsOnlyBelowAnApp() {
        MyApp app;
        QWidget outside;
        MyApp::setLocale(&outside, QLocale(QLocale::English));
        QCOMPARE(AppLocalizations::of().languageCode(), QStringLiteral("pt"));
        MyApp::setLocale(app.host()->navigator()->top(), QLocale(QLocale::English));
        QCOMPARE(AppLocalizations::of().languageCode(), QStringLiteral("en"));
    }

    void theSystemsLanguageChoosesUntilTheAppDoes_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Portuguese of Brazil") << QStringList{"pt-BR"} << "pt";
        QTest::newRow("Portuguese of Portugal") << QStringList{"pt-PT", "en-US"} << "pt";
        QTest::newRow("French, then English") << QStringList{"fr-FR", "en-GB"} << "en";
        QTest::newRow("neither") << QStringList{"de-DE", "fr-FR"} << "en";
    }
    void theSystemsLanguageChoosesUntilTheAppDoes() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, expected);
        QCOMPARE(AppLocalizations::load(LanguageState::systemChoice(preferred)).languageCode(), expected);
    }

    void anUnsupportedLanguageFailsToLoad() {
        try {
            AppLocalizations::load(QLocale(QLocale::French));
            QFAIL("loaded French texts");
        } catch (const UnsupportedLocale& error) {
            QVERIFY(
                QString::fromUtf8(error.what())
                    .startsWith(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"fr")));
        }
    }

    void aRestartStartsEveryCellAgain() {
        ui::RestartableRoot root([] { return new MyApp; });
        auto* first = qobject_cast<MyApp*>(root.content());
        state::Store& old = first->store();
        old.set(cells::navbarTitle, QStringLiteral("Navios"));
        old.set(cells::appLayer, 2);
        old.set(cells::sendMethod, QStringLiteral("SMS"));
        old.read(cells::listItemsCheckedShipDocumentsDetails)->push_back(std::make_shared<GeneralDocumentsObject>());
        old.set(cells::documentStateFilterModalShipDocumentsDetails, QStringLiteral("Válido"));
        first->host()->navigator()->pushNamed(QStringLiteral("/bottNav"));
        QPointer<MyApp> gone = first;

        QVERIFY(ui::RestartableRoot::restartFrom(first->host()->navigator()->top()));
        auto* second = qobject_cast<MyApp*>(root.content());
        QVERIFY(second != first);
        state::Store& fresh = second->store();
        QVERIFY(&fresh != &old);
        QCOMPARE(fresh.read(cells::navbarTitle), QStringLiteral("Login"));
        QCOMPARE(fresh.read(cells::appLayer), 0);
        QCOMPARE(fresh.read(cells::sendMethod), QStringLiteral("EMAIL"));
        QVERIFY(fresh.read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        QCOMPARE(fresh.read(cells::documentStateFilterModalShipDocumentsDetails), QString());
        QCOMPARE(second->host()->navigator()->depth(), 1);
        QCOMPARE(second->host()->navigator()->top()->objectName(), QStringLiteral("SplashScreen"));
        QTRY_VERIFY(!gone);
    }

    // A journal of pending documents that cannot be read is set aside when the database first
    // opens, and the window says so, once.
    void anUnreadableJournalIsToldOnceInTheWindow() {
        QVERIFY(loadSqliteLibrary());
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(), "not a journal\n"), QString());
        MyApp app;
        test::runTask(DbHelper().db());
        // No document was taken back: none is stored.
        QCOMPARE(test::snackText(*app.host()),
                 AppLocalizations::of().text(l10n::shell::unfinishedImportUnchecked).arg(0));
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        MyApp next;
        QCOMPARE(test::snackText(*next.host()), QString());
    }

    void anAttachedScreenReplacesItsStandIn() {
        screens::attach(QLatin1String(screens::kShipDocuments), [](state::Store&) {
            auto* real = new QWidget;
            real->setObjectName(QStringLiteral("RealShips"));
            return real;
        });
        MyApp app;
        QVERIFY(app.host()->navigator()->pushNamed(QStringLiteral("/documentosDoNavio")));
        QCOMPARE(app.host()->navigator()->top()->objectName(), QStringLiteral("RealShips"));
    }
};

QTEST_MAIN(TestMyApp)
#include "tst_my_app.moc"
