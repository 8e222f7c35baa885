#include "model/reported_capture_model.h"

namespace tw {

json::Object ReportedCaptureModel::toJson() const {
    return {{QStringLiteral("captureId"), captureId},
            {QStringLiteral("shipLicense"), shipLicense},
            {QStringLiteral("contactName"), contactName},
            {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
            {QStringLiteral("contactEmail"), contactEmail},
            {QStringLiteral("departurePort"), departurePort},
            {QStringLiteral("departureDate"), departureDate},
            {QStringLiteral("arrivalPort"), arrivalPort},
            {QStringLiteral("arrivalDate"), arrivalDate},
            {QStringLiteral("arrivalTime"), arrivalTime},
            {QStringLiteral("submissionDate"), submissionDate},
            {QStringLiteral("communicationDate"), communicationDate},
            {QStringLiteral("communicationState"), communicationState},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
