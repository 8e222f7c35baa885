#include "keyring_switch.h"
#include "plugin_test_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "task_runner.h"
#include "tw_channels.h"

#include <QCoro/QCoroFuture>
#include <QProcess>
#include <QtTest>

#include <gio/gio.h>

#include <atomic>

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

// Locks the keyring once, at the moment this program asks it for the secrets of the items it
// has just found unlocked: as a desktop does that locks its keyring at that instant.
class LockBeforeSecretsAreLoaded {
public:
    explicit LockBeforeSecretsAreLoaded(tw::test::KeyringSwitch& keyring) : keyring_(keyring) {
        GError* error = nullptr;
        // The session connection every part of the program shares, libsecret's among them.
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        g_clear_error(&error);
        if (bus_) filter_ = g_dbus_connection_add_filter(bus_, &LockBeforeSecretsAreLoaded::filter, this, nullptr);
    }
    ~LockBeforeSecretsAreLoaded() {
        if (!bus_) return;
        g_dbus_connection_remove_filter(bus_, filter_);
        g_object_unref(bus_);
    }
    LockBeforeSecretsAreLoaded(const LockBeforeSecretsAreLoaded&) = delete;
    LockBeforeSecretsAreLoaded& operator=(const LockBeforeSecretsAreLoaded&) = delete;

    bool locked() const { return locked_; }

private:
    // Runs on the bus's own thread before the call leaves; the lock goes through a connection of
    // its own, so the keyring has locked before it reads the call.
    static GDBusMessage* filter(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer self) {
        auto* trap = static_cast<LockBeforeSecretsAreLoaded*>(self);
        if (incoming || g_strcmp0(g_dbus_message_get_member(message), "GetSecrets") != 0 || trap->tried_.exchange(true))
            return message;
        trap->locked_ = trap->keyring_.refuse(tw::test::KeyringSwitch::Refusal::Locked).isEmpty();
        return message;
    }

    tw::test::KeyringSwitch& keyring_;
    GDBusConnection* bus_ = nullptr;
    guint filter_ = 0;
    std::atomic<bool> tried_ = false;
    std::atomic<bool> locked_ = false;
};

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
    tw::test::KeyringSwitch keyring_;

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

    // Nothing can unlock the keyring again without a desktop to prompt on: what comes after
    // starts a keyring of its own.
    void aLockedKeyringIsAnErrorNotAMissingValue() {
        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("ours")));
        const QString locked = keyring_.refuse(tw::test::KeyringSwitch::Refusal::Locked);
        QVERIFY2(locked.isEmpty(), qPrintable(locked));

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

    // Found unlocked, then locked before their secrets are read: nothing was read, which is not
    // an empty value nor a missing one.
    void aKeyringLockedWhileItsSecretsAreReadIsLocked_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("read") << QStringLiteral("read") << keyed(QStringLiteral("token"));
        QTest::newRow("readAll") << QStringLiteral("readAll") << QVariantMap{};
    }
    void aKeyringLockedWhileItsSecretsAreReadIsLocked() {
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        // An unlocked keyring again; the component's first call may still go to the one stopped.
        const QString restored = keyring_.restore();
        QVERIFY2(restored.isEmpty(), qPrintable(restored));
        QTRY_VERIFY_WITH_TIMEOUT(
            tw::test::errorOf(engine_->messenger(), kSecureStorage, QStringLiteral("deleteAll"), {}).isEmpty(), 10000);
        call(QStringLiteral("write"), entry(QStringLiteral("token"), QStringLiteral("ours")));
        call(QStringLiteral("write"), entry(QStringLiteral("nif"), QStringLiteral("123456789")));

        const LockBeforeSecretsAreLoaded trap(keyring_);
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kSecureStorage, method, arguments), QStringLiteral("locked"));
        QVERIFY(trap.locked());
    }

    void unknownMethodsAreMissing() {
        QVERIFY_THROWS_EXCEPTION(tw::MissingPluginException, call(QStringLiteral("format")));
    }
};

QTEST_MAIN(TestSecureStorage)
#include "tst_secure_storage.moc"
