#include "view_model/shipCommunications/communication_records.h"

namespace tw::communications {

QString communicationTimeText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

namespace {

struct KeyCondition {
    QString sql;
    QVariantList arguments;
};

KeyCondition keyOf(const ReportRows& report) {
    KeyCondition key;
    QStringList parts;
    for (const QString& column : report.keyColumns) {
        parts << column + QStringLiteral(" = ?");
        key.arguments << json::valueOf(report.row, column);
    }
    key.sql = parts.join(QStringLiteral(" AND "));
    return key;
}

// INSERT of the row that happens only while no row of the report is stored.
void insertUnlessStored(Batch& batch, const QString& table, const json::Object& row, const QString& reportTable,
                        const KeyCondition& key) {
    QStringList columns;
    QStringList marks;
    QVariantList arguments;
    for (const auto& [column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        arguments << value;
    }
    arguments << key.arguments;
    batch.execute(QStringLiteral("INSERT INTO %1(%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %4 WHERE %5)")
                      .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), reportTable, key.sql),
                  arguments);
}

}  // namespace

void queueReport(Batch& batch, const ReportRows& report) {
    const KeyCondition key = keyOf(report);
    QVariantList arguments{json::valueOf(report.row, u"communicationState"), json::valueOf(report.row, u"communicationDate")};
    arguments << key.arguments;
    batch.execute(QStringLiteral("UPDATE %1 SET communicationState = ?, communicationDate = ? WHERE %2 AND communicationState = 0")
                      .arg(report.table, key.sql),
                  arguments);
    // The children first: they look for the report's row, which the last insert adds.
    for (const auto& [table, row] : report.children) insertUnlessStored(batch, table, row, report.table, key);
    insertUnlessStored(batch, report.table, report.row, report.table, key);
}

}  // namespace tw::communications
