#include "utils/pending_documents.h"

#include "utils/document_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <time.h>

namespace tw::pending_documents {

namespace {

const QString kImport = QStringLiteral("import");
const QString kUpdate = QStringLiteral("update");
const QString kByDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");

// An import writes its entries on the database worker while the other calls come from the UI
// thread: each reading and rewriting of the journal is done whole under this lock.
std::mutex journalLock;

struct Entry {
    QString kind;
    qint64 id = 0;
    QString user;
    // When the entry was made, in nanoseconds of the clock that stamps the files' times: a file
    // older than that was not written by the sequence.
    qint64 since = 0;
    StoredRows before;
};

qint64 fileClockNow() {
    // The kernel stamps file times with the coarse clock; a finer reading could lie after the
    // time of a file written just afterwards.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The file's modification time on that clock, or nothing when there is no file.
std::optional<qint64> modifiedAt(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

QJsonObject rowsToJson(const StoredRows& rows) {
    QJsonObject tables;
    for (auto table = rows.begin(); table != rows.end(); ++table) {
        QJsonArray list;
        for (const QVariantMap& row : table.value()) list.append(QJsonObject::fromVariantMap(row));
        tables.insert(table.key(), list);
    }
    return tables;
}

// The value as the database gave it: whole numbers as integers, texts, and NULL.
QVariant columnValue(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        return double(whole) == number ? QVariant(whole) : QVariant(number);
    }
    if (value.isBool()) return qint64(value.toBool());
    return QVariant();
}

std::optional<StoredRows> rowsFromJson(const QJsonObject& tables) {
    StoredRows rows;
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        if (!documentTables().contains(table.key()) || !table.value().isArray()) return std::nullopt;
        Rows list;
        for (const QJsonValue& row : table.value().toArray()) {
            if (!row.isObject()) return std::nullopt;
            QVariantMap columns;
            const QJsonObject object = row.toObject();
            for (auto column = object.begin(); column != object.end(); ++column)
                columns.insert(column.key(), columnValue(column.value()));
            list.append(columns);
        }
        rows.insert(table.key(), list);
    }
    return rows;
}

QByteArray lineOf(const Entry& entry) {
    QJsonObject object{{"kind", entry.kind}, {"id", entry.id}, {"user", entry.user}, {"since", entry.since}};
    if (entry.kind == kUpdate) object.insert(QStringLiteral("rows"), rowsToJson(entry.before));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Entry> entryOf(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    Entry entry;
    entry.kind = object.value(QStringLiteral("kind")).toString();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue user = object.value(QStringLiteral("user"));
    const QJsonValue since = object.value(QStringLiteral("since"));
    if ((entry.kind != kImport && entry.kind != kUpdate) || !id.isDouble() || !user.isString() || !since.isDouble())
        return std::nullopt;
    entry.id = id.toInteger();
    entry.user = user.toString();
    entry.since = since.toInteger();
    if (entry.kind == kUpdate) {
        const QJsonValue rows = object.value(QStringLiteral("rows"));
        const std::optional<StoredRows> before = rows.isObject() ? rowsFromJson(rows.toObject()) : std::nullopt;
        if (!before) return std::nullopt;
        entry.before = *before;
    }
    return entry;
}

// The journal's entries; nothing when it exists and cannot be read.
std::optional<QList<Entry>> read() {
    QFile file(journalPath());
    if (!file.exists()) return QList<Entry>();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QList<Entry> entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        std::optional<Entry> entry = entryOf(line);
        if (!entry) return std::nullopt;
        entries.append(*entry);
    }
    return entries;
}

void removeJournal() { QFile::remove(journalPath()); }

QString write(const QList<Entry>& entries) {
    if (entries.isEmpty()) {
        removeJournal();
        return {};
    }
    QByteArray text;
    for (const Entry& entry : entries) text += lineOf(entry) + '\n';
    return document_files::writePrivately(journalPath(), text);
}

QString unreadable() { return QStringLiteral("The list of pending documents cannot be read: ") + journalPath(); }

bool sameDocument(const Entry& entry, qint64 id, const QString& user) { return entry.id == id && entry.user == user; }

}  // namespace

const QStringList& documentTables() {
    static const QStringList tables{QStringLiteral("tb_documentDetails"), QStringLiteral("tb_docTitulares"),
                                    QStringLiteral("tb_docPartilhas")};
    return tables;
}

QString journalPath() { return document_files::folder() + QStringLiteral("/pending_documents"); }

QString addImported(const QList<qint64>& ids, const QString& user) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return unreadable();
    const qint64 now = fileClockNow();
    // One pass over the journal, not one per document: an import adds thousands.
    QSet<qint64> added(ids.begin(), ids.end());
    entries->removeIf(
        [&](const Entry& entry) { return entry.kind == kImport && entry.user == user && added.contains(entry.id); });
    // In the order given, each document once.
    for (const qint64 id : ids)
        if (added.remove(id)) entries->append({kImport, id, user, now, {}});
    return write(*entries);
}

QString addUpdate(qint64 id, const QString& user, const StoredRows& before) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return unreadable();
    for (const Entry& entry : *entries)
        if (entry.kind == kUpdate && sameDocument(entry, id, user)) return {};
    entries->append({kUpdate, id, user, fileClockNow(), before});
    return write(*entries);
}

QString remove(const QList<qint64>& ids, const QString& user) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return unreadable();
    const QSet<qint64> ended(ids.begin(), ids.end());
    const qsizetype removed =
        entries->removeIf([&](const Entry& entry) { return entry.user == user && ended.contains(entry.id); });
    return removed == 0 ? QString() : write(*entries);
}

void clear() {
    const std::lock_guard<std::mutex> guard(journalLock);
    removeJournal();
}

QList<Statement> putBack(qint64 id, const QString& user, const StoredRows& before) {
    Batch batch;
    for (const QString& table : documentTables()) batch.remove(table, kByDocumentAndUser, {id, user});
    for (const QString& table : documentTables())
        for (const QVariantMap& row : before.value(table)) {
            json::Object columns;
            for (auto column = row.begin(); column != row.end(); ++column)
                columns.append({column.key(), column.value()});
            batch.insert(table, columns);
        }
    return batch.statements();
}

Repair repair() {
    const std::lock_guard<std::mutex> guard(journalLock);
    Repair plan;
    const std::optional<QList<Entry>> entries = read();
    if (!entries) {
        plan.readable = false;
        return plan;
    }
    for (const Entry& entry : *entries) {
        const QString path = document_files::pdfPath(entry.id);
        if (entry.kind == kImport) {
            // The files of an import are made durable once, at its end: after a power cut one may
            // be there but empty or cut short.
            const std::optional<qint64> written = modifiedAt(path);
            if (written && *written >= entry.since && document_files::holdsWholePdf(path)) continue;
            Batch takeBack;
            for (const QString& table : documentTables())
                takeBack.remove(table, kByDocumentAndUser, {entry.id, entry.user});
            plan.statements.append(takeBack.statements());
            continue;
        }
        // An update's new file waits beside its place until its rows are committed; while it
        // waits there, the rows may be the new ones over the old file.
        const QString part = path + QStringLiteral(".part");
        if (!QFile::exists(part)) continue;
        plan.statements.append(putBack(entry.id, entry.user, entry.before));
        plan.leftovers.append(part);
    }
    return plan;
}

void finish(const Repair& done) {
    if (!done.readable) return;
    for (const QString& leftover : done.leftovers) QFile::remove(leftover);
    const std::lock_guard<std::mutex> guard(journalLock);
    removeJournal();
}

}  // namespace tw::pending_documents
