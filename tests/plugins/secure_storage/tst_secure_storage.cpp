#include "plugin_test_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "task_runner.h"
#include "tw_channels.h"

#include <QCoro/QCoroFuture>
#include <QProcess>
#include <QtTest>

using tw::channels::kSecureStorage;

namespace {

QVariantMap keyed(const QString& key) { return {{QStringLiteral("key"), key}}; }
QVariantMap entry(const QString& key, const QString& value) {
    return {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

// Another program's secret, stored with secret-tool, so not through our schema.
void storeForeignItem(const QStringList& attributes, const QByteArray& secret) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               QStringList{QStringLiteral("store"), QStringLiteral("--label=foreign")} + attributes);
    QVERIFY(tool.waitForStarted());
    tool.write(secret);
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
}

QByteArray lookupForeignItem(const QStringList& attributes) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), QStringList{QStringLiteral("lookup")} + attributes);
    tool.waitForFinished();
    return tool.readAllStandardOutput();
}

}  // namespace

class TestSecureStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<tw::test::PluginEngine> engine_;

    QVariant call(const QString& method, const QVariant& arguments = {}) {
        return tw::test::callNow(engine_->messenger(), kSecureStorage, method, arguments);
    }

private Q_SLOTS:
    void init() {
        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        call(QStringLiteral("deleteAll"));
    }
    void cleanup() { engine_.reset(); }

    void storesReadsOverwritesAndDeletes() {
        QVERIFY(call(QStringLiteral("read"), keyed(QStringLiteral("token"))).isNull());
        QCOMPARE(call(QStringLiteral("containsKey"), keyed(QStringLiteral("token"))).toBool(), false);

        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("first")));
        QCOMPARE(call(QStringLiteral("read"), keyed(QStringLiteral("token"))).toString(), QStringLiteral("first"));
        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("second")));
        QCOMPARE(call(QStringLiteral("read"), keyed(QStringLiteral("token"))).toString(), QStringLiteral("second"));
        QCOMPARE(call(QStringLiteral("containsKey"), keyed(QStringLiteral("token"))).toBool(), true);
        QCOMPARE(call(QStringLiteral("readAll")).toMap().size(), 1);  // overwritten, not added

        call(QStringLiteral("delete"), keyed(QStringLiteral("token")));
        QVERIFY(call(QStringLiteral("read"), keyed(QStringLiteral("token"))).isNull());
        QCOMPARE(call(QStringLiteral("containsKey"), keyed(QStringLiteral("token"))).toBool(), false);
        call(QStringLiteral("delete"), keyed(QStringLiteral("token")));  // deleting nothing is fine
    }

    void valuesRoundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("long") << QString(3500, QLatin1Char('x')) + QStringLiteral("end");
        QTest::newRow("non-ascii") << QStringLiteral("Navegação çãõ ⚓ ") + QString::fromUcs4(U"\U0001F6A2");
        QTest::newRow("long non-ascii") << QStringLiteral("ção").repeated(1200);
        QTest::newRow("json") << QStringLiteral(R"({"nif":"123456789","pin":"0000"})");
        QTest::newRow("empty") << QString();
    }
    void valuesRoundTrip() {
        QFETCH(QString, value);
        call(QStringLiteral("write"), entry(QStringLiteral("value"), value));
        const QVariant read = call(QStringLiteral("read"), keyed(QStringLiteral("value")));
        QVERIFY(!read.isNull() || value.isEmpty());
        QCOMPARE(read.toString(), value);
        QCOMPARE(call(QStringLiteral("containsKey"), keyed(QStringLiteral("value"))).toBool(), true);
    }

    void callsAreAnsweredInTheOrderTheyCame() {
        tw::MethodChannel client(engine_->messenger(), QString(kSecureStorage));
        client.invokeMethod(QStringLiteral("write"), entry(QStringLiteral("order"), QStringLiteral("a")));
        client.invokeMethod(QStringLiteral("write"), entry(QStringLiteral("order"), QStringLiteral("b")));
        QFuture<QVariant> read = client.invokeMethod(QStringLiteral("read"), keyed(QStringLiteral("order")));
        QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), 10000);
        QCOMPARE(read.result().toString(), QStringLiteral("b"));
    }

    void readAllAndDeleteAllTouchOnlyThisApplicationsItems() {
        // A stranger's secret, and one that merely carries our attribute names without our schema.
        storeForeignItem({QStringLiteral("service"), QStringLiteral("other-app")}, "theirs");
        storeForeignItem({QStringLiteral("application"), QStringLiteral("tidewatch"), QStringLiteral("key"),
                          QStringLiteral("token")},
                         "lookalike");
        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("ours")));
        call(QStringLiteral("write"), entry(QStringLiteral("nif"), QStringLiteral("123456789")));

        const QVariantMap all = call(QStringLiteral("readAll")).toMap();
        QCOMPARE(all, (QVariantMap{{QStringLiteral("token"), QStringLiteral("ours")},
                                   {QStringLiteral("nif"), QStringLiteral("123456789")}}));

        call(QStringLiteral("deleteAll"));
        QVERIFY(call(QStringLiteral("readAll")).toMap().isEmpty());
        QVERIFY(call(QStringLiteral("read"), keyed(QStringLiteral("token"))).isNull());
        QCOMPARE(lookupForeignItem({QStringLiteral("service"), QStringLiteral("other-app")}), QByteArray("theirs"));
        QCOMPARE(lookupForeignItem({QStringLiteral("application"), QStringLiteral("tidewatch"), QStringLiteral("key"),
                                    QStringLiteral("token")}),
                 QByteArray("lookalike"));
    }

    void callsWithoutAKeyAreRefused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("write without key") << QStringLiteral("write") << QVariantMap{{QStringLiteral("value"), 1}};
        QTest::newRow("write without value") << QStringLiteral("write") << keyed(QStringLiteral("k"));
        QTest::newRow("read") << QStringLiteral("read") << QVariantMap{};
        QTest::newRow("containsKey") << QStringLiteral("containsKey") << QVariantMap{};
        QTest::newRow("delete") << QStringLiteral("delete") << keyed(QString());
    }
    void callsWithoutAKeyAreRefused() {
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kSecureStorage, method, arguments),
                 QStringLiteral("bad-argument"));
    }

    // Last: nothing can unlock the keyring again without a desktop to prompt on.
    void aLockedKeyringIsAnErrorNotAMissingValue() {
        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("ours")));
        QProcess lock;
        lock.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                    QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                    QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")});
        QVERIFY(lock.waitForFinished());
        QCOMPARE(lock.exitCode(), 0);

        const auto errorOf = [this](const QString& method, const QVariantMap& arguments) {
            return tw::test::errorOf(engine_->messenger(), kSecureStorage, method, arguments);
        };
        QCOMPARE(errorOf(QStringLiteral("read"), keyed(QStringLiteral("token"))), QStringLiteral("locked"));
        QCOMPARE(errorOf(QStringLiteral("readAll"), {}), QStringLiteral("locked"));
        QCOMPARE(errorOf(QStringLiteral("write"), entry(QStringLiteral("other"), QStringLiteral("x"))),
                 QStringLiteral("locked"));
        // The item is still known to be there, only its value is out of reach.
        QCOMPARE(call(QStringLiteral("containsKey"), keyed(QStringLiteral("token"))).toBool(), true);
    }

    void unknownMethodsAreMissing() {
        QVERIFY_THROWS_EXCEPTION(tw::MissingPluginException, call(QStringLiteral("format")));
    }
};

QTEST_MAIN(TestSecureStorage)
#include "tst_secure_storage.moc"
