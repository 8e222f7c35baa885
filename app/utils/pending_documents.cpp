#include "utils/pending_documents.h"

#include "utils/document_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tw::pending_documents {

namespace {

QString listPath() { return document_files::folder() + QStringLiteral("/pending_documents"); }

QSet<qint64> listed() {
    QSet<qint64> ids;
    QFile file(listPath());
    if (!file.open(QIODevice::ReadOnly)) return ids;
    for (const QByteArray& line : file.readAll().split('\n')) {
        bool ok = false;
        const qint64 id = line.trimmed().toLongLong(&ok);
        if (ok) ids.insert(id);
    }
    return ids;
}

}  // namespace

QString add(const QList<qint64>& ids) {
    QSet<qint64> all = listed();
    for (const qint64 id : ids) all.insert(id);
    QByteArray text;
    for (const qint64 id : all) text += QByteArray::number(id) + '\n';
    return document_files::writeAtomically(listPath(), text);
}

void clear() { QFile::remove(listPath()); }

QList<Statement> repairStatements() {
    QList<Statement> statements;
    for (const qint64 id : listed()) {
        if (QFileInfo::exists(document_files::pdfPath(id))) continue;
        for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas"})
            statements.append({QStringLiteral("DELETE FROM %1 WHERE docIdDownload = ?").arg(QLatin1StringView(table)), {id}});
    }
    return statements;
}

}  // namespace tw::pending_documents
