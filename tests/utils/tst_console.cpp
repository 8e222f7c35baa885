#include "stdout_capture.h"
#include "utils/console.h"

#include <QSet>
#include <QtTest>

#include <thread>
#include <vector>

class TestConsole : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlCharactersAreWrittenEscaped_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("printed");
        QTest::newRow("plain text") << QStringLiteral("Documento CIM-PT-2019 – válido")
                                    << QStringLiteral("Documento CIM-PT-2019 – válido");
        QTest::newRow("colour sequence") << QStringLiteral("erro \x1b[31mvermelho\x1b[0m")
                                         << QStringLiteral("erro \\x1B[31mvermelho\\x1B[0m");
        QTest::newRow("window title") << QStringLiteral("\x1b]0;owned\x07x") << QStringLiteral("\\x1B]0;owned\\x07x");
        QTest::newRow("a line of its own")
            << QStringLiteral("a\nThe session ended") << QStringLiteral("a\\x0AThe session ended");
        QTest::newRow("carriage return") << QStringLiteral("shown\rhidden") << QStringLiteral("shown\\x0Dhidden");
        QTest::newRow("tab and delete") << QStringLiteral("a\tb\x7f") << QStringLiteral("a\\x09b\\x7F");
        QTest::newRow("eight-bit introducer") << QStringLiteral("x\u009b2Jy") << QStringLiteral("x\\x9B2Jy");
        QTest::newRow("nul") << QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")
                             << QStringLiteral("a\\x00b");
        // Text shown in another order than it is held ("Trojan Source"), or broken where a reader breaks lines.
        QTest::newRow("right-to-left override")
            << QStringLiteral("ficheiro \u202Efdp.exe") << QStringLiteral("ficheiro \\u202Efdp.exe");
        QTest::newRow("embeddings and pop")
            << QStringLiteral("\u202Aa\u202Bb\u202Cc\u202Dd") << QStringLiteral("\\u202Aa\\u202Bb\\u202Cc\\u202Dd");
        QTest::newRow("isolates") << QStringLiteral("\u2066a\u2067b\u2068c\u2069")
                                  << QStringLiteral("\\u2066a\\u2067b\\u2068c\\u2069");
        QTest::newRow("line separator") << QStringLiteral("a\u2028The session ended")
                                        << QStringLiteral("a\\u2028The session ended");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << QStringLiteral("a\\u2029b");
        // Neighbours that reorder or break nothing stay as they are.
        QTest::newRow("their neighbours and a joiner kept")
            << QStringLiteral("a\u2027b\u202Fc\u2070d\u200De") << QStringLiteral("a\u2027b\u202Fc\u2070d\u200De");
    }
    void controlCharactersAreWrittenEscaped() {
        QFETCH(QString, line);
        QFETCH(QString, printed);
        tw::test::StdoutCapture console;
        tw::console::printLine(line);
        QCOMPARE(console.lines(), QStringList{printed});
    }

    void linesFromWorkerThreadsNeverMix() {
        constexpr int kThreads = 8;
        constexpr int kLines = 2000;
        const auto line = [](int thread, int index) {
            return QStringLiteral("worker %1 line %2 ").arg(thread).arg(index) + QString(120, QChar(u'a' + thread));
        };
        QSet<QString> expected;
        for (int thread = 0; thread < kThreads; ++thread)
            for (int index = 0; index < kLines; ++index) expected.insert(line(thread, index));

        tw::test::StdoutCapture console;
        {
            std::vector<std::jthread> workers;
            for (int thread = 0; thread < kThreads; ++thread)
                workers.emplace_back([thread, &line] {
                    for (int index = 0; index < kLines; ++index) tw::console::printLine(line(thread, index));
                });
        }
        const QStringList lines = console.lines();
        for (const QString& printed : lines) QVERIFY2(expected.contains(printed), qPrintable(printed.left(200)));
        QCOMPARE(lines.size(), kThreads * kLines);
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
