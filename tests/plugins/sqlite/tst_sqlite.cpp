#include "plugin_test_engine.h"
#include "sqlite/sqlite_plugin.h"
#include "tw_channels.h"

#include <QtTest>

#include <dlfcn.h>

class TestSqlite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNamedLibraryLoadsAndIsSqlite() {
        tw::test::PluginEngine engine({TwSqlitePluginRegisterWithRegistrar});
        const QByteArray name =
            tw::test::callNow(engine.messenger(), tw::channels::kSqlite, QStringLiteral("libraryName"))
                .toString()
                .toUtf8();
        QCOMPARE(name, QByteArray("libsqlite3.so.0"));
        void* library = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        using Version = const char* (*)();
        auto version = reinterpret_cast<Version>(dlsym(library, "sqlite3_libversion"));
        QVERIFY(version);
        QVERIFY(QByteArray(version()).startsWith("3."));
        dlclose(library);
    }
};

QTEST_MAIN(TestSqlite)
#include "tst_sqlite.moc"
