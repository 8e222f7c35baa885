// Rows of "tb_accessRequests" written straight into the real database file.
#pragma once

#include "task_runner.h"
#include "utils/db_helper.h"

#include <QVariant>

namespace tw::test {

inline std::shared_ptr<Database> requestsDatabase() { return runTask(DbHelper().db()); }

inline void clearAccessRequests() {
    Batch batch;
    batch.remove(QStringLiteral("tb_accessRequests"));
    runTask(requestsDatabase()->commit(batch));
}

inline void seedAccessRequest(const QVariant& state, const QString& date, const QString& holder, const QString& number,
                              const QString& user) {
    Batch batch;
    batch.execute(
        QStringLiteral("INSERT INTO tb_accessRequests(docEstado, docDataPedido, docNomeTitular, docNum, docTipo, "
                       "idUserEntity) VALUES(?, ?, ?, ?, ?, ?)"),
        {state, date, holder, number, QStringLiteral("Pedido de acesso a documento de terceiros"), user});
    runTask(requestsDatabase()->commit(batch));
}

inline Rows storedAccessRequests() {
    return runTask(requestsDatabase()->rawQuery(QStringLiteral("SELECT * FROM tb_accessRequests ORDER BY id")));
}

}  // namespace tw::test
