#include "engine_project.h"
#include "host_utils.h"
#include "native_window.h"

#include <QtTest>

class TestHostEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void projectPathsSitUnderTheDataFolder() {
        const EngineProject project(u"data");
        QCOMPARE(QString::fromStdU16String(project.assetsPath), QStringLiteral("data\\assets"));
        QCOMPARE(QString::fromStdU16String(project.icuDataPath), QStringLiteral("data\\icudtl.dat"));
        QCOMPARE(QString::fromStdU16String(project.appLibraryPath), QStringLiteral("data\\app.so"));
        QVERIFY(project.arguments.empty());
    }

    void utf8FromUtf16_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("absent") << QString() << true << QByteArray();
        QTest::newRow("empty") << QString() << false << QByteArray();
        QTest::newRow("ascii") << QStringLiteral("abc") << false << QByteArray("abc");
        QTest::newRow("accents") << QStringLiteral("Navegação") << false << QByteArray("Navega\xc3\xa7\xc3\xa3o");
        QTest::newRow("astral") << QString::fromUcs4(U"\U0001F6A2") << false << QByteArray("\xf0\x9f\x9a\xa2");
        QTest::newRow("lone high surrogate")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << false << QByteArray();
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC80)) << false << QByteArray();
    }
    void utf8FromUtf16() {
        QFETCH(QString, input);
        QFETCH(bool, absent);
        QFETCH(QByteArray, expected);
        const std::u16string wide = input.toStdU16String();
        QCOMPARE(QByteArray::fromStdString(::utf8FromUtf16(absent ? nullptr : wide.c_str())), expected);
    }

    void commandLineArguments_data() {
        QTest::addColumn<QList<QByteArray>>("argv");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two in order") << QList<QByteArray>{"tidewatch", "a", "b"} << QStringList{"a", "b"};
        QTest::newRow("none") << QList<QByteArray>{"tidewatch"} << QStringList{};
        QTest::newRow("invalid one kept as empty")
            << QList<QByteArray>{"tidewatch", "ok", "\xff\xfe", "z"} << QStringList{"ok", "", "z"};
        QTest::newRow("utf-8 text") << QList<QByteArray>{"tidewatch", "Jo\xc3\xa3o"} << QStringList{"João"};
    }
    void commandLineArguments() {
        QFETCH(QList<QByteArray>, argv);
        QFETCH(QStringList, expected);
        std::vector<char*> pointers;
        for (QByteArray& argument : argv) pointers.push_back(argument.data());
        int argc = int(pointers.size());
        nw::Session session(argc, pointers.data());
        QStringList actual;
        for (const std::string& argument : ::commandLineArguments()) actual << QString::fromStdString(argument);
        QCOMPARE(actual, expected);
    }
};

QTEST_MAIN(TestHostEntry)
#include "tst_host_entry.moc"
