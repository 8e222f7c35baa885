#include "view_model/synchronization/synchronization_view_model.h"

#include "data_ref/list_pedido_ref.h"
#include "state/global_cells.h"
#include "state/synchronization_cells.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"

#include <QSet>

#include <algorithm>

namespace tw {

void SynchronizationViewModelImp::setNumberOfDocumentsToImport(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsImportedSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsToUpdate(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsUpdateSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsShared(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsSharedSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsInvalid(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsInvalidSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setFormattedDate(state::Store& ref, const QString& date) {
    ref.set(cells::formattedDate, date);
}
void SynchronizationViewModelImp::setFormattedTime(state::Store& ref, const QString& time) {
    ref.set(cells::formattedTime, time);
}
void SynchronizationViewModelImp::setHamburgerRoute(state::Store& ref, const QString& route) {
    ref.set(cells::hamburgerRoute, route);
}

QCoro::Task<RequestDetailsObject> SynchronizationViewModelImp::getListPedidos(QPointer<QObject> context,
                                                                              RequestCritObject criteria) {
    return getListPedidoData(context, std::move(criteria));
}

QCoro::Task<> SynchronizationViewModelImp::saveListPedidosToBD(QList<RequestDetailsModel> requests) {
    console::printLine(QStringLiteral("--------- A executar saveListPedidos"));
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    // Every write of the answer goes into the one transaction, the state changes included, so a
    // failure leaves the stored requests as they were.
    Batch batch;
    const QString table = QStringLiteral("tb_pedidoDetails");
    const QString where = QStringLiteral("pedidoNum = ? AND idUserEntity = ?");
    // The lookups below see only committed rows: a number repeated in the answer would be
    // inserted once per repetition, so only its first record counts.
    QSet<QString> handled;
    for (const RequestDetailsModel& request : requests) {
        if (handled.contains(request.pedidoNum)) continue;
        handled.insert(request.pedidoNum);
        const QVariantList keys{request.pedidoNum, user};
        auto looking = db->query(table, QStringList(), where, keys);
        const Rows stored = co_await std::move(looking);
        if (stored.isEmpty()) {
            batch.insert(table, request.toJson());
            continue;
        }
        const QVariantMap& first = stored.first();
        if (first.value(QStringLiteral("pedidoEstado")).toString() == request.pedidoEstado) continue;
        const QVariantList storedKeys{first.value(QStringLiteral("pedidoNum")), user};
        json::Object state;
        state.append({QStringLiteral("pedidoEstado"), request.pedidoEstado});
        json::Object date;
        date.append({QStringLiteral("pedidoDataUltimaAtual"), request.pedidoDataUltimaAtual});
        batch.update(table, state, where, storedKeys);
        batch.update(table, date, where, storedKeys);
    }
    co_await db->commit(std::move(batch));
}

void BottomNavSynchronizationModelImp::modifyAbsorbing(state::Store& ref) {
    ref.toggle(cells::isAbsorbingSync);
    console::printLine(QStringLiteral("isAbsorbing (sync): ") +
                       (ref.read(cells::isAbsorbingSync) ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace tw
