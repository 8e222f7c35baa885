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
