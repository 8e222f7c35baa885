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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::pending_documents {

namespace {

using document_files::FileIdentity;

const QString kImport = QStringLiteral("import");
const QString kUpdate = QStringLiteral("update");
const QString kByDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");
const QString kOneRowOfDocumentAndUser = QStringLiteral("id = ? AND docIdDownload = ? AND idUserEntity = ?");
// The user's rows of an updated document as EntryRepair::holds weighs them.
const QString kUpdatedRowsNow = QStringLiteral(
    "SELECT 'tb_documentDetails' AS tableName, id, docDataUltimaAtual, docNum FROM tb_documentDetails "
    "WHERE docIdDownload = ?1 AND idUserEntity = ?2 "
    "UNION ALL SELECT 'tb_docTitulares', id, NULL, NULL FROM tb_docTitulares WHERE docIdDownload = ?1 AND idUserEntity = ?2 "
    "UNION ALL SELECT 'tb_docPartilhas', id, NULL, NULL FROM tb_docPartilhas WHERE docIdDownload = ?1 AND idUserEntity = ?2");
// Far above what any pass journals (an import of tens of thousands of documents writes a few MB):
// a larger file is none of the program's, and is not read at every start and every adding.
constexpr qint64 kMaxJournalBytes = 64 * 1024 * 1024;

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
    // The rows an update replaces, and what each commit it guards wrote.
    StoredRows before;
    QList<Committed> committed;
    // The line it was read from, for setting it aside as it was.
    QByteArray line;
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

QJsonArray committedToJson(const QList<Committed>& committed) {
    QJsonArray list;
    for (const Committed& commit : committed)
        list.append(QJsonObject{
            {"rows", rowIdsToJson(commit.rows)}, {"docDataUltimaAtual", commit.date}, {"docNum", commit.number}});
    return list;
}

// None recorded by a release that did not record them.
std::optional<QList<Committed>> committedFromJson(const QJsonValue& value) {
    if (value.isUndefined()) return QList<Committed>();
    if (!value.isArray()) return std::nullopt;
    QList<Committed> committed;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject object = item.toObject();
        const QJsonValue rows = object.value(QStringLiteral("rows"));
        const QJsonValue date = object.value(QStringLiteral("docDataUltimaAtual"));
        const QJsonValue number = object.value(QStringLiteral("docNum"));
        const std::optional<RowIds> ids = rows.isObject() ? rowIdsFromJson(rows.toObject()) : std::nullopt;
        if (!ids || !date.isString() || !number.isString()) return std::nullopt;
        committed.append({*ids, date.toString(), number.toString()});
    }
    return committed;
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
    else {
        object.insert(QStringLiteral("rows"), rowsToJson(entry.before));
        object.insert(QStringLiteral("committed"), committedToJson(entry.committed));
    }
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
        const std::optional<QList<Committed>> committed = committedFromJson(object.value(QStringLiteral("committed")));
        if (!before || !committed) return std::nullopt;
        entry.before = *before;
        entry.committed = *committed;
    }
    entry.line = line;
    return entry;
}

struct Journal {
    bool found = false;
    QList<Entry> entries;
    // Lines that are no entry, kept as they are until the repair at the next start sets them aside:
    // one damaged line must not cost the entries beside it.
    QList<QByteArray> unreadable;
};

// The whole content of the plain file fd, below the bound; nothing when it is no plain file, is
// larger, or a read fails or ends short: the entries after what was read would be lost.
std::optional<QByteArray> contentOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxJournalBytes) return std::nullopt;
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t got = ::read(fd, content.data() + done, size_t(content.size() - done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += got;
    }
    return content;
}

// The journal, line by line; nothing when it exists and cannot be read. Never through a link, and
// never waiting on a FIFO or a device at its place.
std::optional<Journal> read() {
    const int fd = ::open(QFile::encodeName(journalPath()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::optional<Journal>(Journal()) : std::nullopt;
    const std::optional<QByteArray> content = contentOf(fd);
    ::close(fd);
    if (!content) return std::nullopt;
    Journal journal;
    journal.found = true;
    for (const QByteArray& line : content->split('\n')) {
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

// Where the journal, or the lines of it that could not be read or applied, were set aside: the
// journal itself where they could not be.
void printSetAside(const QString& aside) {
    console::printLine(QStringLiteral("A lista de documentos pendentes não pode ser lida; fica guardada em ") +
                       (aside.isEmpty() ? journalPath() : aside));
}

// The statements that take an import's rows back, each by its id, document and user: a row whose
// id was reused since is another document's or user's.
QList<Statement> takeBackImported(const Entry& entry) {
    Batch takeBack;
    for (auto table = entry.inserted.begin(); table != entry.inserted.end(); ++table)
        for (const qint64 row : table.value())
            takeBack.remove(table.key(), kOneRowOfDocumentAndUser, {row, entry.id, entry.user});
    return takeBack.statements();
}

// An import's rows, as they are there still: each by its id, document and user.
Statement importedRowsNow(const Entry& entry) {
    QStringList selects;
    QVariantList arguments;
    for (auto table = entry.inserted.begin(); table != entry.inserted.end(); ++table)
        for (const qint64 row : table.value()) {
            selects.append(QStringLiteral("SELECT id FROM \"%1\" WHERE ").arg(table.key()) + kOneRowOfDocumentAndUser);
            arguments << row << entry.id << entry.user;
        }
    return {selects.join(QStringLiteral(" UNION ALL ")), arguments};
}

// Without empty lists, each sorted: row ids as a set, by table.
RowIds normalized(const RowIds& ids) {
    RowIds sorted;
    for (auto table = ids.begin(); table != ids.end(); ++table) {
        if (table.value().isEmpty()) continue;
        QList<qint64> list = table.value();
        std::sort(list.begin(), list.end());
        sorted.insert(table.key(), list);
    }
    return sorted;
}

// The document and user a line that is no entry still names: the entry's own "id" and "user" where
// the line is JSON; otherwise the first "id" in it (the writer puts it before any row's), of a user
// that cannot be told.
struct Named {
    qint64 id = 0;
    std::optional<QString> user;
};
std::optional<Named> documentNamedBy(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    QJsonValue id = document.object().value(QStringLiteral("id"));
    const QJsonValue user = document.object().value(QStringLiteral("user"));
    if (!document.isObject()) {
        static const QRegularExpression named(QStringLiteral(R"("id"\s*:\s*([0-9]{1,18})[^0-9.eE])"));
        const QRegularExpressionMatch match = named.match(QString::fromUtf8(line));
        if (match.hasMatch()) id = match.captured(1).toLongLong();
    }
    if (!id.isDouble() || id.toInteger() <= 0) return std::nullopt;
    return Named{id.toInteger(), user.isString() ? std::optional<QString>(user.toString()) : std::nullopt};
}

std::atomic<bool> setAsideUntold{false};
// The documents taken back because lines of the journal were set aside, and those kept unchecked
// because their file could not be opened, for the notice.
std::atomic<int> takenBackUntold{0};
std::atomic<int> uncheckedUntold{0};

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
                                 document_files::identityOf(document_files::pdfPath(document.id)).identity,
                                 document.rows,
                                 {},
                                 {},
                                 {}});
    const QString error = write(*journal);
    if (!error.isEmpty()) return {{}, error};
    return {token, {}};
}

Added addUpdate(qint64 id, const QString& user, const StoredRows& before, const Committed& committed) {
    const std::lock_guard<std::mutex> guard(journalLock);
    std::optional<Journal> journal = read();
    if (!journal) return {{}, unreadable()};
    const QString path = document_files::pdfPath(id);
    const document_files::FoundFile now = document_files::identityOf(path);
    // The next start could not tell whether the move happened.
    if (!now.known) return {{}, QStringLiteral("The file in place cannot be told: ") + path};
    const auto sameDocument = [&](const Entry& entry) {
        return entry.kind == kUpdate && entry.id == id && entry.user == user;
    };
    // Its old file still in place, an earlier entry holds the rows that belong with it: before may
    // already be the newer rows of an update whose move never came. It guards this commit's rows
    // too; one of a release that recorded no commits guards whatever rows there are.
    for (Entry& entry : journal->entries) {
        if (!sameDocument(entry) || entry.file != now.identity) continue;
        if (entry.committed.isEmpty() || entry.committed.contains(committed)) return {};
        entry.committed.append(committed);
        return {{}, write(*journal)};
    }
    // An entry whose move happened guards nothing any more: kept, it would leave this update
    // journalled nowhere, its rows over the older file after a stop before its move.
    journal->entries.removeIf(sameDocument);
    const QString token = newToken();
    journal->entries.append({kUpdate, token, id, user, now.identity, {}, before, {committed}, {}});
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

bool EntryRepair::holds(const Rows& now) const {
    if (!update) {
        qsizetype rows = 0;
        for (const QList<qint64>& ids : inserted) rows += ids.size();
        return now.size() == rows;
    }
    if (committed.isEmpty()) return true;
    RowIds found;
    for (const QVariantMap& row : now)
        found[row.value(QStringLiteral("tableName")).toString()].append(row.value(QStringLiteral("id")).toLongLong());
    found = normalized(found);
    return std::any_of(committed.begin(), committed.end(), [&](const Committed& commit) {
        if (normalized(commit.rows) != found) return false;
        return std::all_of(now.begin(), now.end(), [&](const QVariantMap& row) {
            return row.value(QStringLiteral("tableName")) != documentTables().first() ||
                   (row.value(QStringLiteral("docDataUltimaAtual")).toString() == commit.date &&
                    row.value(QStringLiteral("docNum")).toString() == commit.number);
        });
    });
}

Repair repair() {
    const std::lock_guard<std::mutex> guard(journalLock);
    Repair plan;
    const std::optional<Journal> journal = read();
    plan.found = !journal || journal->found;
    if (!plan.found) return plan;
    if (!journal) {
        plan.readable = false;
        printSetAside(setAsideWhole());
        setAsideUntold = true;
        return plan;
    }
    plan.unreadable = journal->unreadable;
    // The files in place when the entries were made, by document.
    QMap<qint64, QList<std::optional<FileIdentity>>> recorded;
    for (const Entry& entry : journal->entries) {
        recorded[entry.id].append(entry.file);
        EntryRepair step{entry.id, entry.line, {}, entry.kind == kUpdate, entry.inserted, entry.committed, {}};
        const QString path = document_files::pdfPath(entry.id);
        const document_files::FoundFile now = document_files::identityOf(path);
        if (!step.update) {
            step.rowsNow = importedRowsNow(entry);
            // The file in place when the entry was made may be an older copy, another user's say:
            // only another file is the import's. Its files are made durable once, at its end: after
            // a power cut one may be there but empty or cut short.
            if (!now.identity || now.identity == entry.file || !document_files::holdsWholePdf(path))
                step.statements = takeBackImported(entry);
        } else {
            if (!step.committed.isEmpty()) step.rowsNow = {kUpdatedRowsNow, {entry.id, entry.user}};
            // An update's new file takes the old one's place only after its rows are committed: while
            // the old file is there, the rows may be the new ones over it. A file that cannot be told
            // may be that old file.
            if (!now.known || now.identity == entry.file) step.statements = putBack(entry.id, entry.user, entry.before);
        }
        plan.entries.append(step);
    }
    for (auto document = recorded.begin(); document != recorded.end(); ++document) {
        const std::optional<FileIdentity> now =
            document_files::identityOf(document_files::pdfPath(document.key())).identity;
        if (now && !document.value().contains(now)) plan.written.insert(document.key());
    }
    return plan;
}

TakeBack takeBackWithoutWholeFile(const QSet<qint64>& stored) {
    TakeBack back;
    Batch batch;
    for (const qint64 id : stored) {
        switch (document_files::checkPdf(document_files::pdfPath(id))) {
        case document_files::PdfCheck::Whole: continue;
        case document_files::PdfCheck::Unchecked: ++back.unchecked; continue;
        case document_files::PdfCheck::NotWhole: break;
        }
        for (const QString& table : documentTables()) batch.remove(table, QStringLiteral("docIdDownload = ?"), {id});
        ++back.documents;
    }
    back.statements = batch.statements();
    return back;
}

QList<Statement> offerAgain(const Repair& repair, const Applied& applied) {
    Batch batch;
    const json::Object cleared{{QStringLiteral("docDataUltimaAtual"), QVariant()}};
    for (const QByteArray& line : repair.unreadable + applied.failed) {
        const std::optional<Named> named = documentNamedBy(line);
        if (!named) continue;
        if (named->user)
            batch.update(QStringLiteral("tb_documentDetails"), cleared, kByDocumentAndUser, {named->id, *named->user});
        else
            batch.update(QStringLiteral("tb_documentDetails"), cleared, QStringLiteral("docIdDownload = ?"),
                         {named->id});
    }
    return batch.statements();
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

void finish(const Repair& done, const Applied& applied, const QSet<qint64>& storedIds, const TakeBack& back) {
    if (!done.found) return;
    const std::lock_guard<std::mutex> guard(journalLock);
    if (applied.setsAside(done)) {
        takenBackUntold = back.documents;
        uncheckedUntold = back.unchecked;
    }
    // The file of a document that the sequences left without a row, when they wrote it: a file in
    // place before, a removed document's say, stays as it was, and so does one whose entries' rows
    // were gone already: the document was stored again, and removed, since.
    for (const qint64 id : done.written)
        if (applied.held.contains(id) && !storedIds.contains(id)) QFile::remove(document_files::pdfPath(id));
    if (!done.readable) return;
    const QList<QByteArray> lines = done.unreadable + applied.failed;
    QString aside;
    if (!lines.isEmpty()) {
        aside = setAsideLines(lines);
        printSetAside(aside);
        setAsideUntold = true;
    }
    // Durably: a journal that came back after a power cut would be repaired again over rows
    // written since. Lines that could not be set aside stay for the next start.
    const QString error = write({true, {}, aside.isEmpty() ? lines : QList<QByteArray>()});
    if (!error.isEmpty())
        console::printLine(QStringLiteral("A lista de documentos pendentes não foi removida: ") + error);
}

void tellSetAside() {
    if (!setAsideUntold) return;
    const int unchecked = uncheckedUntold;
    const auto inLanguage = [&](const char* notice, const char* uncheckedNotice) {
        QString text = QString::fromUtf8(notice).arg(int(takenBackUntold));
        if (unchecked > 0) text += u' ' + QString::fromUtf8(uncheckedNotice).arg(unchecked);
        return text.toUtf8();
    };
    const QByteArray pt =
        inLanguage(l10n::shell::unfinishedImportUnchecked.pt, l10n::shell::unfinishedImportFilesUnopened.pt);
    const QByteArray en =
        inLanguage(l10n::shell::unfinishedImportUnchecked.en, l10n::shell::unfinishedImportFilesUnopened.en);
    if (failure_notice::tell({pt.constData(), en.constData()})) setAsideUntold = false;
}

}  // namespace tw::pending_documents
