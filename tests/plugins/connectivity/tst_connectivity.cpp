#include "connection_type.h"
#include "connectivity/connectivity_plugin.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"

#include <QtTest>

using Medium = QNetworkInformation::TransportMedium;
using Reachability = QNetworkInformation::Reachability;
namespace connectivity = tw::plugins::connectivity;

class TestConnectivity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backendAnswers_data() {
        QTest::addColumn<Reachability>("reachability");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ethernet") << Reachability::Online << Medium::Ethernet << QStringLiteral("ethernet");
        QTest::newRow("wifi on the local network") << Reachability::Local << Medium::WiFi << QStringLiteral("wifi");
        QTest::newRow("cellular") << Reachability::Site << Medium::Cellular << QStringLiteral("mobile");
        QTest::newRow("bluetooth") << Reachability::Online << Medium::Bluetooth << QStringLiteral("other");
        QTest::newRow("disconnected whatever the medium")
            << Reachability::Disconnected << Medium::WiFi << QStringLiteral("none");
        QTest::newRow("online, medium unknown: ask the interfaces")
            << Reachability::Online << Medium::Unknown << QString();
        QTest::newRow("unknown reachability: ask the interfaces")
            << Reachability::Unknown << Medium::Ethernet << QString();
    }
    void backendAnswers() {
        QFETCH(Reachability, reachability);
        QFETCH(Medium, medium);
        QFETCH(QString, expected);
        QCOMPARE(connectivity::typeForBackend(reachability, medium), expected);
    }

    void interfaceNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wlan0") << QStringLiteral("wlan0") << QStringLiteral("wifi");
        QTest::newRow("wlp2s0") << QStringLiteral("wlp2s0") << QStringLiteral("wifi");
        QTest::newRow("wwan0") << QStringLiteral("wwan0") << QStringLiteral("mobile");
        QTest::newRow("wwp0s20u4") << QStringLiteral("wwp0s20u4") << QStringLiteral("mobile");
        QTest::newRow("eth0") << QStringLiteral("eth0") << QStringLiteral("ethernet");
        QTest::newRow("enp3s0") << QStringLiteral("enp3s0") << QStringLiteral("ethernet");
    }
    void interfaceNames() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(connectivity::typeForInterfaceName(name), expected);
    }

    void checkAnswersOneOfTheKnownTypes() {
        tw::test::PluginEngine engine({TwConnectivityPluginRegisterWithRegistrar});
        const QString type =
            tw::test::callNow(engine.messenger(), tw::channels::kConnectivity, QStringLiteral("check")).toString();
        const QStringList known{QStringLiteral("none"),   QStringLiteral("wifi"), QStringLiteral("ethernet"),
                                QStringLiteral("mobile"), QStringLiteral("vpn"),  QStringLiteral("other")};
        QVERIFY2(known.contains(type), qPrintable(type));
        QCOMPARE(type, connectivity::currentType());
    }
};

QTEST_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
