#include "utils/pending_documents.h"

#include "l10n/shell_texts.h"
#include "utils/console.h"
#include "utils/document_files.h"
#include "utils/failure_notice.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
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

// Device and inode numbers and the birth time as decimal texts: JSON numbers hold 53 bits only.
// The device is written still, never compared, so that the release before this one reads the
// journal too.
QJsonValue identityToJson(const std::optional<FileIdentity>& file) {
    if (!file) return QJsonValue::Null;
    QJsonObject object{
        {"device", QString::number(file->device)}, {"inode", QString::number(file->inode)}, {"size", file->size}};
    if (file->birth) object.insert(QStringLiteral("birth"), QString::number(*file->birth));
    return object;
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
    // An entry of a release that did not record it: its file is told by inode and size alone.
    if (const QJsonValue birth = object.value(QStringLiteral("birth")); !birth.isUndefined()) {
        bool birthRead = false;
        file.birth = birth.toString().toLongLong(&birthRead);
        if (!birthRead) return std::nullopt;
    }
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

struct Journal {
    QList<Entry> entries;
    // Lines that are no entry, kept as they are until the repair at the next start sets them aside:
    // one damaged line must not cost the entries beside it.
    QList<QByteArray> unreadable;
};

// The journal, line by line; nothing when it exists and cannot be opened.
std::optional<Journal> read() {
    QFile file(journalPath());
    if (!file.exists()) return Journal();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    Journal journal;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        if (std::optional<Entry> entry = entryOf(line)) journal.entries.append(*entry);
        else journal.unreadable.append(line);
    }
    return journal;
}

QByteArray linesOf(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) text += line + '\n';
    return text;
}

QString write(const Journal& journal) {
    if (journal.entries.isEmpty() && journal.unreadable.isEmpty()) return document_files::removeDurably(journalPath());
    QList<QByteArray> lines;
    for (const Entry& entry : journal.entries) lines.append(lineOf(entry));
    return document_files::writePrivately(journalPath(), linesOf(lines + journal.unreadable));
}

QString unreadable() { return QStringLiteral("The list of pending documents cannot be read: ") + journalPath(); }

QString newToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Kept aside under a name of its own with the time, for whoever looks into it; none of the
// program's names.
QString asidePath() {
    return document_files::folder() + QStringLiteral("/pending_documents-unreadable-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

void printNotSetAside(const QString& error) {
    console::printLine(QStringLiteral("A lista de documentos pendentes não pode ser posta de parte: ") + error);
}

// A journal that cannot even be opened goes aside whole.
QString setAsideWhole() {
    const QString aside = asidePath();
    const QString error = document_files::renameDurably(journalPath(), aside);
    if (error.isEmpty()) return aside;
    printNotSetAside(error);
    return QFileInfo::exists(aside) ? aside : QString();
}

QString setAsideLines(const QList<QByteArray>& lines) {
    const QString aside = asidePath();
    const QString error = document_files::writePrivately(aside, linesOf(lines));
    if (error.isEmpty()) return aside;
    printNotSetAside(error);
    return {};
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
// The documents taken back because lines of the journal were set aside, for the notice.
std::atomic<int> takenBackUntold{0};

}  // namespace

const QStringList& documentTables() {
    static const QStringList tables{QStringLiteral("tb_documentDetails"), QStringLiteral("tb_docTitulares"),
                                    QStringLiteral("tb_docPartilhas")};
    return tables;
}

QString journalPath() { return document_files::folder() + QStringLiteral("/pending_documents"); }

Added addImported(const QList<ImportedDocument>& documents, const QString& user) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<Journal> journal = read();
    if (!journal) return {{}, unreadable()};
    const QString token = newToken();
    for (const ImportedDocument& document : documents)
        journal->entries.append({kImport,
                                 token,
                                 document.id,
                                 user,
                                 document_files::identityOf(document_files::pdfPath(document.id)),
                                 document.rows,
                                 {}});
    const QString error = write(*journal);
    if (!error.isEmpty()) return {{}, error};
    return {token, {}};
}

Added addUpdate(qint64 id, const QString& user, const StoredRows& before) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<Journal> journal = read();
    if (!journal) return {{}, unreadable()};
    const std::optional<FileIdentity> now = document_files::identityOf(document_files::pdfPath(id));
    const auto sameDocument = [&](const Entry& entry) {
        return entry.kind == kUpdate && entry.id == id && entry.user == user;
    };
    // Its old file still in place, an earlier entry holds the rows that belong with it: before may
    // already be the newer rows of an update whose move never came.
    for (const Entry& entry : journal->entries)
        if (sameDocument(entry) && entry.file == now) return {};
    // An entry whose move happened guards nothing any more: kept, it would leave this update
    // journalled nowhere, its rows over the older file after a stop before its move.
    journal->entries.removeIf(sameDocument);
    const QString token = newToken();
    journal->entries.append({kUpdate, token, id, user, now, {}, before});
    const QString error = write(*journal);
    if (!error.isEmpty()) return {{}, error};
    return {token, {}};
}

QString remove(const QStringList& tokens) {
    QSet<QString> ended(tokens.begin(), tokens.end());
    ended.remove(QString());
    if (ended.isEmpty()) return {};
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<Journal> journal = read();
    if (!journal) return unreadable();
    const qsizetype removed =
        journal->entries.removeIf([&](const Entry& entry) { return ended.contains(entry.token); });
    return removed == 0 ? QString() : write(*journal);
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
    const std::optional<Journal> journal = read();
    if (!journal) {
        plan.readable = false;
        plan.setAside = setAsideWhole();
        setAsideUntold = true;
        return plan;
    }
    plan.unreadable = journal->unreadable;
    if (!plan.unreadable.isEmpty()) {
        plan.setAside = setAsideLines(plan.unreadable);
        setAsideUntold = true;
    }
    // The files in place when the entries were made, by document.
    QMap<qint64, QList<std::optional<FileIdentity>>> recorded;
    for (const Entry& entry : journal->entries) {
        recorded[entry.id].append(entry.file);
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
    for (auto document = recorded.begin(); document != recorded.end(); ++document) {
        const std::optional<FileIdentity> now = document_files::identityOf(document_files::pdfPath(document.key()));
        if (now && !document.value().contains(now)) plan.written.insert(document.key());
    }
    return plan;
}

TakeBack takeBackWithoutWholeFile(const QMap<qint64, int>& stored) {
    TakeBack back;
    Batch batch;
    for (auto document = stored.begin(); document != stored.end(); ++document) {
        if (document_files::holdsWholePdf(document_files::pdfPath(document.key()))) continue;
        for (const QString& table : documentTables())
            batch.remove(table, QStringLiteral("docIdDownload = ?"), {document.key()});
        back.documents += document.value();
    }
    back.statements = batch.statements();
    return back;
}

void removeLeftovers() {
    const std::lock_guard<std::mutex> guard(journalLock);
    // Every start walks the documents' folder, which may hold tens of thousands of files: unsorted,
    // one name at a time.
    QDir folder(document_files::folder());
    QDirIterator names(folder.path(), QDir::Files | QDir::Hidden | QDir::System);
    while (names.hasNext()) {
        names.next();
        if (isLeftover(names.fileName())) folder.remove(names.fileName());
    }
}

void finish(const Repair& done, const QSet<qint64>& storedIds, int takenBack) {
    if (!done.found) return;
    const std::lock_guard<std::mutex> guard(journalLock);
    if (done.setAsideAny()) takenBackUntold = takenBack;
    // The file of a document that the sequences left without a row, when they wrote it: a file in
    // place before, a removed document's say, stays as it was.
    for (const qint64 id : done.written)
        if (!storedIds.contains(id)) QFile::remove(document_files::pdfPath(id));
    if (!done.readable) return;
    // Durably: a journal that came back after a power cut would be repaired again over rows
    // written since. Lines that could not be set aside stay for the next start.
    const QString error = write({{}, done.setAside.isEmpty() ? done.unreadable : QList<QByteArray>()});
    if (!error.isEmpty())
        console::printLine(QStringLiteral("A lista de documentos pendentes não foi removida: ") + error);
}

void tellSetAside() {
    if (!setAsideUntold) return;
    const int takenBack = takenBackUntold;
    const QByteArray pt = QString::fromUtf8(l10n::shell::unfinishedImportUnchecked.pt).arg(takenBack).toUtf8();
    const QByteArray en = QString::fromUtf8(l10n::shell::unfinishedImportUnchecked.en).arg(takenBack).toUtf8();
    if (failure_notice::tell({pt.constData(), en.constData()})) setAsideUntold = false;
}

}  // namespace tw::pending_documents
