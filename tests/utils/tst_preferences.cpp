#include "utils/preferences.h"

#include <QtTest>

namespace preferences = tw::preferences;

class TestPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshInstallationDefaults() {
        QCOMPARE(preferences::getLocale().language(), QLocale::Portuguese);
        QCOMPARE(preferences::getExpiredFilesTime(), 1);
        QCOMPARE(preferences::getInternetAccessType(), QStringLiteral("wifi"));
        QVERIFY(preferences::isFirstRun());
    }

    void languageCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("en") << "en" << QLocale::English;
        QTest::newRow("pt") << "pt" << QLocale::Portuguese;
        QTest::newRow("other code") << "fr" << QLocale::Portuguese;
    }
    void languageCodes() {
        QFETCH(QString, code);
        QFETCH(QLocale::Language, language);
        QCOMPARE(preferences::setLocale(code).language(), language);
        QCOMPARE(preferences::getLocale().language(), language);
        QCOMPARE(QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch"))
                     .value(QStringLiteral("languageCode"))
                     .toString(),
                 code);
    }

    void accessTypes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reads");
        QTest::newRow("mobile") << "mobile"
                                << "mobile";
        QTest::newRow("wifi") << "wifi"
                              << "wifi";
        QTest::newRow("other text") << "ethernet"
                                    << "wifi";
    }
    void accessTypes() {
        QFETCH(QString, type);
        QFETCH(QString, reads);
        QCOMPARE(preferences::setInternetAccessType(type), reads);
        QCOMPARE(preferences::getInternetAccessType(), reads);
    }

    void expiredFilesPeriodAndFirstRun() {
        QCOMPARE(preferences::setExpiredFilesTime(7), 7);
        QCOMPARE(preferences::getExpiredFilesTime(), 7);
        preferences::setFirstRun(false);
        QVERIFY(!preferences::isFirstRun());
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
