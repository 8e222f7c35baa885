// The built binaries carry the hardening of a Debian package, as readelf reads them: relocations
// read-only after start (GNU_RELRO) and bound at start (BIND_NOW), programs that are
// position-independent (type DYN, flag PIE), the stack protector, and the checked variants of the
// string and memory functions.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString kBin = QStringLiteral(TW_BIN_DIR);

QString readelf(const QStringList& arguments, const QString& file) {
    QProcess process;
    process.start(QStringLiteral("readelf"), QStringList{QStringLiteral("-W")} + arguments + QStringList{file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool isProgram(const QString& file) { return !file.endsWith(QStringLiteral(".so")); }

// The program, the stand-in, the application library and every library in lib/ but the tests'
// own plugin fixture, which ships with nothing and has no function a stack protector guards.
QStringList binaries() {
    QStringList files{kBin + QStringLiteral("/tidewatch"), kBin + QStringLiteral("/tidewatch-standin"),
                      kBin + QStringLiteral("/data/app.so")};
    const QDir libraries(kBin + QStringLiteral("/lib"));
    for (const QString& name : libraries.entryList({QStringLiteral("*.so")}, QDir::Files))
        if (name != QStringLiteral("libtw_plugin_test_app.so")) files << libraries.filePath(name);
    return files;
}

}  // namespace

class TestHardening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty(), "readelf (binutils) is needed");
        QVERIFY(binaries().size() > 12);
    }

    void everyBinaryIsHardened_data() {
        QTest::addColumn<QString>("file");
        for (const QString& file : binaries()) QTest::newRow(qPrintable(QDir(kBin).relativeFilePath(file))) << file;
    }
    void everyBinaryIsHardened() {
        QFETCH(QString, file);
        const QString dynamic = readelf({QStringLiteral("--dynamic")}, file);
        const QString segments = readelf({QStringLiteral("--segments")}, file);
        const QString symbols = readelf({QStringLiteral("--dyn-syms")}, file);
        QVERIFY2(!dynamic.isEmpty() && !segments.isEmpty() && !symbols.isEmpty(), "readelf could not read it");

        QVERIFY(segments.contains(
            QRegularExpression(QStringLiteral(R"(^\s*GNU_RELRO\s)"), QRegularExpression::MultilineOption)));
        QVERIFY(dynamic.contains(QRegularExpression(QStringLiteral(R"(\(FLAGS\)\s+.*\bBIND_NOW\b)"))));
        QVERIFY(dynamic.contains(QRegularExpression(QStringLiteral(R"(\(FLAGS_1\)\s+Flags:.*\bNOW\b)"))));
        QVERIFY(symbols.contains(QRegularExpression(QStringLiteral(R"(\s__stack_chk_fail\b)"))));
        if (isProgram(file)) {
            QVERIFY(readelf({QStringLiteral("--file-header")}, file)
                        .contains(QRegularExpression(QStringLiteral(R"(Type:\s+DYN\b)"))));
            QVERIFY(dynamic.contains(QRegularExpression(QStringLiteral(R"(\(FLAGS_1\)\s+Flags:.*\bPIE\b)"))));
        }
    }

    // Where the compiler knows a buffer's size and not the length written, it calls the checked
    // variant (__memcpy_chk, __snprintf_chk, ...): present only when built with _FORTIFY_SOURCE.
    // The application library leaves its buffers to Qt and makes no such call, so the stand-in,
    // built with the same flags, shows that they take effect.
    void theCheckedFunctionsAreCalled_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("stand-in") << kBin + QStringLiteral("/tidewatch-standin");
    }
    void theCheckedFunctionsAreCalled() {
#if !TW_FORTIFIED
        QSKIP("Built without _FORTIFY_SOURCE, as Debug and sanitizer builds are");
#endif
        QFETCH(QString, file);
        QVERIFY(readelf({QStringLiteral("--dyn-syms")}, file)
                    .contains(QRegularExpression(QStringLiteral(R"(\s__\w+_chk\b)"))));
    }
};

QTEST_GUILESS_MAIN(TestHardening)
#include "tst_hardening.moc"
