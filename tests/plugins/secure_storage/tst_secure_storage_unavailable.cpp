#include "plugin_test_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "tw_channels.h"

#include <QtTest>

class TestSecureStorageUnavailable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCallFailsAsUnavailable_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        const QVariantMap key{{QStringLiteral("key"), QStringLiteral("token")}};
        QTest::newRow("write") << QStringLiteral("write")
                               << QVariantMap{{QStringLiteral("key"), QStringLiteral("token")},
                                              {QStringLiteral("value"), QStringLiteral("secret")}};
        QTest::newRow("read") << QStringLiteral("read") << key;
        QTest::newRow("containsKey") << QStringLiteral("containsKey") << key;
        QTest::newRow("delete") << QStringLiteral("delete") << key;
        QTest::newRow("readAll") << QStringLiteral("readAll") << QVariantMap{};
        QTest::newRow("deleteAll") << QStringLiteral("deleteAll") << QVariantMap{};
    }
    void everyCallFailsAsUnavailable() {
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        tw::test::PluginEngine engine({TwSecureStoragePluginRegisterWithRegistrar});
        QCOMPARE(tw::test::errorOf(engine.messenger(), tw::channels::kSecureStorage, method, arguments),
                 QStringLiteral("unavailable"));
    }
};

QTEST_MAIN(TestSecureStorageUnavailable)
#include "tst_secure_storage_unavailable.moc"
