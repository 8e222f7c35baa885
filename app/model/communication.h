#pragma once

#include <QString>

namespace tw {

// What the list of stored ship communications reads from either kind of report.
struct Communication {
    QString communicationType;  // "brokenBox" or "capture"; never stored
    QString contactName;
    int communicationState = -1;
    QString submissionDate;
    qint64 id = 0;  // the row's key once stored (a pending report is stored too); 0 until then

    virtual ~Communication() = default;
};

}  // namespace tw
