#pragma once

#include "utils/json_text.h"

#include <QJsonObject>
#include <QString>

namespace tw {

// One person with whom the user shares a document; one row of "tb_docPartilhas".
struct DocPartilhas {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_docPartilhas(id INTEGER PRIMARY KEY AUTOINCREMENT, sharedWithNif TEXT, "
        "sharedWithNome TEXT, docIdDownload INTEGER, idUserEntity TEXT)"};

    QString sharedWithNif;
    QString sharedWithNome;
    qint64 docIdDownload = 0;
    QString idUserEntity = QStringLiteral("-1");

    static DocPartilhas fromJson(const QJsonObject& object);
    json::Object toJson() const;
};

}  // namespace tw
