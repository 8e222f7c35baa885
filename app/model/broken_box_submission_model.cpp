#include "model/broken_box_submission_model.h"

namespace tw {

json::Object BrokenBoxSubmissionModel::toJson() const {
    return {{QStringLiteral("shipLicense"), shipLicense},
            {QStringLiteral("contactName"), contactName},
            {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
            {QStringLiteral("contactEmail"), contactEmail},
            {QStringLiteral("replacementPort"), replacementPort},
            {QStringLiteral("longitude"), longitude},
            {QStringLiteral("latitude"), latitude},
            {QStringLiteral("submissionDate"), submissionDate},
            {QStringLiteral("communicationDate"), communicationDate},
            {QStringLiteral("communicationState"), communicationState},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
