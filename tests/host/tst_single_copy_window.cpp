// The X11 startup notification's message that ends a launch: the launcher's identity reaches the
// desktop whole, however it is written.
#include "single_copy_window.h"

#include <QtTest>

class TestSingleCopyWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLaunchEndsForTheWholeIdentity_data() {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("a plain identity")
            << QByteArray("menu-4711_TIME123456") << QByteArray("remove: ID=\"menu-4711_TIME123456\"");
        QTest::newRow("with a space") << QByteArray("menu 4711_TIME1") << QByteArray("remove: ID=\"menu 4711_TIME1\"");
        QTest::newRow("with quotes and backslashes")
            << QByteArray("a\"b\\c\\\"_TIME1") << QByteArray("remove: ID=\"a\\\"b\\\\c\\\\\\\"_TIME1\"");
    }
    void theLaunchEndsForTheWholeIdentity() {
        QFETCH(QByteArray, startupId);
        QFETCH(QByteArray, message);
        QCOMPARE(startupRemovalMessage(startupId), message);
    }
};

QTEST_APPLESS_MAIN(TestSingleCopyWindow)

#include "tst_single_copy_window.moc"
