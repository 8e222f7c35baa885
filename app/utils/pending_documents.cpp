#include "utils/pending_documents.h"

#include "l10n/shell_texts.h"
#include "utils/console.h"
#include "utils/document_files.h"
#include "utils/failure_notice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <optional>

namespace tw::pending_documents {

namespace {

using document_files::FileIdentity;

const QString kImport = QStringLiteral("import");
const QString kUpdate = QStringLiteral("update");
const QString kByDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");
const QString kOneRowOfDocumentAndUser = QStringLiteral("id = ? AND docIdDownload = ? AND idUserEntity = ?");

// An import writes its entries on the database worker while the other calls come from the UI
// thread: each reading and rewriting of the journal is done whole under this lock.
std::mutex journalLock;

struct Entry {
    QString kind;
    QString token;
    qint64 id = 0;
    QString user;
    // The file at the document's place when the entry was made; none when there was none.
    std::optional<FileIdentity> file;
    // An import's rows.
    RowIds inserted;
    // The rows an update replaces.
    StoredRows before;
};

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

QJsonObject rowIdsToJson(const RowIds& ids) {
    QJsonObject tables;
    for (auto table = ids.begin(); table != ids.end(); ++table) {
        QJsonArray list;
        for (const qint64 id : table.value()) list.append(id);
        tables.insert(table.key(), list);
    }
    return tables;
}

std::optional<RowIds> rowIdsFromJson(const QJsonObject& tables) {
    RowIds ids;
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        if (!documentTables().contains(table.key()) || !table.value().isArray()) return std::nullopt;
        QList<qint64> list;
        for (const QJsonValue& id : table.value().toArray()) {
            if (!id.isDouble() || id.toInteger() <= 0) return std::nullopt;
            list.append(id.toInteger());
        }
        ids.insert(table.key(), list);
    }
    return ids;
}

// Device and inode numbers as decimal texts: JSON numbers hold 53 bits only.
QJsonValue identityToJson(const std::optional<FileIdentity>& file) {
    if (!file) return QJsonValue::Null;
    return QJsonObject{
        {"device", QString::number(file->device)}, {"inode", QString::number(file->inode)}, {"size", file->size}};
}

// Nothing inside the optional when there was no file; nothing at all when unreadable.
std::optional<std::optional<FileIdentity>> identityFromJson(const QJsonValue& value) {
    if (value.isNull()) return std::optional<FileIdentity>();
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    bool deviceRead = false;
    bool inodeRead = false;
    FileIdentity file;
    file.device = object.value(QStringLiteral("device")).toString().toULongLong(&deviceRead);
    file.inode = object.value(QStringLiteral("inode")).toString().toULongLong(&inodeRead);
    const QJsonValue size = object.value(QStringLiteral("size"));
    if (!deviceRead || !inodeRead || !size.isDouble()) return std::nullopt;
    file.size = size.toInteger();
    return std::optional<FileIdentity>(file);
}

QByteArray lineOf(const Entry& entry) {
    QJsonObject object{{"kind", entry.kind},
                       {"token", entry.token},
                       {"id", entry.id},
                       {"user", entry.user},
                       {"file", identityToJson(entry.file)}};
    if (entry.kind == kImport) object.insert(QStringLiteral("inserted"), rowIdsToJson(entry.inserted));
    else object.insert(QStringLiteral("rows"), rowsToJson(entry.before));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Entry> entryOf(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    Entry entry;
    entry.kind = object.value(QStringLiteral("kind")).toString();
    entry.token = object.value(QStringLiteral("token")).toString();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue user = object.value(QStringLiteral("user"));
    if ((entry.kind != kImport && entry.kind != kUpdate) || entry.token.isEmpty() || !id.isDouble() ||
        !user.isString() || !object.contains(QStringLiteral("file")))
        return std::nullopt;
    entry.id = id.toInteger();
    entry.user = user.toString();
    const auto file = identityFromJson(object.value(QStringLiteral("file")));
    if (!file) return std::nullopt;
    entry.file = *file;
    if (entry.kind == kImport) {
        const QJsonValue inserted = object.value(QStringLiteral("inserted"));
        const std::optional<RowIds> ids = inserted.isObject() ? rowIdsFromJson(inserted.toObject()) : std::nullopt;
        if (!ids) return std::nullopt;
        entry.inserted = *ids;
    } else {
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

QString write(const QList<Entry>& entries) {
    if (entries.isEmpty()) return document_files::removeDurably(journalPath());
    QByteArray text;
    for (const Entry& entry : entries) text += lineOf(entry) + '\n';
    return document_files::writePrivately(journalPath(), text);
}

QString unreadable() { return QStringLiteral("The list of pending documents cannot be read: ") + journalPath(); }

QString newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Kept aside under a name of its own with the time, for whoever looks into it; none of the
// program's names.
QString setAsideUnreadable() {
    const QString aside = document_files::folder() + QStringLiteral("/pending_documents-unreadable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString error = document_files::renameDurably(journalPath(), aside);
    if (error.isEmpty()) return aside;
    console::printLine(QStringLiteral("A lista de documentos pendentes não pode ser posta de parte: ") + error);
    return QFileInfo::exists(aside) ? aside : QString();
}

// What a write stopped halfway leaves: a file written aside (".new" and a random part, or six
// letters and digits where an earlier version wrote it), and the new file of an update that never
// took its place. Only names that the program itself makes.
bool isLeftover(const QString& name) {
    static const QRegularExpression leftover(QStringLiteral(
        R"(^(?:(?:[0-9]+\.pdf(?:\.part)?|pending_documents)\.(?:new[0-9a-f]+|[A-Za-z0-9]{6})|[0-9]+\.pdf\.part)$)"));
    return leftover.match(name).hasMatch();
}

std::atomic<bool> setAsideUntold{false};

}  // namespace

const QStringList& documentTables() {
    static const QStringList tables{QStringLiteral("tb_documentDetails"), QStringLiteral("tb_docTitulares"),
                                    QStringLiteral("tb_docPartilhas")};
    return tables;
}

QString journalPath() { return document_files::folder() + QStringLiteral("/pending_documents"); }

Added addImported(const QList<ImportedDocument>& documents, const QString& user) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return {{}, unreadable()};
    const QString token = newToken();
    for (const ImportedDocument& document : documents)
        entries->append({kImport,
                         token,
                         document.id,
                         user,
                         document_files::identityOf(document_files::pdfPath(document.id)),
                         document.rows,
                         {}});
    const QString error = write(*entries);
    if (!error.isEmpty()) return {{}, error};
    return {token, {}};
}

Added addUpdate(qint64 id, const QString& user, const StoredRows& before) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return {{}, unreadable()};
    for (const Entry& entry : *entries)
        if (entry.kind == kUpdate && entry.id == id && entry.user == user) return {};
    const QString token = newToken();
    entries->append({kUpdate, token, id, user, document_files::identityOf(document_files::pdfPath(id)), {}, before});
    const QString error = write(*entries);
    if (!error.isEmpty()) return {{}, error};
    return {token, {}};
}

QString remove(const QStringList& tokens) {
    QSet<QString> ended(tokens.begin(), tokens.end());
    ended.remove(QString());
    if (ended.isEmpty()) return {};
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<QList<Entry>> entries = read();
    if (!entries) return unreadable();
    const qsizetype removed = entries->removeIf([&](const Entry& entry) { return ended.contains(entry.token); });
    return removed == 0 ? QString() : write(*entries);
}

void clear() {
    const std::lock_guard<std::mutex> guard(journalLock);
    QFile::remove(journalPath());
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
    plan.found = QFileInfo::exists(journalPath());
    if (!plan.found) return plan;
    const std::optional<QList<Entry>> entries = read();
    if (!entries) {
        plan.readable = false;
        plan.setAside = setAsideUnreadable();
        setAsideUntold = true;
        return plan;
    }
    for (const Entry& entry : *entries) {
        plan.named.insert(entry.id);
        const QString path = document_files::pdfPath(entry.id);
        const std::optional<FileIdentity> now = document_files::identityOf(path);
        if (entry.kind == kImport) {
            // The file in place when the entry was made may be an older copy, another user's say:
            // only another file is the import's. Its files are made durable once, at its end: after
            // a power cut one may be there but empty or cut short.
            if (now && now != entry.file && document_files::holdsWholePdf(path)) continue;
            Batch takeBack;
            for (auto table = entry.inserted.begin(); table != entry.inserted.end(); ++table)
                for (const qint64 row : table.value())
                    takeBack.remove(table.key(), kOneRowOfDocumentAndUser, {row, entry.id, entry.user});
            plan.statements.append(takeBack.statements());
            continue;
        }
        // An update's new file takes the old one's place only after its rows are committed: while
        // the old file is there, the rows may be the new ones over it.
        if (now == entry.file) plan.statements.append(putBack(entry.id, entry.user, entry.before));
    }
    return plan;
}

void finish(const Repair& done, const QSet<qint64>& storedIds) {
    if (!done.found) return;
    const std::lock_guard<std::mutex> guard(journalLock);
    QDir folder(document_files::folder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isLeftover(name)) folder.remove(name);
    // The file of a document that the sequences left without a row: a removed document's file
    // stays as it was.
    for (const qint64 id : done.named)
        if (!storedIds.contains(id)) QFile::remove(document_files::pdfPath(id));
    if (!done.readable) return;
    // Durably: a journal that came back after a power cut would be repaired again over rows
    // written since.
    const QString error = document_files::removeDurably(journalPath());
    if (!error.isEmpty())
        console::printLine(QStringLiteral("A lista de documentos pendentes não foi removida: ") + error);
}

void tellSetAside() {
    if (setAsideUntold && failure_notice::tell(l10n::shell::unfinishedImportUnchecked)) setAsideUntold = false;
}

}  // namespace tw::pending_documents
