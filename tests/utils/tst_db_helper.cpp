/*
 * Exercises DbHelper and Database: the default path, creation of the schema at user_version 18,
 * the index added to older files, column types, one shared connection per file, files of other
 * versions, bound parameters, atomic batches, value types, row-by-row reading, errors, a step run
 * before the commit and a retried open. The helpers await each asynchronous call with runTask on
 * the test thread. Qt Test runs the slots in declaration order, and several depend on it.
 * newFileGetsTheSchemaInOrder needs the default file not to exist yet. Later slots share the
 * connection from DbHelper().db() and the rows earlier ones leave behind.
 */
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"

#include <QStandardPaths>
#include <QThread>
#include <QtTest>

using tw::Batch;
using tw::Database;
using tw::DbHelper;
using tw::Rows;
using tw::test::runTask;

namespace {
// Opens or reuses the database at an explicit path and waits for it.
std::shared_ptr<Database> open(const QString& path) { return runTask(DbHelper().initDb(path)); }

// Runs raw SQL with positional arguments and returns each row as a map keyed by column name.
Rows query(const std::shared_ptr<Database>& database, const QString& sql, const QVariantList& arguments = {}) {
    return runTask(database->rawQuery(sql, arguments));
}

qint64 userVersion(const std::shared_ptr<Database>& database) {
    return query(database, QStringLiteral("PRAGMA user_version"))
        .first()
        .value(QStringLiteral("user_version"))
        .toLongLong();
}

// What the file holds besides tables (indexes, views, triggers), each as "type name on table".
QStringList indexes(const std::shared_ptr<Database>& database) {
    // Ordering by name keeps the list stable for comparison.
    QStringList names;
    for (const QVariantMap& row :
         query(database,
               QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type != 'table' ORDER BY name")))
        names.append(row.value(QStringLiteral("type")).toString() + u' ' +
                     row.value(QStringLiteral("name")).toString() + QStringLiteral(" on ") +
                     row.value(QStringLiteral("tbl_name")).toString());
    return names;
}

// Copies a database whose schema version was changed and one of whose tables was dropped, as
// another release could leave it; the copy has not been opened in this process yet.
QString fileAtVersion(const QString& folder, int version) {
    // The source is opened at its own path, so the copy below is a file no connection in this
    // process has opened.
    const auto source = open(folder + QStringLiteral("/source.db"));
    // Dropping a table makes any creation step that ran on opening the copy visible as a table
    // count.
    runTask(source->execute(QStringLiteral("DROP TABLE tb_notifications")));
    runTask(source->execute(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    // Moves the write-ahead log's contents into the main file, so copying the main file alone
    // carries the dropped table and the new version.
    runTask(source->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    const QString copy = folder + QStringLiteral("/tidewatch18.db");
    // An empty path signals a failed copy; the caller checks for it.
    if (!QFile::copy(source->path(), copy)) return {};
    return copy;
}
}  // namespace

class TestDbHelper : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    // The SQLite library must load before any database is opened; every per-test folder lives
    // under dir_.
    void initTestCase() {
        QVERIFY(tw::loadSqliteLibrary());
        QVERIFY(dir_.isValid());
    }

    void folderIsNamedAfterTheApplication() {
        const QString path = DbHelper::defaultPath();
        // The folder name does not follow the application name, as the rename below checks.
        QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/tidewatch/tidewatch18.db"));
        // Started through a link, or under another name: the same documents.
        const QString name = QCoreApplication::applicationName();
        // The name is changed only long enough to read the path and is restored before comparing,
        // so a failing QCOMPARE does not leave it changed for later slots.
        QCoreApplication::setApplicationName(QStringLiteral("keelbook-link"));
        const QString underAnotherName = DbHelper::defaultPath();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(underAnotherName, path);
    }

    void newFileGetsTheSchemaInOrder() {
        // This slot must be the first to touch the default file, because it checks that the file
        // is created here.
        QVERIFY(!QFile::exists(DbHelper::defaultPath()));
        const auto database = runTask(DbHelper().db());
        QVERIFY(QFile::exists(DbHelper::defaultPath()));
        QVERIFY(QFileInfo(database->path()).isAbsolute());
        QVERIFY(database->path().endsWith(QStringLiteral("/tidewatch18.db")));
        // A new file gets schema version 18.
        QCOMPARE(userVersion(database), 18);

        // rowid order in sqlite_master is creation order, so the names list records the order in
        // which the tables were made.
        const Rows tables =
            query(database, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        QStringList names;
        QStringList statements;
        for (const QVariantMap& row : tables) {
            names.append(row.value(QStringLiteral("name")).toString());
            // SQLite creates sqlite_sequence itself along with the first AUTOINCREMENT table, so
            // it has no statement from createStatements and is left out of that list.
            if (names.last() != u"sqlite_sequence") statements.append(row.value(QStringLiteral("sql")).toString());
        }
        QCOMPARE(names,
                 (QStringList{"tb_documentDetails", "sqlite_sequence", "tb_docTitulares", "tb_docPartilhas",
                              "tb_pedidoDetails", "tb_tripulacaoDetails", "tb_tripulanteDetails", "tb_appParameters",
                              "tb_notifications", "tb_recentUsers", "tb_accessRequests", "tb_BrokenBoxSubmissions",
                              "tb_DeepSeaCaptureSubmissions", "tb_CapturedDeepSeaSpecies"}));
        // The stored texts equal createStatements one for one and in the same order.
        QCOMPARE(statements, DbHelper::createStatements());
        // The only non-table object in the new file is the holders' index.
        QCOMPARE(indexes(database), QStringList{QStringLiteral("index holdersByDocument on tb_docTitulares")});
    }

    // A file made before the holders' index gets it when opened, and the join of the document
    // lists looks holders up by it instead of building a temporary index on each load.
    void holdersAreLookedUpByDocumentAndUser() {
        const QString folder = dir_.filePath(QStringLiteral("without-index"));
        const auto source = open(folder + QStringLiteral("/source.db"));
        // Dropping the index imitates a file made before it existed.
        runTask(source->execute(QStringLiteral("DROP INDEX holdersByDocument")));
        runTask(source->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        QCOMPARE(indexes(source), QStringList());
        const QString copy = folder + QStringLiteral("/tidewatch18.db");
        // Copying gives a path not yet opened, so open runs the opening steps on it instead of
        // reusing the source's connection.
        QVERIFY(QFile::copy(source->path(), copy));
        const auto database = open(copy);
        // Opening added the index back.
        QCOMPARE(indexes(database), QStringList{QStringLiteral("index holdersByDocument on tb_docTitulares")});
        QStringList plan;
        // The join and WHERE clause are the ones checked for use of holdersByDocument; the
        // argument only fills the placeholder.
        for (
            const QVariantMap& step : query(
                database,
                QStringLiteral(
                    "EXPLAIN QUERY PLAN SELECT d.*, t.titNome FROM tb_documentDetails d INNER JOIN tb_docTitulares t "
                    "ON d.docIdDownload = t.docIdDownload AND t.idUserEntity = d.idUserEntity WHERE d.idUserEntity = ?"),
                {QStringLiteral("10231")}))
            plan.append(step.value(QStringLiteral("detail")).toString());
        // d is scanned once and t is searched through holdersByDocument on both join columns; a
        // plan without the index gives a different line for t, and the comparison fails.
        QCOMPARE(plan,
                 (QStringList{
                     QStringLiteral("SCAN d"),
                     QStringLiteral("SEARCH t USING INDEX holdersByDocument (docIdDownload=? AND idUserEntity=?)")}));
    }

    // The tables as they must be, column by column, independently of the statements' text.
    void columnsAndTypes_data() {
        // Each row names a table and its columns as "name TYPE" pairs joined by commas in declared
        // order.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        // Most tables start with id INTEGER; notifications instead starts with notifId.
        const QString key = QStringLiteral("id INTEGER,");
        QTest::newRow("documents")
            << "tb_documentDetails"
            << key +
                   "docClassifs TEXT,docDataEmissao TEXT,docDataFinalValidade TEXT,"
                   "docDataInicioValidade TEXT,docDataUltimaAtual TEXT,docEstado TEXT,docFile TEXT,"
                   "docFlagPartilhavel INTEGER,docFlagRecPartilha INTEGER,docFlagUtilizadorTitular INTEGER,"
                   "docIdDownload INTEGER,docMatriculaNavio TEXT,docMimeType TEXT,docNomeNavio TEXT,"
                   "docNum TEXT,docNumRastreio TEXT,docTipo TEXT,docTitulares TEXT,docTrackingUrl TEXT,"
                   "docUpdateState INTEGER,docActividadeNavio TEXT,docTipoNavio TEXT,"
                   "docFlagPartilhada INTEGER,docEmissor TEXT,docPartilhas TEXT,idUserEntity TEXT";
        QTest::newRow("holders")
            << "tb_docTitulares"
            << key + "titNifNipc TEXT,titNome TEXT,titTipo TEXT,docIdDownload INTEGER,idUserEntity TEXT";
        QTest::newRow("shares") << "tb_docPartilhas"
                                << key +
                                       "sharedWithNif TEXT,sharedWithNome TEXT,docIdDownload INTEGER,idUserEntity TEXT";
        QTest::newRow("requests")
            << "tb_pedidoDetails"
            << key +
                   "pedidoCategoria TEXT,pedidoDataSubmissao TEXT,pedidoDataUltimaAtual TEXT,"
                   "pedidoEstado TEXT,pedidoLink TEXT,pedidoNum TEXT,pedidoTipo TEXT,idUserEntity TEXT";
        QTest::newRow("crews") << "tb_tripulacaoDetails"
                               << key + "nomeTripulacao TEXT,nomeNavio TEXT,idUserEntity TEXT";
        QTest::newRow("crew members")
            << "tb_tripulanteDetails"
            << key + "nomeTripulante TEXT,nifTripulante TEXT,tripulacaoId INTEGER,idUserEntity TEXT";
        QTest::newRow("parameters")
            << "tb_appParameters"
            << key + "maxRegisterValidDays INTEGER,maxAppThreads INTEGER,txtOperRegistration TEXT";
        QTest::newRow("notifications") << "tb_notifications"
                                       << "notifId INTEGER,notifData TEXT,notifRead INTEGER,idUserEntity TEXT";
        QTest::newRow("recent users") << "tb_recentUsers"
                                      << key + "recentUserName TEXT,recentUserNif TEXT,idUserEntity TEXT";
        QTest::newRow("access requests") << "tb_accessRequests"
                                         << key +
                                                "docEstado INTEGER,docDataPedido TEXT,docNomeTitular TEXT,docNum TEXT,"
                                                "docTipo TEXT,idUserEntity TEXT";
        QTest::newRow("broken boxes")
            << "tb_BrokenBoxSubmissions"
            << key +
                   "shipLicense TEXT,contactName TEXT,contactPhoneNumber TEXT,contactEmail TEXT,"
                   "replacementPort TEXT,latitude TEXT,longitude TEXT,submissionDate TEXT,"
                   "communicationDate TEXT,communicationState INTEGER,idUserEntity TEXT";
        QTest::newRow("captures") << "tb_DeepSeaCaptureSubmissions"
                                  << key +
                                         "captureId TEXT,shipLicense TEXT,contactName TEXT,contactPhoneNumber TEXT,"
                                         "contactEmail TEXT,departurePort TEXT,departureDate TEXT,arrivalPort TEXT,"
                                         "arrivalDate TEXT,arrivalTime TEXT,submissionDate TEXT,communicationDate TEXT,"
                                         "communicationState INTEGER,idUserEntity TEXT";
        QTest::newRow("species")
            << "tb_CapturedDeepSeaSpecies"
            << key +
                   "deepSeaSpeciesName TEXT,captureZone TEXT,onBoardQuantity TEXT,unloadQuantity TEXT,"
                   "reportedCaptureId TEXT,idUserEntity TEXT";
    }
    void columnsAndTypes() {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        const auto database = runTask(DbHelper().db());
        QStringList actual;
        // table_info lists the columns in declared order, with name, type, notnull and dflt_value
        // for each.
        for (const QVariantMap& column : query(database, QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            actual.append(column.value(QStringLiteral("name")).toString() + u' ' +
                          column.value(QStringLiteral("type")).toString());
            // No column is NOT NULL and none has a default.
            QCOMPARE(column.value(QStringLiteral("notnull")).toInt(), 0);
            QVERIFY(column.value(QStringLiteral("dflt_value")).isNull());
        }
        // Joining with commas reproduces the data row's format, so order, names and types are all
        // compared at once.
        QCOMPARE(actual.join(u','), columns);
    }

    void oneConnectionForConcurrentCallers() {
        const QString path = dir_.filePath(QStringLiteral("concurrent/tidewatch18.db"));
        // Both open requests exist before either is awaited, so the second is made while the first
        // may still be opening.
        auto first = DbHelper().initDb(path);
        auto second = DbHelper().initDb(path);
        // Both calls get the same Database object, one connection per file.
        QCOMPARE(runTask(std::move(first)).get(), runTask(std::move(second)).get());
        // db() also hands every caller the same instance.
        QCOMPARE(runTask(DbHelper().db()).get(), runTask(DbHelper().db()).get());
    }

    void otherVersionsKeepTheirTables_data() {
        QTest::addColumn<int>("version");
        // Versions 5 and 19 lie on either side of the current 18.
        QTest::newRow("older") << 5;
        QTest::newRow("newer") << 19;
    }
    void otherVersionsKeepTheirTables() {
        QFETCH(int, version);
        // The folder is named after the version, so each row gets its own file.
        const QString path = fileAtVersion(dir_.filePath(QStringLiteral("v%1").arg(version)), version);
        QVERIFY(!path.isEmpty());
        const auto database = open(path);
        // Opening set the stored version to 18.
        QCOMPARE(userVersion(database), 18);
        // No creation step ran: the dropped table is still missing.
        QCOMPARE(query(database, QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name LIKE 'tb_%'"))
                     .first()
                     .value(QStringLiteral("n"))
                     .toInt(),
                 12);
    }

    void samePathSpelledDifferentlyIsOneConnection() {
        const QString folder = dir_.filePath(QStringLiteral("spelling"));
        const auto database = open(folder + QStringLiteral("/tidewatch18.db"));
        // The ./ and sub/.. parts resolve to the same file, so the cached connection is returned.
        QCOMPARE(open(folder + QStringLiteral("/./sub/../tidewatch18.db")).get(), database.get());
    }

    void boundValuesCannotChangeTheStatement() {
        const auto database = runTask(DbHelper().db());
        // The value spells SQL that would end the statement and drop a table if pasted into the
        // text.
        const QString hostile = QStringLiteral("x'); DROP TABLE tb_recentUsers; --");
        Batch batch;
        batch.insert(QStringLiteral("tb_recentUsers"), {{QStringLiteral("recentUserName"), hostile},
                                                        {QStringLiteral("recentUserNif"), QStringLiteral("123456789")},
                                                        {QStringLiteral("idUserEntity"), QStringLiteral("7")}});
        // The insert binds each value to a placeholder.
        runTask(database->commit(batch));
        const Rows rows = runTask(database->query(QStringLiteral("tb_recentUsers"), {QStringLiteral("recentUserName")},
                                                  QStringLiteral("idUserEntity = ?"), {QStringLiteral("7")}));
        // The table still exists and holds the one row, with the text stored exactly as given.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("recentUserName")).toString(), hostile);
    }

    void batchIsAllOrNothing() {
        const auto database = runTask(DbHelper().db());
        Batch batch;
        // The first two steps are valid on their own; the third names a column the table lacks.
        batch.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoNum"), QStringLiteral("P-1")},
                                                          {QStringLiteral("idUserEntity"), QStringLiteral("9")}});
        batch.update(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoEstado"), QStringLiteral("FECHADO")}},
                     QStringLiteral("pedidoNum = ?"), {QStringLiteral("P-1")});
        batch.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("noSuchColumn"), 1}});
        try {
            runTask(database->commit(batch));
            QFAIL("the batch was committed");
        } catch (const tw::AppException& error) {
            // The error message names the failing column.
            QVERIFY2(error.message().contains(QStringLiteral("noSuchColumn")), qPrintable(error.message()));
        }
        // The count is 0: the first insert and the update were rolled back with the failing step.
        // This relies on no earlier slot having written to tb_pedidoDetails.
        QCOMPARE(query(database, QStringLiteral("SELECT count(*) AS n FROM tb_pedidoDetails"))
                     .first()
                     .value(QStringLiteral("n"))
                     .toInt(),
                 0);

        // Steps run in the order added: P-2 is inserted and then updated to ABERTO; P-3 is
        // inserted and removed in the same batch.
        Batch good;
        good.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoNum"), QStringLiteral("P-2")}});
        good.update(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoEstado"), QStringLiteral("ABERTO")}},
                    QStringLiteral("pedidoNum = ?"), {QStringLiteral("P-2")});
        good.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoNum"), QStringLiteral("P-3")}});
        good.remove(QStringLiteral("tb_pedidoDetails"), QStringLiteral("pedidoNum = ?"), {QStringLiteral("P-3")});
        // After the commit one row remains, P-2 with ABERTO.
        runTask(database->commit(good));
        const Rows rows = query(database, QStringLiteral("SELECT pedidoNum, pedidoEstado FROM tb_pedidoDetails"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("pedidoEstado")).toString(), QStringLiteral("ABERTO"));
    }

    void valuesKeepTheirTypes() {
        const auto database = runTask(DbHelper().db());
        // One placeholder of each kind: an integer of 2^40, too large for 32 bits, non-ASCII text,
        // a null, a blob with a zero byte, and a double.
        const Rows rows = query(database, QStringLiteral("SELECT ? AS i, ? AS t, ? AS n, ? AS b, ? AS d"),
                                {qint64(1) << 40, QStringLiteral("ção"), QVariant(), QByteArray("\x00\x01", 2), 1.5});
        const QVariantMap row = rows.first();
        // The integer comes back as a qlonglong with its full value; QVariant comparison checks
        // the type as well.
        QCOMPARE(row.value(QStringLiteral("i")), QVariant(qlonglong(1) << 40));
        QCOMPARE(row.value(QStringLiteral("t")), QVariant(QStringLiteral("ção")));
        QVERIFY(row.value(QStringLiteral("n")).isNull());
        // The blob keeps its leading zero byte and its length of 2.
        QCOMPARE(row.value(QStringLiteral("b")).toByteArray(), QByteArray("\x00\x01", 2));
        QCOMPARE(row.value(QStringLiteral("d")).toDouble(), 1.5);
    }

    void rowsHandedOneByOneMatchTheRowsRead_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("arguments");
        // A recursive CTE makes 500 rows, returned in descending order, with integer, text, null
        // and real columns.
        QTest::newRow("several rows in order")
            << QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                   "SELECT i, 'row ' || i AS t, NULL AS absent, i * 0.5 AS half FROM n ORDER BY i DESC")
            << QVariantList{};
        QTest::newRow("every kind of value")
            << QStringLiteral("SELECT ? AS i, ? AS t, ? AS n, ? AS b, ? AS d")
            << QVariantList{qint64(1) << 40, QStringLiteral("ção"), QVariant(), QByteArray("\x00\x01", 2), 1.5};
        // WHERE 0 gives no row, so the callback never runs and both lists stay empty.
        QTest::newRow("no row") << QStringLiteral("SELECT 1 AS i WHERE 0") << QVariantList{};
    }
    void rowsHandedOneByOneMatchTheRowsRead() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, arguments);
        const auto database = runTask(DbHelper().db());
        const Rows read = query(database, sql, arguments);
        // The callback holds its own reference to the list, so the list outlives every copy of the
        // lambda.
        auto handed = std::make_shared<Rows>();
        auto take = [handed](const tw::RowCursor& row) {
            QVariantMap values;
            for (const QString& name : row.names())
                values.insert(name, row.value(row.column(QLatin1StringView(name.toLatin1()))));
            handed->append(values);
        };
        runTask(database->forEachRow(sql, arguments, take));
        // The rows handed one by one are the same rows, in the same order and with the same
        // values, as rawQuery returns.
        QCOMPARE(*handed, read);
    }

    // Reading in place (kind, UTF-8 bytes, integer) gives what the value of each column holds.
    void readingInPlaceAgreesWithTheValues_data() { rowsHandedOneByOneMatchTheRowsRead_data(); }
    void readingInPlaceAgreesWithTheValues() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, arguments);
        const auto database = runTask(DbHelper().db());
        auto mismatches = std::make_shared<QStringList>();
        auto take = [mismatches](const tw::RowCursor& row) {
            using Kind = tw::RowCursor::Kind;
            // Checks each column's kind against its value, and for an Integer or Text column
            // checks the number or UTF-8 bytes against the value too.
            for (int column = 0; column < row.names().size(); ++column) {
                const QVariant value = row.value(column);
                const Kind kind = row.kind(column);
                // The expected kind comes from the value's type; any other type is taken to be a
                // blob.
                const Kind expected = value.isNull()                          ? Kind::Null
                                      : value.typeId() == QMetaType::LongLong ? Kind::Integer
                                      : value.typeId() == QMetaType::Double   ? Kind::Real
                                      : value.typeId() == QMetaType::QString  ? Kind::Text
                                                                              : Kind::Blob;
                const QString text = kind == Kind::Text ? QString::fromUtf8(row.utf8(column)) : QString();
                const qint64 number = kind == Kind::Integer ? row.integer(column) : 0;
                // Besides matching the value, an accessor for the wrong kind must give empty bytes
                // or zero.
                if (kind != expected || (kind == Kind::Text && text != value.toString()) ||
                    (kind == Kind::Integer && number != value.toLongLong()) ||
                    (kind != Kind::Text && !row.utf8(column).isEmpty()) ||
                    (kind != Kind::Integer && row.integer(column) != 0))
                    mismatches->append(row.names()[column] + QStringLiteral(": ") + value.toString());
            }
            // A position before the first column or past the last reports Absent.
            if (row.kind(-1) != Kind::Absent || row.kind(int(row.names().size())) != Kind::Absent)
                mismatches->append(QStringLiteral("a position of no column is not absent"));
        };
        runTask(database->forEachRow(sql, arguments, take));
        QCOMPARE(*mismatches, QStringList());
    }

    void aColumnNotInTheStatementIsAbsent() {
        const auto database = runTask(DbHelper().db());
        auto seen = std::make_shared<QList<int>>();
        auto take = [seen](const tw::RowCursor& row) {
            *seen << row.column(QLatin1StringView("b")) << row.column(QLatin1StringView("missing"));
            // value(-1) must be invalid; otherwise the marker -2 makes the comparison fail.
            if (row.value(row.column(QLatin1StringView("missing"))).isValid()) *seen << -2;
        };
        runTask(database->forEachRow(QStringLiteral("SELECT 1 AS a, 2 AS b"), {}, take));
        QCOMPARE(*seen, (QList<int>{1, -1}));
    }

    void aFailingStatementThrowsToTheCaller() {
        const auto database = runTask(DbHelper().db());
        auto calls = std::make_shared<int>(0);
        // A missing table throws AppException through runTask.
        QVERIFY_THROWS_EXCEPTION(tw::AppException,
                                 runTask(database->forEachRow(QStringLiteral("SELECT * FROM no_such_table"), {},
                                                              [calls](const tw::RowCursor&) { ++*calls; })));
        // One placeholder and no argument also throws.
        QVERIFY_THROWS_EXCEPTION(
            tw::AppException,
            runTask(database->forEachRow(QStringLiteral("SELECT ?"), {}, [calls](const tw::RowCursor&) { ++*calls; })));
        // In neither case did the callback run.
        QCOMPARE(*calls, 0);
    }

    // A step that must come before the commit (a journal that names the rows) runs on the worker,
    // not on the caller's thread, inside the transaction with the ids the inserts got; when it
    // fails, nothing is committed.
    void aStepBeforeTheCommitRunsOnTheWorkerWithTheIds_data() {
        // Runs once with a pre-commit step that succeeds and once with one that throws.
        QTest::addColumn<bool>("fails");
        QTest::newRow("the step succeeds") << false;
        QTest::newRow("the step fails") << true;
    }
    void aStepBeforeTheCommitRunsOnTheWorkerWithTheIds() {
        QFETCH(bool, fails);
        const auto database = runTask(DbHelper().db());
        // Clears the P-2 row left by batchIsAllOrNothing, so the counts below start from zero.
        runTask(database->execute(QStringLiteral("DELETE FROM tb_pedidoDetails")));
        Batch batch;
        batch.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoNum"), QStringLiteral("P-9")}});
        // A remove creates no row, so its entry in the ids list is 0.
        batch.remove(QStringLiteral("tb_pedidoDetails"), QStringLiteral("pedidoNum = ?"), {QStringLiteral("P-0")});
        batch.insert(QStringLiteral("tb_pedidoDetails"), {{QStringLiteral("pedidoNum"), QStringLiteral("P-10")}});
        // Shared pointers carry what the step sees on the worker back to the test thread.
        auto stepThread = std::make_shared<QThread*>(nullptr);
        auto stepIds = std::make_shared<QList<qint64>>();
        // The step receives the ids before the commit and can veto it by throwing.
        auto committing = database->commitGivingIds(batch, [stepThread, stepIds, fails](const QList<qint64>& ids) {
            *stepThread = QThread::currentThread();
            *stepIds = ids;
            if (fails) throw tw::AppException(QStringLiteral("the journal cannot be written"));
        });
        QList<qint64> ids;
        try {
            // The commit gives back one id per batch step, in order.
            ids = runTask(std::move(committing));
            QVERIFY(!fails);
        } catch (const tw::AppException& error) {
            QVERIFY(fails);
            // The step's own exception reaches the caller unchanged.
            QCOMPARE(error.message(), QStringLiteral("the journal cannot be written"));
        }
        QVERIFY(*stepThread);
        // The step ran on a thread other than the test's.
        QVERIFY(*stepThread != QThread::currentThread());
        QCOMPARE(stepIds->size(), 3);
        // Three steps give three entries, the middle one being the remove's 0.
        QCOMPARE(stepIds->at(1), 0);
        const Rows rows = query(database, QStringLiteral("SELECT id FROM tb_pedidoDetails ORDER BY id"));
        // When the step throws, neither insert is kept; otherwise both are.
        QCOMPARE(rows.size(), fails ? 0 : 2);
        if (fails) return;
        const QList<qint64> stored{rows.first().value(QStringLiteral("id")).toLongLong(),
                                   rows.last().value(QStringLiteral("id")).toLongLong()};
        // The ids returned are the stored ids of the two inserts, with 0 between them for the
        // remove.
        QCOMPARE(ids, (QList<qint64>{stored.first(), 0, stored.last()}));
        // The step saw the same ids the commit returned.
        QCOMPARE(*stepIds, ids);
    }

    void failedOpenIsTriedAgain() {
        const QString blocker = dir_.filePath(QStringLiteral("blocker"));
        // Creates a plain file where the database's folder would have to be.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + QStringLiteral("/tidewatch18.db");  // its folder is a file
        // The open fails because the folder path is a file.
        QVERIFY_THROWS_EXCEPTION(tw::AppException, open(path));
        QVERIFY(QFile::remove(blocker));
        // With the file gone, the same path opens at version 18, so the failed attempt was not
        // kept as the path's connection.
        QCOMPARE(userVersion(open(path)), 18);
    }
};

QTEST_GUILESS_MAIN(TestDbHelper)
#include "tst_db_helper.moc"
