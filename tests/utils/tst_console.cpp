/*
 * Checks that console::printLine escapes control, bidirectional-formatting and line-breaking
 * characters, and that lines printed from several threads never mix. Each data row pairs an input
 * line with the exact text expected on standard output. The test captures standard output around a
 * single printLine call and compares the captured lines. It then decodes the printed form with
 * readBack to prove it maps back to exactly one input. The thread test has eight workers write
 * 16000 distinct lines into one capture and checks both membership and count.
 */
#include "stdout_capture.h"
#include "utils/console.h"

#include <QSet>
#include <QtTest>

#include <optional>
#include <thread>
#include <vector>

namespace {
// The text a printed line stands for, read as a log reader would: every backslash must start a
// whole escape, or the line could be read in more than one way (then nothing is returned).
std::optional<QString> readBack(const QString& printed) {
    // Decoded text is built up character by character; ordinary characters are copied as they are.
    QString text;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        if (printed[i] != u'\\') {
            text += printed[i];
            continue;
        }
        // The character after the backslash picks the escape: x takes two hex digits, u takes
        // four, and any other letter, or a backslash at the very end, gives zero digits and so
        // fails below.
        const QString kind = printed.mid(i + 1, 1);
        const qsizetype digits = kind == u"x" ? 2 : kind == u"u" ? 4 : 0;
        // Near the end of the line mid returns fewer than the requested characters, which the size
        // check below catches as a truncated escape.
        const QString hex = printed.mid(i + 2, digits);
        bool ok = false;
        const uint code = hex.toUInt(&ok, 16);
        if (digits == 0 || hex.size() != digits || !ok) return std::nullopt;
        text += QChar(char16_t(code));
        // Skips the kind letter and its digits; the loop's own increment then steps past the last
        // digit.
        i += 1 + digits;
    }
    return text;
}
}  // namespace

class TestConsole : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an input line and the single line printPline must write for it; readBack of
    // the second column must give the first.
    void controlCharactersAreWrittenEscaped_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("printed");
        // Non-ASCII letters and a dash that are neither controls nor formatting marks pass through
        // unchanged.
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
        // Built with QChar(0) so the NUL sits inside the string between the two letters.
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
        QTest::newRow("left-to-right and right-to-left marks")
            << QStringLiteral("ficheiro \u200Fexe.pdf\u200E") << QStringLiteral("ficheiro \\u200Fexe.pdf\\u200E");
        QTest::newRow("Arabic letter mark") << QStringLiteral("a\u061Cb") << QStringLiteral("a\\u061Cb");
        // Neighbours that reorder or break nothing stay as they are.
        QTest::newRow("their neighbours and a joiner kept")
            << QStringLiteral("a\u2027b\u202Fc\u2070d\u200De") << QStringLiteral("a\u2027b\u202Fc\u2070d\u200De");
        QTest::newRow("the marks' neighbours kept")
            << QStringLiteral("a\u200Db\u2010c\u061Bd") << QStringLiteral("a\u200Db\u2010c\u061Bd");
        // Every backslash printed starts an escape: text that spells one is not taken for it.
        QTest::newRow("a backslash") << QStringLiteral("C:\\Docs\\cédula.pdf")
                                     << QStringLiteral("C:\\u005CDocs\\u005Ccédula.pdf");
        QTest::newRow("a typed escape of a control") << QStringLiteral("ficheiro \\u202Efdp.exe \\x1B[2J")
                                                     << QStringLiteral("ficheiro \\u005Cu202Efdp.exe \\u005Cx1B[2J");
        QTest::newRow("a typed escaped backslash")
            << QStringLiteral("\\u005C\\") << QStringLiteral("\\u005Cu005C\\u005C");
        QTest::newRow("a backslash before a control")
            << QStringLiteral("\\\u202E\\\n") << QStringLiteral("\\u005C\\u202E\\u005C\\x0A");
    }
    void controlCharactersAreWrittenEscaped() {
        QFETCH(QString, line);
        QFETCH(QString, printed);
        QStringList lines;
        {
            // The capture must be destroyed before QCOMPARE runs, so lines() is copied out inside
            // this block.
            tw::test::StdoutCapture console;  // ended before the checks, whose failures go to the standard output
            tw::console::printLine(line);
            lines = console.lines();
        }
        // Exactly one captured line, so no newline or separator from the input split it.
        QCOMPARE(lines, QStringList{printed});
        // The escaping must be reversible: decoding the printed form gives back the input.
        QCOMPARE(readBack(printed), line);
    }

    void linesFromWorkerThreadsNeverMix() {
        // 8 threads times 2000 lines makes 16000 lines expected in total.
        constexpr int kThreads = 8;
        constexpr int kLines = 2000;
        // Every line is unique by thread and index, and the 120-character tail repeats one letter
        // per thread, so text from two threads spliced together would not match any expected line.
        const auto line = [](int thread, int index) {
            return QStringLiteral("worker %1 line %2 ").arg(thread).arg(index) + QString(120, QChar(u'a' + thread));
        };
        QSet<QString> expected;
        for (int thread = 0; thread < kThreads; ++thread)
            for (int index = 0; index < kLines; ++index) expected.insert(line(thread, index));

        tw::test::StdoutCapture console;
        {
            // jthreads join in their destructors at the end of this block, so every write has
            // finished before lines() is read.
            std::vector<std::jthread> workers;
            for (int thread = 0; thread < kThreads; ++thread)
                workers.emplace_back([thread, &line] {
                    for (int index = 0; index < kLines; ++index) tw::console::printLine(line(thread, index));
                });
        }
        const QStringList lines = console.lines();
        // left(200) keeps the failure message short when a mixed line turns up.
        for (const QString& printed : lines) QVERIFY2(expected.contains(printed), qPrintable(printed.left(200)));
        // The count catches lost or duplicated lines, which the membership check alone would let
        // through.
        QCOMPARE(lines.size(), kThreads * kLines);
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
