#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"

#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

namespace tw::crew {

namespace {
const QString kSelectMembers = QStringLiteral(
    "SELECT * FROM tb_tripulanteDetails WHERE tripulacaoId = ? AND tb_tripulanteDetails.idUserEntity = ?");
const QString kNameColumn = QStringLiteral("nomeTripulante");
const QString kNifColumn = QStringLiteral("nifTripulante");
}  // namespace

QCoro::Task<state::RowList<PersonObject>> CrewDocumentsDetailsImp::getCrewmatesBD(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    auto db = co_await DbHelper().db();
    if (!alive) co_return state::newList<std::shared_ptr<PersonObject>>();
    const qint64 crewId = ref.read(cells::chosenCrewId);
    const auto stored = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const QVariant user = stored ? QVariant(*stored) : QVariant();
    const QVariantList arguments{crewId, user};
    const Rows rows = co_await db->rawQuery(kSelectMembers, arguments);
    auto members = state::newList<std::shared_ptr<PersonObject>>();
    for (const QVariantMap& row : rows) {
        const QVariant name = row.value(kNameColumn);
        const QVariant nif = row.value(kNifColumn);
        if (name.typeId() != QMetaType::QString || nif.typeId() != QMetaType::QString)
            throw AppException(QString::fromLatin1("DatabaseException: a crew member without a name or NIF"));
        members->push_back(std::make_shared<PersonObject>(PersonObject{name.toString(), nif.toString(), {}, 0}));
    }
    if (!alive) co_return members;
    setList(ref, members);
    setTempList(ref, members);
    co_return members;
}

void CrewDocumentsDetailsImp::setList(state::Store& ref, state::RowList<PersonObject> members) {
    ref.set(cells::listCrewDocumentsDetails, std::move(members));
}
void CrewDocumentsDetailsImp::setTempList(state::Store& ref, state::RowList<PersonObject> members) {
    ref.set(cells::tempListCrewDocumentsDetails, std::move(members));
}
void CrewDocumentsDetailsImp::setCrewmateNif(state::Store& ref, const QString& nif) {
    ref.set(cells::chosenCrewmateNif, nif);
}

}  // namespace tw::crew
