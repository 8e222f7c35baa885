#include "stdout_capture.h"
#include "utils/console.h"

#include <QSet>
#include <QtTest>

#include <thread>
#include <vector>

class TestConsole : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
