#include "utils/shared_texts.h"

#include <QtTest>

using tw::SharedTexts;

class TestSharedTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Equal bytes give one stored copy; other bytes another text; every text decodes as UTF-8.
    void equalBytesShareOneCopy_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<bool>("shared");
        QTest::newRow("the same type twice") << QByteArray("Certificado tipo 7") << QByteArray("Certificado tipo 7")
                                             << QStringLiteral("Certificado tipo 7") << true;
        QTest::newRow("accented, twice") << QByteArray("Inválido") << QByteArray("Inválido")
                                         << QStringLiteral("Inválido") << true;
        QTest::newRow("a prefix is another text")
            << QByteArray("VALIDO") << QByteArray("VALID") << QStringLiteral("VALID") << false;
        QTest::newRow("case differs") << QByteArray("pess") << QByteArray("PESS") << QStringLiteral("PESS") << false;
    }
    void equalBytesShareOneCopy() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, secondText);
        QFETCH(bool, shared);
        SharedTexts texts;
        const QString a = texts.take(first);
        const QString b = texts.take(second);
        QCOMPARE(a, QString::fromUtf8(first));
        QCOMPARE(b, secondText);
        QCOMPARE(a.isSharedWith(b), shared);
        // Asked again, the first text is the copy it gave first.
        QVERIFY(texts.take(first).isSharedWith(a));
    }
};

QTEST_GUILESS_MAIN(TestSharedTexts)
#include "tst_shared_texts.moc"
