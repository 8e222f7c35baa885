#include "model/crew_details_model.h"

namespace tw {

json::Object CrewDetailsModel::toJson() const {
    return {{QStringLiteral("nomeTripulacao"), nomeTripulacao},
            {QStringLiteral("nomeNavio"), nomeNavio},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
