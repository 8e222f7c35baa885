#pragma once

#include "model/communication.h"
#include "utils/json_text.h"

#include <QString>
#include <QVariantMap>

#include <type_traits>
#include <utility>
#include <vector>

namespace tw {

// A report's own text columns, by name and field, in the row's order: those before the contact
// columns, and those between the contact and the sending columns. Text is const QString where the
// report is read, QString where it is written.
template <typename Text>
struct ReportColumns {
    std::vector<std::pair<const char*, Text*>> leading;
    std::vector<std::pair<const char*, Text*>> middle;
};

// The text type of a field of report, const where report is.
template <typename Report>
using ReportText = std::conditional_t<std::is_const_v<Report>, const QString, QString>;

// What both kinds of ship report hold besides their own details: the ship, the person to contact,
// and when, in what state and by which user the report was sent.
struct ShipReport : Communication {
    QString shipLicense;
    QString contactPhoneNumber;
    QString contactEmail;
    QString communicationDate;
    QString idUserEntity;

protected:
    // The report's row: its leading columns, "shipLicense" and the contact, its middle columns,
    // then the dates, the state and the user.
    json::Object rowColumns(const ReportColumns<const QString>& own) const;
    // The same columns, and the row's key, read from a stored row; a column missing or of another
    // type throws AppException.
    void readRowColumns(const QVariantMap& row, const ReportColumns<QString>& own);
};

// A kind of ship report: its type, Report::type, and its row conversions, over the own columns
// that Report::columnsOf names.
template <typename Report>
struct ShipReportOf : ShipReport {
    ShipReportOf() { communicationType = Report::type; }
    json::Object toJson() const { return rowColumns(Report::columnsOf(static_cast<const Report&>(*this))); }
    // A stored row; a column missing or of another type throws AppException.
    static Report fromRow(const QVariantMap& row) {
        Report record;
        record.readRowColumns(row, Report::columnsOf(record));
        return record;
    }
};

}  // namespace tw
