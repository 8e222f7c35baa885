#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// A member of a crew; one row of "tb_tripulanteDetails".
struct CrewMemberDetailsModel {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_tripulanteDetails(id INTEGER PRIMARY KEY AUTOINCREMENT, nomeTripulante TEXT, "
        "nifTripulante TEXT, tripulacaoId INTEGER, idUserEntity TEXT)"};

    QString nomeTripulante;
    QString nifTripulante;
    qint64 tripulacaoId = 0;  // the crew's id
    QString idUserEntity;

    json::Object toJson() const;
};

}  // namespace tw
