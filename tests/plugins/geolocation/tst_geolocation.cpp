#include "geolocation/geolocation_plugin.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"

#include <QtTest>

// The test machine may or may not have a position service; either way an answer must come,
// and in time.
class TestGeolocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersWhetherLocationIsEnabled() {
        tw::test::PluginEngine engine({TwGeolocationPluginRegisterWithRegistrar});
        const QVariant enabled = tw::test::callNow(engine.messenger(), tw::channels::kGeolocation,
                                                   QStringLiteral("isLocationServiceEnabled"));
        QCOMPARE(enabled.typeId(), QMetaType::Bool);
    }

    void aPositionOrAClearErrorComesInTime() {
        tw::test::PluginEngine engine({TwGeolocationPluginRegisterWithRegistrar});
        try {
            const QVariantMap position =
                tw::test::callNow(engine.messenger(), tw::channels::kGeolocation, QStringLiteral("getCurrentPosition"),
                                  QVariantMap{{QStringLiteral("timeoutMs"), 500}}, 10000)
                    .toMap();
            QVERIFY(position.contains(QStringLiteral("latitude")));
            QVERIFY(position.contains(QStringLiteral("longitude")));
            QVERIFY(position.contains(QStringLiteral("accuracy")));
            QVERIFY(position.contains(QStringLiteral("timestampMs")));
        } catch (const tw::PlatformException& error) {
            QVERIFY2(error.code() == QLatin1String("unavailable") || error.code() == QLatin1String("timeout"),
                     qPrintable(error.code()));
        }
    }
};

QTEST_MAIN(TestGeolocation)
#include "tst_geolocation.moc"
