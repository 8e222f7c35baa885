#include "deferred_plugin.h"
#include "plugin_test_engine.h"
#include "task_runner.h"
#include "tw/method_channel.h"
#include "tw_channels.h"

#include <QCoro/QCoroTask>
#include <QtTest>

#include <dlfcn.h>

using tw::channels::kSecureStorage;

namespace {

const DeferredPluginEntry kSecureStorageEntry{"SecureStoragePlugin", TW_SECURE_STORAGE_PLUGIN_FILE,
                                              "TwSecureStoragePluginRegisterWithRegistrar", kSecureStorage};
const DeferredPluginEntry kMissingEntry{"SecureStoragePlugin", "libtw_no_such_component.so",
                                        "TwSecureStoragePluginRegisterWithRegistrar", kSecureStorage};
const DeferredPluginEntry kNoEntryPoint{"SecureStoragePlugin", TW_SECURE_STORAGE_PLUGIN_FILE, "TwNoSuchRegistration",
                                        kSecureStorage};

void deferSecureStorage(TwPluginRegistrarRef registrar) { deferRegistration(registrar, kSecureStorageEntry); }
void deferMissing(TwPluginRegistrarRef registrar) { deferRegistration(registrar, kMissingEntry); }
void deferWithoutEntryPoint(TwPluginRegistrarRef registrar) { deferRegistration(registrar, kNoEntryPoint); }

bool loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

QVariantMap entry(const QString& key, const QString& value) {
    return {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

}  // namespace

class TestDeferredPlugins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: later cases load the library into this process for good.
    void loadsOnTheFirstCallAndAnswersCallsInTheOrderSent() {
        tw::test::PluginEngine engine({deferSecureStorage});
        QVERIFY(!loaded(TW_SECURE_STORAGE_PLUGIN_FILE));

        // Sent together, before the component exists: the first one loads it, and the ones queued
        // behind it must still reach it after the first.
        const QString key = QStringLiteral("deferred.order");
        auto cleared = tw::test::call(engine.messenger(), kSecureStorage, QStringLiteral("delete"),
                                      QVariantMap{{QStringLiteral("key"), key}});
        auto written = tw::test::call(engine.messenger(), kSecureStorage, QStringLiteral("write"),
                                      entry(key, QStringLiteral("first")));
        auto read = tw::test::call(engine.messenger(), kSecureStorage, QStringLiteral("read"),
                                   QVariantMap{{QStringLiteral("key"), key}});
        tw::test::runTask(std::move(cleared));
        tw::test::runTask(std::move(written));
        QCOMPARE(tw::test::runTask(std::move(read)).toString(), QStringLiteral("first"));
        QVERIFY(loaded(TW_SECURE_STORAGE_PLUGIN_FILE));
        tw::test::callNow(engine.messenger(), kSecureStorage, QStringLiteral("delete"),
                          QVariantMap{{QStringLiteral("key"), key}});
    }

    void aComponentThatCannotLoadAnswersNotImplemented_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("no library") << 0;
        QTest::newRow("no entry point") << 1;
    }
    void aComponentThatCannotLoadAnswersNotImplemented() {
        QFETCH(int, which);
        tw::test::PluginEngine engine({which == 0 ? deferMissing : deferWithoutEntryPoint});
        for (int call = 0; call < 2; ++call)
            QVERIFY_THROWS_EXCEPTION(tw::MissingPluginException,
                                     tw::test::callNow(engine.messenger(), kSecureStorage, QStringLiteral("readAll")));
    }
};

QTEST_MAIN(TestDeferredPlugins)
#include "tst_deferred_plugins.moc"
