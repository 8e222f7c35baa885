#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// A crew the user defines; one row of "tb_tripulacaoDetails".
struct CrewDetailsModel {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_tripulacaoDetails(id INTEGER PRIMARY KEY AUTOINCREMENT, nomeTripulacao TEXT, "
        "nomeNavio TEXT, idUserEntity TEXT)"};

    qint64 id = 0;  // the row's key, filled when read back
    QString nomeTripulacao;
    QString nomeNavio;
    QString idUserEntity;

    json::Object toJson() const;
};

}  // namespace tw
