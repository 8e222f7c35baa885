#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"

#include <QtTest>

// Without the SQLite library start-up must be able to stop, and no database call may crash.
class TestSqliteMissing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingLibraryIsReportedAndCallsFail() {
        QVERIFY(!tw::loadSqliteLibrary(QStringLiteral("libno-such-sqlite.so.0")));
        QVERIFY(!tw::isSqliteLibraryLoaded());
        QVERIFY_THROWS_EXCEPTION(tw::AppException, tw::test::runTask(tw::DbHelper().db()));
        QVERIFY(tw::loadSqliteLibrary());
        QCOMPARE(tw::test::runTask(tw::DbHelper().db())->path(), tw::DbHelper::defaultPath());
    }
};

QTEST_GUILESS_MAIN(TestSqliteMissing)
#include "tst_sqlite_missing.moc"
