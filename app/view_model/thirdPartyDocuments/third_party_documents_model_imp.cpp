#include "view_model/thirdPartyDocuments/third_party_documents_model.h"

#include "state/store.h"
#include "state/store_guard.h"
#include "state/third_party_documents_cells.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

namespace tw::thirdparty {

QCoro::Task<> ThirdPartyDocumentsModelImp::getAccessRequestsBD(state::Store& ref) {
    console::printLine(QStringLiteral("--------- fiz o getAccessRequestsBD"));
    // View models are made for one call and may go before this ends: it keeps its own.
    ThirdPartyDocumentsModelImp self;
    const state::StoreGuard alive(&ref);
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const std::optional<QString> user = co_await reading;
    const QString sql = QStringLiteral("SELECT * FROM tb_accessRequests WHERE idUserEntity = ?");
    const QVariantList arguments{user ? QVariant(*user) : QVariant()};
    auto querying = database->rawQuery(sql, arguments);
    const Rows rows = co_await querying;
    auto list = state::newList<std::shared_ptr<AccessRequestsObject>>();
    for (const QVariantMap& row : rows)
        list->push_back(std::make_shared<AccessRequestsObject>(AccessRequestsObject::fromRow(row)));
    if (!alive) co_return;
    self.setListAccessRequestsThirdPartyDocuments(ref, list);
}

void ThirdPartyDocumentsModelImp::setListAccessRequestsThirdPartyDocuments(
    state::Store& ref, std::shared_ptr<std::vector<std::shared_ptr<AccessRequestsObject>>> list) {
    ref.set(cells::listAccessRequestsThirdPartyDocuments, std::move(list));
}

QCoro::Task<> ThirdPartyDocumentsModelImp::saveAccessRequestToLocalBd(AccessRequestsObject request) {
    console::printLine(QStringLiteral("--------- A executar saveAccessRequest"));
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    Batch batch;
    batch.insert(QStringLiteral("tb_accessRequests"), request.toJson());
    auto committing = database->commit(batch);
    co_await committing;
}

void ThirdPartyDocumentsModelImp::addItemToListAccessRequestsThirdPartyDocuments(
    state::Store& ref, std::shared_ptr<AccessRequestsObject> request) {
    ref.read(cells::listAccessRequestsThirdPartyDocuments)->push_back(std::move(request));
    ref.toggle(cells::refreshFlagThirdPartyDocuments);
}

void ThirdPartyDocumentsModelImp::setBoolExpandedTileRequests(state::Store& ref, bool value) {
    ref.set(cells::boolHelpExpandedTileRequestsThirdPartyDocuments, value);
}

void ThirdPartyDocumentsModelImp::incrementCounterPermissions(state::Store& ref) {
    ref.increment(cells::cameraPermissionsCounterThirdPartyDocuments);
}

void ThirdPartyDocumentsModelImp::setCounterPermissions(state::Store& ref) {
    ref.set(cells::cameraPermissionsCounterThirdPartyDocuments, 0);
}

}  // namespace tw::thirdparty
