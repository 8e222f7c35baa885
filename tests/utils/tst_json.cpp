#include "model/caller_info_object.h"
#include "utils/app_error.h"
#include "utils/json_reader.h"
#include "utils/json_text.h"

#include <QtTest>

namespace json = tw::json;

class TestJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void callerRecordKeepsItsKeyOrder() {
        const tw::CallerInfoObject caller{"42", "DEMO", "en", "apptidewatch", "7", "uuid-1"};
        QCOMPARE(json::write(caller.toJson()),
                 QByteArray(R"({"idUserEntity":"42","userName":"DEMO","language":"en","systemId":"apptidewatch",)"
                            R"("timestampMillis":"7","systemUUID":"uuid-1"})"));
    }

    void quotesCannotChangeTheStructure() {
        const json::Object object{{QStringLiteral("name"), QStringLiteral("a\",\"b\":\"c\\\n")}};
        const QByteArray text = json::write(object);
        QCOMPARE(text, QByteArray("{\"name\":\"a\\\",\\\"b\\\":\\\"c\\\\\\n\"}"));
        const QJsonObject parsed = json::parseObject(text);
        QCOMPARE(parsed.size(), 1);
        QCOMPARE(parsed.value(QStringLiteral("name")).toString(), QStringLiteral("a\",\"b\":\"c\\\n"));
    }

    void values_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("null") << QVariant() << QByteArray("null");
        QTest::newRow("true") << QVariant(true) << QByteArray("true");
        QTest::newRow("integer") << QVariant(qint64(231656)) << QByteArray("231656");
        QTest::newRow("accented text") << QVariant(QStringLiteral("Conceição"))
                                       << QByteArray("\"Concei\xc3\xa7\xc3\xa3o\"");
        QTest::newRow("empty list") << QVariant(QStringList()) << QByteArray("[]");
        QTest::newRow("texts") << QVariant(QStringList{"A-1", "B\"2"}) << QByteArray("[\"A-1\",\"B\\\"2\"]");
        QTest::newRow("nested objects") << QVariant(
                                               QVariantList{QVariant::fromValue(json::Object{{"b", 1}, {"a", false}})})
                                        << QByteArray(R"([{"b":1,"a":false}])");
    }
    void values() {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, text);
        QCOMPARE(json::write(value), text);
    }

    void badBodies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("cut off") << QByteArray("{\"resultData\":");
        QTest::newRow("array") << QByteArray("[1]");
        QTest::newRow("empty") << QByteArray();
    }
    void badBodies() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, json::parseObject(body));
    }

    void integersAsWritten_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("integer");
        QTest::newRow("5") << QByteArray("5") << true;
        QTest::newRow("-7") << QByteArray("-7") << true;
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("beyond doubles") << QByteArray("9007199254740993") << true;
        QTest::newRow("5.0") << QByteArray("5.0") << false;
        QTest::newRow("-0.0") << QByteArray("-0.0") << false;
        QTest::newRow("1e2") << QByteArray("1e2") << false;
        QTest::newRow("1E+2") << QByteArray("1E+2") << false;
        QTest::newRow("1.0e0") << QByteArray("1.0e0") << false;
        QTest::newRow("5.5") << QByteArray("5.5") << false;
    }
    void integersAsWritten() {
        QFETCH(QByteArray, number);
        QFETCH(bool, integer);
        // The text around the number keeps its own digits, dots and escapes.
        const QByteArray body = "{\"t\":\"x \\\" 5.0 1e2\",\"n\":" + number + ",\"a\":[" + number + "]}";
        const json::Reader reader(json::parseObject(body));
        QCOMPARE(reader.text(u"t"), QStringLiteral("x \" 5.0 1e2"));
        QCOMPARE(reader.flag(u"n"), 1);
        if (integer) QCOMPARE(reader.integer(u"n"), number.toLongLong());
        else QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.integer(u"n"));
        QCOMPARE(reader.array(u"a")->size(), 1);
    }

    void readerRules() {
        const json::Reader reader(
            json::parseObject(R"({"t":"x","n":null,"i":5,"d":1.5,"one":1.0,"f":false,"s":"1","o":{},"a":[]})"));
        QCOMPARE(reader.text(u"t"), QStringLiteral("x"));
        QCOMPARE(reader.text(u"n", QStringLiteral("-1")), QStringLiteral("-1"));
        QCOMPARE(reader.text(u"absent", QStringLiteral("-1")), QStringLiteral("-1"));
        QCOMPARE(reader.integer(u"i"), 5);
        QCOMPARE(reader.flag(u"f"), 0);
        QCOMPARE(reader.flag(u"s"), 1);
        QCOMPARE(reader.flag(u"n"), 0);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.text(u"i"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.integer(u"d"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.integer(u"s"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.boolean(u"s"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.array(u"o"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.object(u"a"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.requiredObject(u"n"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, reader.requiredText(u"absent"));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
