// What the two ship-communication reports share when they are written: the time texts and the
// rows of one report in one batch.
#pragma once

#include "utils/db_helper.h"
#include "utils/json_text.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

namespace tw::communications {

// The local time as the reports keep it: "yyyy-MM-dd HH:mm:ss.zzz".
QString communicationTimeText(const QDateTime& time = QDateTime::currentDateTime());

// The rows of one report: its own row in its table, named by its key columns, and the rows of
// other tables that belong to it (the species of a capture).
struct ReportRows {
    QString table;
    json::Object row;
    QStringList keyColumns;
    QList<std::pair<QString, json::Object>> children;
};

// Adds the writing of a report to the batch. The report's row and its children are inserted only
// while the table holds no row with the same key; a report already stored as pending (state 0),
// as one submitted without a connection is, gets the record's state and communication date on
// its row instead. So a report is one row however often it is submitted and confirmed.
void queueReport(Batch& batch, const ReportRows& report);

}  // namespace tw::communications
