#pragma once

#include "utils/json_text.h"

#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

// Loads the SQLite C library by name and resolves every function the database layer uses.
// Start-up calls it once, before the interface is built, and stops when it gives false.
bool loadSqliteLibrary(const QString& libraryName = QStringLiteral("libsqlite3.so.0"));
bool isSqliteLibraryLoaded();

// Rows as column-to-value maps: INTEGER as qint64, REAL as double, TEXT as QString, BLOB as
// QByteArray and NULL as a null QVariant.
using Rows = QList<QVariantMap>;

// The current row of a statement being stepped on the database worker, read in place: a value
// is made only for a column asked for, and no map of the row is built. Valid only inside the
// call it is handed to.
class RowCursor {
public:
    RowCursor(sqlite3_stmt* statement, const QStringList& names) : statement_(statement), names_(names) {}

    const QStringList& names() const { return names_; }
    // The position of the named column; -1 when the statement has none of that name.
    int column(QLatin1StringView name) const;
    // The value as Rows hold it; an invalid QVariant for a position of no column.
    QVariant value(int column) const;

    // Reading in place, for long results: no QVariant, and no QString until one is wanted.
    enum class Kind { Absent, Null, Integer, Real, Text, Blob };
    Kind kind(int column) const;
    // The UTF-8 bytes of a text column, valid until the next row; empty for other kinds.
    QByteArrayView utf8(int column) const;
    // The number of an integer column; 0 for other kinds.
    qint64 integer(int column) const;

private:
    sqlite3_stmt* statement_;
    const QStringList& names_;
};

// One SQL statement with its values, always passed as bound parameters.
struct Statement {
    QString sql;
    QVariantList arguments;
};

// Stands, among the values of a batch's statement, for the row id that an earlier insert of the
// same batch received (Batch::insertedId).
struct InsertedRowId {
    int statement = -1;
};

// Writes collected to be committed together in one transaction, without per-statement results.
class Batch {
public:
    // Returns the insert's position in the batch, for insertedId.
    int insert(const QString& table, const json::Object& values);
    void update(const QString& table, const json::Object& values, const QString& where,
                const QVariantList& whereArguments = {});
    void remove(const QString& table, const QString& where = {}, const QVariantList& whereArguments = {});
    void execute(const QString& sql, const QVariantList& arguments = {});
    // A value that the commit replaces with the row id the insert at that position received, so
    // that rows can point at a row written in the same transaction.
    static QVariant insertedId(int statement);

    const QList<Statement>& statements() const { return statements_; }

private:
    QList<Statement> statements_;
};

// An open database connection. Every call runs on the database layer's one background worker,
// in the order submitted, and is answered on the caller's thread. Failures throw AppException
// carrying SQLite's message.
class Database {
public:
    Database(sqlite3* handle, QString path) : handle_(handle), path_(std::move(path)) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    QCoro::Task<Rows> rawQuery(QString sql, QVariantList arguments = {});
    // Hands each row of the query, in order, to take on the database worker, so that a long
    // result becomes records there without a map per row; take must only touch what it owns.
    QCoro::Task<> forEachRow(QString sql, QVariantList arguments, std::function<void(const RowCursor&)> take);
    // SELECT of the named columns (all when empty) with an optional where clause.
    QCoro::Task<Rows> query(QString table, QStringList columns = {}, QString where = {},
                            QVariantList whereArguments = {});
    QCoro::Task<> execute(QString sql, QVariantList arguments = {});
    // Commits every statement of the batch, or none of them.
    QCoro::Task<> commit(Batch batch);
    // The same, and gives the row id that each statement's insert received, by its position in
    // the batch (0 for a statement that inserts nothing). beforeCommit, when given, runs on the
    // worker inside the transaction, once every statement has run and just before the commit,
    // with those ids: a file that must name the rows before they are committed is written there,
    // off the caller's thread. When it throws, nothing is committed and the exception reaches the
    // caller.
    QCoro::Task<QList<qint64>> commitGivingIds(Batch batch,
                                               std::function<void(const QList<qint64>&)> beforeCommit = {});

private:
    sqlite3* handle_;
    QString path_;
};

// Opens "tidewatch18.db" (schema version 18) on first use and keeps that one connection for
// the process.
class DbHelper {
public:
    static constexpr QLatin1StringView kFileName{"tidewatch18.db"};
    static constexpr int kVersion = 18;

    // The one connection; opens it on first use. A failed open is tried again next time.
    QCoro::Task<std::shared_ptr<Database>> db();
    // Opens (or gives the already open connection to) a file, creating its tables when new.
    QCoro::Task<std::shared_ptr<Database>> initDb(QString path = defaultPath());

    // In the application-data folder of the user.
    static QString defaultPath();
    // The CREATE TABLE statements of the thirteen tables, in the order they are run.
    static const QStringList& createStatements();
};

}  // namespace tw

Q_DECLARE_METATYPE(tw::InsertedRowId)
