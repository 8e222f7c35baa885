#include "permissions/permissions_plugin.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"

#include <QtTest>

// Runs with TIDEWATCH_DENIED_PERMISSIONS="camera, location".
class TestPermissions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("expected");
        QTest::newRow("check storage") << QStringLiteral("check") << QStringLiteral("storage")
                                       << QStringLiteral("granted");
        QTest::newRow("request storage") << QStringLiteral("request") << QStringLiteral("storage")
                                         << QStringLiteral("granted");
        QTest::newRow("manageExternalStorage")
            << QStringLiteral("request") << QStringLiteral("manageExternalStorage") << QStringLiteral("granted");
        QTest::newRow("check camera") << QStringLiteral("check") << QStringLiteral("camera")
                                      << QStringLiteral("denied");
        QTest::newRow("request location, after a space")
            << QStringLiteral("request") << QStringLiteral("location") << QStringLiteral("denied");
    }
    void answers() {
        QFETCH(QString, method);
        QFETCH(QString, permission);
        QFETCH(QString, expected);
        tw::test::PluginEngine engine({TwPermissionsPluginRegisterWithRegistrar});
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kPermissions, method,
                                   QVariantMap{{QStringLiteral("permission"), permission}})
                     .toString(),
                 expected);
    }

    void theListIsReadAtRegistration() {
        tw::test::PluginEngine engine({TwPermissionsPluginRegisterWithRegistrar});
        qputenv("TIDEWATCH_DENIED_PERMISSIONS", "storage");
        const QString storage =
            tw::test::callNow(engine.messenger(), tw::channels::kPermissions, QStringLiteral("check"),
                              QVariantMap{{QStringLiteral("permission"), QStringLiteral("storage")}})
                .toString();
        qputenv("TIDEWATCH_DENIED_PERMISSIONS", "camera, location");
        QCOMPARE(storage, QStringLiteral("granted"));
    }

    void unknownPermissionsAreRefused() {
        tw::test::PluginEngine engine({TwPermissionsPluginRegisterWithRegistrar});
        QCOMPARE(tw::test::errorOf(engine.messenger(), tw::channels::kPermissions, QStringLiteral("check"),
                                   QVariantMap{{QStringLiteral("permission"), QStringLiteral("microphone")}}),
                 QStringLiteral("bad-argument"));
    }
};

QTEST_MAIN(TestPermissions)
#include "tst_permissions.moc"
