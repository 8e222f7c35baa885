// How both ship reports (broken blue-box and capture) keep themselves in the local tables.
#pragma once

#include "utils/db_helper.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tw::communications {

// Stores a report in one batch. A new report (row id 0) becomes a new row, written with what
// addRest adds to the batch (a capture report's species), and takes the row's id; addRest gives
// false to write nothing. A report already stored (kept as pending) only gets its row's state and
// communication date updated: what went with it was stored with its row. Gives whether a new row
// was written; throws the database's error, nothing being then written.
template <typename Report>
QCoro::Task<bool> storeReport(QString table, std::shared_ptr<Report> report, std::function<bool(Batch&)> addRest = {}) {
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    Batch batch;
    if (report->id > 0) {
        batch.update(table,
                     {{QStringLiteral("communicationState"), report->communicationState},
                      {QStringLiteral("communicationDate"), report->communicationDate}},
                     QStringLiteral("id = ? AND idUserEntity = ?"), {report->id, report->idUserEntity});
        auto updating = database->commit(std::move(batch));
        co_await updating;
        co_return false;
    }
    const int insert = batch.insert(table, report->toJson());
    if (addRest && !addRest(batch)) co_return false;
    auto committing = database->commitGivingIds(std::move(batch));
    const QList<qint64> ids = co_await committing;
    report->id = ids.value(insert);
    co_return true;
}

}  // namespace tw::communications
