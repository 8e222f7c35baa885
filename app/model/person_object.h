#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// A person known by name and tax number: a crew member, a recent share recipient or a
// person a document is shared with. Stored only as a row of "tb_recentUsers".
struct PersonObject {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_recentUsers(id INTEGER PRIMARY KEY AUTOINCREMENT, recentUserName TEXT, "
        "recentUserNif TEXT, idUserEntity TEXT)"};

    QString name;
    QString nif;
    QString idUserEntity;      // set before the row is stored
    qint64 docIdDownload = 0;  // the linked document, 0 when none; not stored

    json::Object toJson() const;
};

}  // namespace tw
