#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// One share to create, sent in the header "docShareInfo".
struct DocumentsShareInfoObject {
    QString docId;
    QString sharedWithPersonNif;
    QString sharingStartDate;
    QString sharingEndDate;
    bool flagMayBeShared = false;

    json::Object toJson() const;
};

}  // namespace tw
