#include "plugin_test_engine.h"
#include "share/share_plugin.h"
#include "tw_channels.h"
#include "url_recorder.h"

#include <QTemporaryDir>
#include <QtTest>

class TestShare : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString makeFile(const QString& name) {
        QFile file(folder_.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write("%PDF-1.4");
        return file.fileName();
    }

private Q_SLOTS:
    void opensEachExistingFileWithTheDesktop() {
        tw::test::UrlRecorder desktop({QStringLiteral("file")});
        tw::test::PluginEngine engine({TwSharePluginRegisterWithRegistrar});
        const QStringList paths{makeFile(QStringLiteral("a.pdf")), makeFile(QStringLiteral("cédula marítima.pdf"))};
        const QVariantMap arguments{{QStringLiteral("paths"), paths},
                                    {QStringLiteral("text"), QStringLiteral("Documentos")}};
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kShare, QStringLiteral("shareFiles"), arguments)
                     .toString(),
                 QStringLiteral("success"));
        QCOMPARE(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(paths[0]), QUrl::fromLocalFile(paths[1])}));
    }

    void nothingOpensUnlessEveryPathIsAFile_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one missing") << QStringList{makeFile(QStringLiteral("b.pdf")),
                                                    folder_.filePath(QStringLiteral("gone.pdf"))};
        QTest::newRow("a folder") << QStringList{folder_.path()};
        QTest::newRow("empty path") << QStringList{QString()};
    }
    void nothingOpensUnlessEveryPathIsAFile() {
        QFETCH(QStringList, paths);
        tw::test::UrlRecorder desktop({QStringLiteral("file")});
        tw::test::PluginEngine engine({TwSharePluginRegisterWithRegistrar});
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kShare, QStringLiteral("shareFiles"),
                                   QVariantMap{{QStringLiteral("paths"), paths}})
                     .toString(),
                 QStringLiteral("unavailable"));
        QVERIFY(desktop.opened.isEmpty());
    }
};

QTEST_MAIN(TestShare)
#include "tst_share.moc"
