#pragma once

#include <QString>

namespace tw {

// The key of a share to revoke or reject.
struct DocumentShareKeyObject {
    qint64 docId = 0;
    QString sharedByPersonId;
    QString sharedWithPersonNif;
};

}  // namespace tw
