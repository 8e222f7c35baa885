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

    QString titNifNipc;
    QString titNome;
    QString titTipo;  // "PESS" for a person, "ENTID" for an entity
    qint64 docIdDownload = 0;
    QString idUserEntity = QStringLiteral("-1");

    static DocTitulares fromJson(const QJsonObject& object);
    json::Object toJson() const;
};

}  // namespace tw
