#pragma once

#include "model/communication.h"
#include "utils/json_text.h"

#include <QString>
#include <QVariantMap>

namespace tw {

// What both kinds of ship report hold besides their own details: the ship, the person to contact,
// and when, in what state and by which user the report was sent.
struct ShipReport : Communication {
    QString shipLicense;
    QString contactPhoneNumber;
    QString contactEmail;
    QString communicationDate;
    QString idUserEntity;

protected:
    // The columns a report's row opens with: "shipLicense" and the contact.
    json::Object contactColumns() const;
    // The columns a report's row ends with: the dates, the state and the user.
    json::Object sendingColumns() const;
    // The same columns, and the row's key, read from a stored row; a column missing or of
    // another type throws AppException.
    void readContactColumns(const QVariantMap& row);
    void readSendingColumns(const QVariantMap& row);
    // A text column of a stored row, read as readContactColumns reads its own.
    static QString textColumn(const QVariantMap& row, const char* column);
};

}  // namespace tw
