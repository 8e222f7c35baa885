#include "model/broken_box_submission_model.h"

namespace tw {

json::Object BrokenBoxSubmissionModel::toJson() const {
    return contactColumns() +
           json::Object{{QStringLiteral("replacementPort"), replacementPort},
                        {QStringLiteral("longitude"), longitude},
                        {QStringLiteral("latitude"), latitude}} +
           sendingColumns();
}

BrokenBoxSubmissionModel BrokenBoxSubmissionModel::fromRow(const QVariantMap& row) {
    BrokenBoxSubmissionModel record;
    record.readContactColumns(row);
    record.replacementPort = textColumn(row, "replacementPort");
    record.latitude = textColumn(row, "latitude");
    record.longitude = textColumn(row, "longitude");
    record.readSendingColumns(row);
    return record;
}

}  // namespace tw
