#pragma once

#include "utils/json_text.h"

#include <QJsonObject>
#include <QString>

namespace tw {

// One holder of a document; one row of "tb_docTitulares".
struct DocTitulares {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_docTitulares(id INTEGER PRIMARY KEY AUTOINCREMENT, titNifNipc TEXT, titNome TEXT, "
        "titTipo TEXT, docIdDownload INTEGER, idUserEntity TEXT)"};
    // The document lists join every holder row to its document and user: without this index
    // SQLite builds a temporary one on each load, which at tens of thousands of rows costs more
    // than reading them. Made at every opening, so that files made before it get it too.
    static constexpr QLatin1StringView byDocument{
        "CREATE INDEX IF NOT EXISTS holdersByDocument ON tb_docTitulares(docIdDownload, idUserEntity)"};

    QString titNifNipc;
    QString titNome;
    QString titTipo;  // "PESS" for a person, "ENTID" for an entity
    qint64 docIdDownload = 0;
    QString idUserEntity = QStringLiteral("-1");

    static DocTitulares fromJson(const QJsonObject& object);
    json::Object toJson() const;
};

}  // namespace tw
