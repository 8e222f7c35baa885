#include "model/crew_member_details_model.h"

namespace tw {

json::Object CrewMemberDetailsModel::toJson() const {
    return {{QStringLiteral("nomeTripulante"), nomeTripulante},
            {QStringLiteral("nifTripulante"), nifTripulante},
            {QStringLiteral("tripulacaoId"), tripulacaoId},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
