/*
 * Wraps a SQLite C library loaded at run time behind Qt coroutines. loadSqliteLibrary resolves the
 * needed functions once into a module-level table, and api() hands that table out or throws until
 * loading has succeeded. Every database call is packaged as a job for one Worker thread, which
 * runs jobs in submission order and answers through a QFuture that the calling coroutine awaits.
 * open prepares a file (creation, WAL mode, schema version, replay of the pending-documents
 * journal) and caches the connection by absolute path, while DbHelper::db keeps one connection for
 * the process. Batch collects parameterized statements, and commitStatements runs them in one
 * transaction, swapping InsertedRowId placeholders for the row ids of earlier inserts.
 */
#include "utils/db_helper.h"

#include "model/access_requests_object.h"
#include "model/app_parameters_object.h"
#include "model/broken_box_submission_model.h"
#include "model/captured_deep_sea_species_model.h"
#include "model/crew_details_model.h"
#include "model/crew_member_details_model.h"
#include "model/doc_partilhas.h"
#include "model/doc_titulares.h"
#include "model/document_details_model.h"
#include "model/notification_model_bd.h"
#include "model/person_object.h"
#include "model/reported_capture_model.h"
#include "model/request_details_model.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/fault_point.h"
#include "utils/pending_documents.h"
#include "utils/sqlite_library.h"
#include "utils/user_files.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QThread>

#include <dlfcn.h>

#include <functional>
#include <map>

namespace tw {

namespace sqlite {
namespace {
// The resolved function pointers. They are only handed out once isLoaded is set, so a table from a
// failed, partly resolved attempt is never returned.
Functions loaded;
bool isLoaded = false;
}  // namespace

// Null until a load has resolved every function; api() turns that null into an exception.
const Functions* functions() { return isLoaded ? &loaded : nullptr; }
}  // namespace sqlite

// Once a load succeeds, later calls return true without opening the library again. After a failure
// isLoaded stays false, so a later call tries again. RTLD_NOW resolves the library's own symbols
// at dlopen, and RTLD_LOCAL keeps them out of the global namespace.
bool loadSqliteLibrary(const QString& libraryName) {
    if (sqlite::isLoaded) return true;
    void* library = dlopen(libraryName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        console::printLine(QStringLiteral("Cannot load the SQLite library %1: %2")
                               .arg(libraryName, QString::fromLocal8Bit(dlerror())));
        return false;
    }
    bool complete = true;
    // The generic lambda casts dlsym's void* to the exact pointer type of the field it receives,
    // so one helper serves every signature. It keeps going after a missing name, so all missing
    // functions are reported in one pass.
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function) {
            console::printLine(
                QStringLiteral("The SQLite library %1 lacks %2").arg(libraryName, QLatin1StringView(name)));
            complete = false;
        }
    };
    sqlite::Functions& f = sqlite::loaded;
    resolve(f.open_v2, "sqlite3_open_v2");
    resolve(f.close_v2, "sqlite3_close_v2");
    resolve(f.errmsg, "sqlite3_errmsg");
    resolve(f.busy_timeout, "sqlite3_busy_timeout");
    resolve(f.get_autocommit, "sqlite3_get_autocommit");
    resolve(f.prepare_v2, "sqlite3_prepare_v2");
    resolve(f.finalize, "sqlite3_finalize");
    resolve(f.step, "sqlite3_step");
    resolve(f.bind_parameter_count, "sqlite3_bind_parameter_count");
    resolve(f.bind_null, "sqlite3_bind_null");
    resolve(f.bind_int64, "sqlite3_bind_int64");
    resolve(f.bind_double, "sqlite3_bind_double");
    resolve(f.bind_text, "sqlite3_bind_text");
    resolve(f.bind_blob, "sqlite3_bind_blob");
    resolve(f.column_count, "sqlite3_column_count");
    resolve(f.column_name, "sqlite3_column_name");
    resolve(f.column_type, "sqlite3_column_type");
    resolve(f.column_int64, "sqlite3_column_int64");
    resolve(f.column_double, "sqlite3_column_double");
    resolve(f.column_text, "sqlite3_column_text");
    resolve(f.column_blob, "sqlite3_column_blob");
    resolve(f.column_bytes, "sqlite3_column_bytes");
    // With any function missing, the library is closed and nothing is marked loaded, so
    // functions() keeps returning null.
    if (!complete) {
        dlclose(library);
        return false;
    }
    sqlite::isLoaded = true;
    return true;
}

bool isSqliteLibraryLoaded() { return sqlite::isLoaded; }

namespace {

// Every SQLite call goes through this accessor, so using the database layer before a successful
// loadSqliteLibrary throws AppException instead of dereferencing null.
const sqlite::Functions& api() {
    if (const auto* functions = sqlite::functions()) return *functions;
    throw AppException(QStringLiteral("DatabaseException: the SQLite library is not loaded"));
}

// The one background thread that runs every database call, in the order submitted.
class Worker {
public:
    // The context object lives on the worker thread, so a queued invocation on it runs there; the
    // thread starts before any job can be queued.
    Worker() {
        context_.moveToThread(&thread_);
        thread_.setObjectName(QStringLiteral("tidewatch-sqlite"));
        thread_.start();
    }
    // quit ends the thread's event loop and wait blocks until it has returned, so the QThread is
    // not destroyed while it is running.
    ~Worker() {
        thread_.quit();
        thread_.wait();
    }

    // Posts the job to the worker's event loop with a queued call, so jobs run one at a time in
    // posting order. The promise is shared because both the returned future and the queued lambda
    // need it alive. An exception is stored in the promise and rethrown where the future is
    // awaited. finish runs on both paths, so an awaiter is always released.
    template <class T>
    QFuture<T> submit(std::function<T()> job) {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(
            &context_,
            [promise, job = std::move(job)] {
                try {
                    if constexpr (std::is_void_v<T>) job();
                    else promise->addResult(job());
                } catch (...) {
                    promise->setException(std::current_exception());
                }
                promise->finish();
            },
            Qt::QueuedConnection);
        return future;
    }

private:
    QThread thread_;
    QObject context_;
};

// A function-local static: the worker thread is created on the first database call and stopped at
// program exit.
Worker& worker() {
    static Worker instance;
    return instance;
}

// The message comes from the connection's latest error, so this must be called straight after the
// failing SQLite call, before another call on the handle replaces it.
[[noreturn]] void fail(sqlite3* handle, const QString& sql) {
    throw AppException(
        QStringLiteral("DatabaseException(%1) sql '%2'").arg(QString::fromUtf8(api().errmsg(handle)), sql));
}

// index is 1-based, as SQLite numbers parameters. An invalid or null QVariant binds NULL. Bool and
// the integer types bind as 64-bit integers, so true becomes 1. A double binds as REAL, a
// QByteArray as BLOB, and anything else as its toString text in UTF-8.
void bind(sqlite3* handle, sqlite3_stmt* statement, int index, const QVariant& value, const QString& sql) {
    const auto& f = api();
    int status = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        status = f.bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: status = f.bind_int64(statement, index, value.toLongLong()); break;
        case QMetaType::Double: status = f.bind_double(statement, index, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because the local
            // QByteArray is destroyed at the end of this block, before the statement steps.
            status = f.bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            status = f.bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (status != SQLITE_OK) fail(handle, sql);
}

// Steps one statement on the worker thread, handing each row to take.
void step(sqlite3* handle, const QString& sql, const QVariantList& arguments,
          const std::function<void(const RowCursor&)>& take) {
    const auto& f = api();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The byte length is passed so SQLite need not scan for a terminator. With a null tail
    // pointer, only the first statement in sql is compiled.
    if (f.prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) fail(handle, sql);
    // From here on the statement is finalized on every exit, including a throw from binding, from
    // stepping or from take.
    const std::unique_ptr<sqlite3_stmt, decltype(f.finalize)> owner(statement, f.finalize);
    // A count mismatch is refused before anything is bound. For example, "DELETE FROM t WHERE a =
    // ? AND b = ?" given one value throws here, where SQLite would otherwise run it with b bound
    // to NULL.
    if (f.bind_parameter_count(statement) != arguments.size())
        throw AppException(QStringLiteral("DatabaseException: '%1' takes %2 values, %3 given")
                               .arg(sql)
                               .arg(f.bind_parameter_count(statement))
                               .arg(arguments.size()));
    for (int i = 0; i < arguments.size(); ++i) bind(handle, statement, i + 1, arguments[i], sql);
    // The names once per statement: every row shares them.
    QStringList names;
    for (int column = 0; column < f.column_count(statement); ++column)
        names.append(QString::fromUtf8(f.column_name(statement, column)));
    // The cursor keeps a reference to names, which lives only until step returns, so take must not
    // keep the cursor.
    const RowCursor cursor(statement, names);
    // Any status other than SQLITE_ROW or SQLITE_DONE (busy after the timeout, a constraint
    // violation) throws. Rows already handed to take stay handed.
    for (;;) {
        const int status = f.step(statement);
        if (status == SQLITE_DONE) break;
        if (status != SQLITE_ROW) fail(handle, sql);
        take(cursor);
    }
}

// Runs one statement on the worker thread.
Rows run(sqlite3* handle, const QString& sql, const QVariantList& arguments = {}) {
    Rows rows;
    // Builds one map per row, keyed by column name. A later column with the same name as an
    // earlier one replaces it, since QVariantMap::insert overwrites. A statement that returns no
    // rows, such as DDL or an INSERT, gives an empty list.
    step(handle, sql, arguments, [&rows](const RowCursor& cursor) {
        QVariantMap row;
        for (int column = 0; column < cursor.names().size(); ++column)
            row.insert(cursor.names()[column], cursor.value(column));
        rows.append(std::move(row));
    });
    return rows;
}

// Runs statements inside one transaction: all of them take effect, or none.
void runInTransaction(sqlite3* handle, const char* begin, const std::function<void()>& work) {
    // begin is the caller's BEGIN form. IMMEDIATE or EXCLUSIVE takes the write lock at the start
    // rather than at the first write.
    run(handle, QString::fromLatin1(begin));
    try {
        work();
        run(handle, QStringLiteral("COMMIT"));
    } catch (...) {
        // After some failures SQLite has rolled the transaction back itself (a COMMIT whose sync
        // of the log failed, say): a ROLLBACK would fail then, and its error would hide the cause.
        if (!api().get_autocommit(handle)) run(handle, QStringLiteral("ROLLBACK"));
        // The original exception is rethrown, so the caller sees why work or COMMIT failed.
        throw;
    }
}

qint64 userVersion(sqlite3* handle) {
    return run(handle, QStringLiteral("PRAGMA user_version"))
        .value(0)
        .value(QStringLiteral("user_version"))
        .toLongLong();
}

// Quotes a name as an SQL identifier and doubles any quote inside it. For example, ab"c becomes
// "ab""c", so a name cannot end the quoting. Table and column names are quoted this way because
// only values can be bound.
QString identifier(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// where is spliced in as SQL text, and its values travel separately as bound arguments. An empty
// where gives no clause, so the statement covers every row.
QString whereClause(const QString& where) { return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where; }

void createTables(sqlite3* handle) {
    // open calls this inside its EXCLUSIVE transaction, so a failing CREATE leaves no half-made
    // schema behind.
    for (const QString& statement : DbHelper::createStatements()) run(handle, statement);
}

// Opened connections by absolute path; touched on the worker thread only.
std::map<QString, std::shared_ptr<Database>>& openConnections() {
    // Keyed by the cleaned absolute path, so two spellings of the same file share one connection.
    // Nothing here removes an entry.
    static std::map<QString, std::shared_ptr<Database>> connections;
    return connections;
}

// The download ids of the documents stored for any user.
QSet<qint64> storedDocuments(sqlite3* handle) {
    QSet<qint64> ids;
    // DISTINCT means a document stored for several users yields its id once.
    for (const QVariantMap& row : run(handle, QStringLiteral("SELECT DISTINCT docIdDownload FROM tb_documentDetails")))
        ids.insert(row.value(QStringLiteral("docIdDownload")).toLongLong());
    return ids;
}

// One entry of the journal under a savepoint of its own, inside the repair's transaction: one that
// cannot be applied leaves the others applied, and is set aside.
void apply(sqlite3* handle, const pending_documents::EntryRepair& entry, pending_documents::Applied& applied) {
    // A savepoint nested in the open transaction. ROLLBACK TO undoes only this entry's statements,
    // and RELEASE then drops the savepoint so the next entry can reuse its name.
    run(handle, QStringLiteral("SAVEPOINT journalEntry"));
    try {
        // An entry without a check query is judged against an empty result. An entry that does not
        // hold is released unchanged and is recorded neither as held nor as failed.
        const bool holds =
            entry.holds(entry.rowsNow.sql.isEmpty() ? Rows() : run(handle, entry.rowsNow.sql, entry.rowsNow.arguments));
        if (holds)
            for (const Statement& statement : entry.statements) run(handle, statement.sql, statement.arguments);
        run(handle, QStringLiteral("RELEASE journalEntry"));
        if (holds) applied.held.insert(entry.document);
    } catch (...) {
        console::printLine(QStringLiteral("Uma entrada da lista de documentos pendentes não foi aplicada: ") +
                           errorText(std::current_exception()));
        // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed. If either call
        // throws, the exception leaves apply and the whole repair transaction rolls back.
        run(handle, QStringLiteral("ROLLBACK TO journalEntry"));
        run(handle, QStringLiteral("RELEASE journalEntry"));
        applied.failed.append(entry.line);
    }
}

// Reached only through initDb's job, so it runs on the worker thread, which is what keeps the
// connection map single-threaded.
std::shared_ptr<Database> open(const QString& requestedPath) {
    const auto& f = api();
    // Both a relative path and one with ".." segments resolve to the same cleaned absolute key.
    // For example, data/../data/x.db run from /home/u becomes /home/u/data/x.db.
    const QString path = QDir::cleanPath(QFileInfo(requestedPath).absoluteFilePath());
    if (auto found = openConnections().find(path); found != openConnections().end()) return found->second;
    if (!QFileInfo::exists(path)) {
        if (!user_files::makeFolder(QFileInfo(path).absolutePath()))
            throw AppException(QStringLiteral("DatabaseException: cannot create the folder of %1").arg(path));
        // Made empty with the user's mode before SQLite opens it: its journal, WAL and shared
        // memory files take the database file's mode.
        QFile created(path);
        // NewOnly fails when the file already exists. The existence check then accepts a file made
        // by someone else in the meantime instead of throwing.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, user_files::kFilePermissions) &&
            !QFileInfo::exists(path))
            throw AppException(QStringLiteral("DatabaseException: cannot create %1").arg(path));
    }
    sqlite3* handle = nullptr;
    const QByteArray nativePath = QFile::encodeName(path);
    // On failure SQLite may still return a handle that carries the error. The message is read from
    // it before it is closed; a null handle is reported as out of memory.
    if (f.open_v2(nativePath.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(f.errmsg(handle)) : QStringLiteral("out of memory");
        f.close_v2(handle);
        throw AppException(QStringLiteral("DatabaseException(%1) open '%2'").arg(message, path));
    }
    try {
        // A locked database is retried for up to 5000 milliseconds before a statement fails as
        // busy.
        f.busy_timeout(handle, 5000);
        // WAL lets readers proceed while the worker writes. The mode is stored in the file, so
        // later opens keep it.
        run(handle, QStringLiteral("PRAGMA journal_mode = WAL"));
        // Every commit durable before it is answered: the journal of pending documents lets go of
        // an entry only once the rows it guards are on disk, and the window tells only of what is.
        run(handle, QStringLiteral("PRAGMA synchronous = FULL"));
        // Checked first without a transaction, so a file that is already current opens without an
        // exclusive lock. It is checked again inside the transaction, where the lock holds it
        // steady.
        if (userVersion(handle) != DbHelper::kVersion) {
            runInTransaction(handle, "BEGIN EXCLUSIVE", [handle] {
                // There is no upgrade or downgrade step: only a new file gets its tables.
                const qint64 version = userVersion(handle);
                // Only a file at version 0 gets its tables. A file at any other version only has
                // its number rewritten.
                if (version == 0) createTables(handle);
                if (version != DbHelper::kVersion)
                    run(handle, QStringLiteral("PRAGMA user_version = %1").arg(DbHelper::kVersion));
            });
        }
        try {
            // The index statement runs on every open, after the schema step, outside any explicit
            // transaction.
            run(handle, QString(DocTitulares::byDocument));
        } catch (...) {
            // Only the lists' speed depends on it: a file of another release without the table still opens.
            console::printLine(QStringLiteral("O índice dos titulares não foi criado: ") +
                               errorText(std::current_exception()));
        }
        // Rows that an import or update wrote just before the program stopped, ahead of their files.
        pending_documents::removeLeftovers();
        // The journal is read and applied before the connection is handed out, so no caller sees
        // rows the journal still guards.
        const pending_documents::Repair repair = pending_documents::repair();
        try {
            pending_documents::Applied applied;
            pending_documents::TakeBack back;
            if (repair.found)
                runInTransaction(handle, "BEGIN IMMEDIATE", [&] {
                    for (const pending_documents::EntryRepair& entry : repair.entries) apply(handle, entry, applied);
                    // When nothing was set aside, the transaction commits with just the applied
                    // entries.
                    if (!applied.setsAside(repair)) return;
                    // What the lines set aside described is unknown: every row left without its
                    // whole file goes, for the next pass to offer its document again, and the
                    // documents they still name are offered for update again.
                    back = pending_documents::takeBackWithoutWholeFile(storedDocuments(handle));
                    for (const Statement& statement : back.statements) run(handle, statement.sql, statement.arguments);
                    for (const Statement& statement : pending_documents::offerAgain(repair, applied))
                        run(handle, statement.sql, statement.arguments);
                });
            // Runs after the commit, with the stored ids read afresh, so finish judges the journal
            // against what is now in the file.
            if (repair.found) pending_documents::finish(repair, applied, storedDocuments(handle), back);
        } catch (...) {
            // The journal stays for the next opening; the database is usable meanwhile.
            console::printLine(QStringLiteral("A lista de documentos pendentes não foi aplicada: ") +
                               errorText(std::current_exception()));
        }
    } catch (...) {
        // Any failure after the open closes the handle before rethrowing, so a failed open never
        // enters the map and the next attempt starts fresh.
        f.close_v2(handle);
        throw;
    }
    // The connection joins the map only after every preceding step has succeeded.
    auto database = std::make_shared<Database>(handle, path);
    openConnections().emplace(path, database);
    return database;
}

std::shared_ptr<Database>& connectionSlot() {
    // The process-wide connection returned by DbHelper::db; empty until the first successful open.
    static std::shared_ptr<Database> slot;
    return slot;
}

// Runs the statements in one transaction. With giveIds, the row id of each statement's insert
// is read back (0 for a statement that inserts nothing); otherwise only those that later
// statements take.
QList<qint64> commitStatements(sqlite3* handle, const QList<Statement>& statements, bool giveIds,
                               const std::function<void(const QList<qint64>&)>& beforeCommit = {}) {
    // With giveIds false the list stays empty. Otherwise it holds one zero per statement, and only
    // INSERTs overwrite theirs.
    QList<qint64> given(giveIds ? statements.size() : 0, 0);
    const QString lastId = QStringLiteral("SELECT last_insert_rowid() AS id");
    runInTransaction(handle, "BEGIN IMMEDIATE", [&] {
        // A first pass finds which statements' row ids are taken by an InsertedRowId anywhere in
        // the batch, so that last_insert_rowid is read only after those statements. Each entry
        // starts as an invalid QVariant.
        const QMetaType idType = QMetaType::fromType<InsertedRowId>();
        std::map<int, QVariant> ids;  // the row ids that later statements take, by statement
        for (const Statement& statement : statements)
            for (const QVariant& value : statement.arguments)
                if (value.metaType() == idType) ids.emplace(value.value<InsertedRowId>().statement, QVariant());
        for (int index = 0; index < statements.size(); ++index) {
            QVariantList arguments = statements[index].arguments;
            for (QVariant& value : arguments) {
                if (value.metaType() != idType) continue;
                const auto found = ids.find(value.value<InsertedRowId>().statement);
                // A reference to the statement itself or to a later one is still invalid here and
                // throws, rolling back the whole batch. For example, statement 2 taking
                // insertedId(0) gets the id read after statement 0, while taking insertedId(3)
                // throws.
                if (found == ids.end() || !found->second.isValid())
                    throw AppException(QStringLiteral("DatabaseException: '%1' takes the id of a later insert")
                                           .arg(statements[index].sql));
                value = found->second;
            }
            run(handle, statements[index].sql, arguments);
            // The id is read straight after the statement, before the next one can change
            // last_insert_rowid. For a statement that inserts nothing, this is the connection's
            // previous insert.
            if (auto wanted = ids.find(index); wanted != ids.end())
                wanted->second = run(handle, lastId).value(0).value(QStringLiteral("id"));
            // Only SQL that begins with exactly "INSERT " gets its id. Lowercase "insert" or
            // "REPLACE INTO" keeps 0.
            if (giveIds && statements[index].sql.startsWith(QLatin1String("INSERT ")))
                given[index] = run(handle, lastId).value(0).value(QStringLiteral("id")).toLongLong();
        }
        // Runs inside the transaction after every statement, so a throw here rolls everything back
        // through runInTransaction.
        if (beforeCommit) beforeCommit(given);
    });
    // Where a test asks for it, the commit that took place reports the failed sync that may leave
    // its rows in the log for the next opening to replay.
    if (fault_point::fails(u"commit")) throw AppException(QStringLiteral("DatabaseException(disk I/O error) COMMIT"));
    return given;
}

}  // namespace

// Columns follow the object's iteration order and each value becomes a bound ?. For example, a
// table t with values for a and b yields INSERT INTO "t" ("a", "b") VALUES (?, ?). The returned
// position is what insertedId takes.
int Batch::insert(const QString& table, const json::Object& values) {
    QStringList columns;
    QStringList marks;
    QVariantList arguments;
    for (const auto& [column, value] : values) {
        columns.append(identifier(column));
        marks.append(QStringLiteral("?"));
        arguments.append(value);
    }
    statements_.append(
        {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(identifier(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         arguments});
    return int(statements_.size()) - 1;
}

// The position is not checked here; commitStatements checks it when the batch runs.
QVariant Batch::insertedId(int statement) { return QVariant::fromValue(InsertedRowId{statement}); }

void Batch::update(const QString& table, const json::Object& values, const QString& where,
                   const QVariantList& whereArguments) {
    // The SET values are bound first and the where values after them, matching the order of the ?
    // marks in the text. An empty where updates every row.
    QStringList assignments;
    QVariantList arguments;
    for (const auto& [column, value] : values) {
        assignments.append(identifier(column) + QStringLiteral(" = ?"));
        arguments.append(value);
    }
    statements_.append(
        {QStringLiteral("UPDATE %1 SET %2").arg(identifier(table), assignments.join(QStringLiteral(", "))) +
             whereClause(where),
         arguments + whereArguments});
}

void Batch::remove(const QString& table, const QString& where, const QVariantList& whereArguments) {
    // An empty where deletes every row of the table.
    statements_.append({QStringLiteral("DELETE FROM %1").arg(identifier(table)) + whereClause(where), whereArguments});
}

// The SQL is kept exactly as given, and only its values are bound.
void Batch::execute(const QString& sql, const QVariantList& arguments) { statements_.append({sql, arguments}); }

// A linear, case-sensitive search where the first match wins. Looking a column up once before
// stepping avoids a search per row.
int RowCursor::column(QLatin1StringView name) const {
    for (int column = 0; column < names_.size(); ++column)
        if (names_[column] == name) return column;
    return -1;
}

QVariant RowCursor::value(int column) const {
    if (column < 0 || column >= names_.size()) return {};
    const auto& f = api();
    // Dispatches on the storage class of this cell, not on the declared column type, so one column
    // can yield different types in different rows.
    switch (f.column_type(statement_, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(f.column_int64(statement_, column)));
    case SQLITE_FLOAT: return QVariant(f.column_double(statement_, column));
    case SQLITE_TEXT:
        // The length is passed, so text containing a NUL byte is kept whole.
        return QString::fromUtf8(reinterpret_cast<const char*>(f.column_text(statement_, column)),
                                 f.column_bytes(statement_, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(f.column_blob(statement_, column)),
                          f.column_bytes(statement_, column));
    // Reached for SQLITE_NULL, giving a null QVariant.
    default: return QVariant();
    }
}

RowCursor::Kind RowCursor::kind(int column) const {
    // A position past the columns gives Absent, which is distinct from Null for a column that
    // holds NULL.
    if (column < 0 || column >= names_.size()) return Kind::Absent;
    switch (api().column_type(statement_, column)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Null;
    }
}

QByteArrayView RowCursor::utf8(int column) const {
    if (kind(column) != Kind::Text) return {};
    const auto& f = api();
    // The text first, then its length: asking for the text may convert the value in place.
    const auto* text = reinterpret_cast<const char*>(f.column_text(statement_, column));
    return QByteArrayView(text, f.column_bytes(statement_, column));
}

qint64 RowCursor::integer(int column) const {
    // A REAL or a numeric text column gives 0; no conversion is attempted.
    return kind(column) == Kind::Integer ? qint64(api().column_int64(statement_, column)) : 0;
}

QCoro::Task<> Database::forEachRow(QString sql, QVariantList arguments, std::function<void(const RowCursor&)> take) {
    // Only copies go into the job: the handle, the SQL and the arguments. take runs on the worker
    // while this coroutine waits.
    sqlite3* handle = handle_;
    QFuture<void> done =
        worker().submit<void>([handle, sql, arguments, take = std::move(take)] { step(handle, sql, arguments, take); });
    co_await done;
}

QCoro::Task<Rows> Database::rawQuery(QString sql, QVariantList arguments) {
    sqlite3* handle = handle_;
    // The job is made outside the co_await expression: GCC 12 destroys lambda temporaries
    // inside one twice.
    QFuture<Rows> rows = worker().submit<Rows>([handle, sql, arguments] { return run(handle, sql, arguments); });
    co_return co_await rows;
}

QCoro::Task<Rows> Database::query(QString table, QStringList columns, QString where, QVariantList whereArguments) {
    QStringList names;
    // Every column name is quoted; an empty list selects *. For example, table t with columns a
    // and b gives SELECT "a", "b" FROM "t".
    for (const QString& column : columns) names.append(identifier(column));
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(names.isEmpty() ? QStringLiteral("*") : names.join(QStringLiteral(", ")), identifier(table)) +
        whereClause(where);
    co_return co_await rawQuery(sql, whereArguments);
}

// Runs through rawQuery and discards any rows.
QCoro::Task<> Database::execute(QString sql, QVariantList arguments) { co_await rawQuery(sql, arguments); }

QCoro::Task<> Database::commit(Batch batch) {
    sqlite3* handle = handle_;
    // The batch moves into the job, so that its thousands of values are freed on the worker.
    QFuture<QList<qint64>> committed = worker().submit<QList<qint64>>(
        [handle, batch = std::move(batch)] { return commitStatements(handle, batch.statements(), false); });
    co_await committed;
}

QCoro::Task<QList<qint64>> Database::commitGivingIds(Batch batch,
                                                     std::function<void(const QList<qint64>&)> beforeCommit) {
    sqlite3* handle = handle_;
    QFuture<QList<qint64>> committed =
        worker().submit<QList<qint64>>([handle, batch = std::move(batch), beforeCommit = std::move(beforeCommit)] {
            return commitStatements(handle, batch.statements(), true, beforeCommit);
        });
    co_return co_await committed;
}

QCoro::Task<std::shared_ptr<Database>> DbHelper::db() {
    // The slot stays empty when initDb throws, so the next call tries again. Overlapping first
    // calls each submit an open, but jobs run in order, so the later one finds the first
    // connection in the map.
    if (!connectionSlot()) connectionSlot() = co_await initDb();
    // Until a window could show it.
    pending_documents::tellSetAside();
    co_return connectionSlot();
}

QCoro::Task<std::shared_ptr<Database>> DbHelper::initDb(QString path) {
    QFuture<std::shared_ptr<Database>> database =
        worker().submit<std::shared_ptr<Database>>([path] { return open(path); });
    co_return co_await database;
}

// The file sits directly in the user's data folder.
QString DbHelper::defaultPath() { return user_files::dataFolder() + u'/' + QString(kFileName); }

const QStringList& DbHelper::createStatements() {
    // Built once on first use. createTables runs these in this order on a new file.
    static const QStringList statements{QString(DocumentDetailsModel::create),
                                        QString(DocTitulares::create),
                                        QString(DocPartilhas::create),
                                        QString(RequestDetailsModel::create),
                                        QString(CrewDetailsModel::create),
                                        QString(CrewMemberDetailsModel::create),
                                        QString(AppParametersObject::create),
                                        QString(NotificationModelBD::create),
                                        QString(PersonObject::create),
                                        QString(AccessRequestsObject::create),
                                        QString(BrokenBoxSubmissionModel::create),
                                        QString(ReportedCaptureModel::create),
                                        QString(CapturedDeepSeaSpeciesModel::create)};
    return statements;
}

}  // namespace tw
