#include "task_runner.h"
#include "utils/convert.h"
#include "utils/validators.h"

#include <QtTest>

using tw::MyConvert;
using tw::Validators;

class TestValidators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emailPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("dots and hyphens") << "ana.maria-silva@mail-box.pt" << true;
        QTest::newRow("two-part top level") << "rui@gov.com.pt" << true;
        QTest::newRow("capital top level") << "ana.maria-silva@mail-box.PT" << false;
        QTest::newRow("seven-letter top level") << "rui@example.abcdefg" << false;
        QTest::newRow("no at sign") << "rui.example.pt" << false;
        QTest::newRow("trailing line break") << "rui@gov.com.pt\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailPattern() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::validateEmail(text), valid);
    }

    void phonePattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("91") << "912345678" << true;
        QTest::newRow("92 with blanks") << "922 345 678" << true;
        QTest::newRow("93 prefixed") << "+351933456789" << true;
        QTest::newRow("96 followed by text") << "966456789 ext" << true;
        QTest::newRow("94") << "942345678" << false;
        QTest::newRow("landline") << "212345678" << false;
        QTest::newRow("blank after prefix") << "+351 912345678" << false;
        QTest::newRow("empty") << "" << false;
    }
    void phonePattern() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::validatePhoneNumber(text), valid);
    }

    void nifCheckDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1 to 9") << "123456789" << true;
        QTest::newRow("wrong check digit") << "123456780" << false;
        QTest::newRow("remainder 0 ends in 0") << "100000010" << true;  // s = 11: r 0
        QTest::newRow("remainder 0 ends in 1") << "100000011" << false;
        QTest::newRow("remainder 1 ends in 0") << "110000030" << true;  // s = 17 + 6 = 23: r 1
        QTest::newRow("eight digits") << "12345678" << false;
        QTest::newRow("ten digits") << "1234567890" << false;
        QTest::newRow("no digit") << "abcdefghi" << false;
    }
    void nifCheckDigit() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Validators::validateNIF(text), valid);
    }

    void coordinatesAndKilograms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("coordinate");
        QTest::addColumn<bool>("kilograms");
        QTest::newRow("negative four decimals") << "-8.6109" << true << false;
        QTest::newRow("no digit before the dot") << ".12345" << true << true;
        QTest::newRow("two decimals") << "38.72" << false << true;
        QTest::newRow("trailing line break") << "-8.6109\n" << false << false;
        QTest::newRow("decimal comma") << "38,7212" << false << false;
        QTest::newRow("letters") << "abc" << false << false;
        QTest::newRow("two dots") << "1.2.3" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("whole kilograms") << "12" << false << true;
        QTest::newRow("lone point") << "." << false << false;
    }
    void coordinatesAndKilograms() {
        QFETCH(QString, text);
        QFETCH(bool, coordinate);
        QFETCH(bool, kilograms);
        QCOMPARE(Validators::validateNumberWithFourDecimalHousesOrMore(text), coordinate);
        QCOMPARE(Validators::validateKilogramValue(text), kilograms);
    }

    void methodNamesCompareWithoutCase() {
        QVERIFY(Validators::equalsIgnoreCase(QStringLiteral("gEt"), QStringLiteral("GET")));
        QVERIFY(!Validators::equalsIgnoreCase(QStringLiteral("PUT"), QStringLiteral("POST")));
    }

    void resolvingProbeHostMeansOnline() {
        // TIDEWATCH_PROBE_HOST is "localhost" for this test: it resolves without a network.
        QVERIFY(tw::test::runTask(Validators::checkInternetConnection()));
    }

    void dates() {
        const std::optional<QDateTime> date = QDateTime(QDate(2026, 3, 7), QTime(9, 5));
        QCOMPARE(MyConvert::formatDateDash(date), QStringLiteral("07-03-2026"));
        QCOMPARE(MyConvert::formatDateSlash(date), QStringLiteral("07/03/2026"));
        QCOMPARE(MyConvert::formatTime(date), QStringLiteral("09:05"));
        QCOMPARE(MyConvert::formatDateDash(std::nullopt), QStringLiteral("N/A"));
        QCOMPARE(MyConvert::formatDateSlash(std::nullopt), QStringLiteral("N/A"));
        QCOMPARE(MyConvert::formatTime(std::nullopt), QStringLiteral("N/A"));
    }

    void parseDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("date only") << "2026-03-07" << QDateTime(QDate(2026, 3, 7), QTime(0, 0));
        QTest::newRow("blank separator") << "2026-03-07 10:20:30" << QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30));
        QTest::newRow("fraction and zone")
            << "2026-03-07T10:20:30.250Z" << QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30, 250), Qt::UTC);
        QTest::newRow("not a date") << "07/03/2026" << QDateTime();
    }
    void parseDate() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = MyConvert::parseDate(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed) {
            QCOMPARE(*parsed, expected);
            QCOMPARE(parsed->timeSpec() == Qt::LocalTime, expected.timeSpec() == Qt::LocalTime);
        }
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("titleCase");
        QTest::newRow("three words") << "MARIA DA SILVA"
                                     << "Maria Silva"
                                     << "Maria Da Silva";
        QTest::newRow("one word unchanged") << "joANA"
                                            << "joANA"
                                            << "Joana";
        QTest::newRow("double blank") << "rui  costa"
                                      << "Rui Costa"
                                      << "Rui  Costa";
        QTest::newRow("leading blank") << " ana"
                                       << ""
                                       << " Ana";
        QTest::newRow("accented") << "ÂNGELO ÉVORA"
                                  << "Ângelo Évora"
                                  << "Ângelo Évora";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, userName);
        QFETCH(QString, titleCase);
        QCOMPARE(MyConvert::formatUserName(name), userName);
        QCOMPARE(MyConvert::formatName(name), titleCase);
    }

    void nifGroups_data() {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("nine digits") << "123456789"
                                     << "123 456 789";
        QTest::newRow("four characters") << "1234"
                                         << "123 4";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nifGroups() {
        QFETCH(QString, nif);
        QFETCH(QString, grouped);
        QCOMPARE(MyConvert::formatNif(nif), grouped);
    }
};

QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
