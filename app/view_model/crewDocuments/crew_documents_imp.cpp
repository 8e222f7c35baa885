#include "view_model/crewDocuments/crew_documents_imp.h"

#include "state/store_guard.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/services/feature_services.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <QStringList>

#include <algorithm>

namespace tw::crew {

namespace {

const QString kCrews = QStringLiteral("tb_tripulacaoDetails");
const QString kMembers = QStringLiteral("tb_tripulanteDetails");
const QString kSelectCrews =
    QStringLiteral("SELECT * FROM tb_tripulacaoDetails WHERE tb_tripulacaoDetails.idUserEntity = ?");
const QString kSelectMembers = QStringLiteral(
    "SELECT * FROM tb_tripulanteDetails WHERE tripulacaoId = ? AND tb_tripulanteDetails.idUserEntity = ?");
// The natural persons among the holders of the user's documents of others, one per NIF.
const QString kSelectPersons = QStringLiteral(
    "SELECT * FROM tb_documentDetails INNER JOIN tb_docTitulares ON tb_documentDetails.docIdDownload = "
    "tb_docTitulares.docIdDownload WHERE tb_documentDetails.idUserEntity = ? AND titTipo = 'PESS' AND "
    "(docClassifs = '[OUTRO]' OR (docClassifs = '[TITULAR]' AND docFlagUtilizadorTitular = 0)) GROUP BY titNifNipc");
const QString kCrewWhere = QStringLiteral("id = ? AND idUserEntity = ?");
const QString kMembersOfCrewWhere = QStringLiteral("tripulacaoId = ? AND idUserEntity = ?");
const QString kMemberWhere = QStringLiteral("tripulacaoId = ? AND nifTripulante = ? AND idUserEntity = ?");
const QString kCrewIdColumn = QStringLiteral("tripulacaoId");
const QString kNifColumn = QStringLiteral("nifTripulante");
const QString kIdColumn = QStringLiteral("id");
const QString kUserColumn = QStringLiteral("idUserEntity");

// The signed-in user's id, or NULL when none is stored: then nothing of anybody matches.
QCoro::Task<QVariant> userId() {
    const auto user = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    co_return user ? QVariant(*user) : QVariant();
}

QString textOf(const QVariantMap& row, const char* column) {
    const QVariant value = row.value(QLatin1StringView(column));
    if (value.typeId() != QMetaType::QString)
        throw AppException(QStringLiteral("DatabaseException: %1 is not a text").arg(QLatin1StringView(column)));
    return value.toString();
}

bool holds(const Persons& list, const std::shared_ptr<PersonObject>& person) {
    return std::find(list->begin(), list->end(), person) != list->end();
}

void erase(const Persons& list, const std::shared_ptr<PersonObject>& person) {
    list->erase(std::remove(list->begin(), list->end(), person), list->end());
}

QString describe(const Persons& list) {
    QStringList names;
    for (const auto& person : *list) names << person->name + QStringLiteral(" ") + person->nif;
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QCoro::Task<Crews> CrewDocumentsImp::getCrewsBD(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    auto db = co_await DbHelper().db();
    const QVariant user = co_await userId();
    console::printLine(QString::fromLatin1("Fiz o getCrewsBD ---------------"));
    const QVariantList arguments{user};
    const Rows rows = co_await db->rawQuery(kSelectCrews, arguments);
    Crews crews = state::newList<std::shared_ptr<CrewDetailsModel>>();
    for (const QVariantMap& row : rows) {
        auto crew = std::make_shared<CrewDetailsModel>();
        crew->id = row.value(kIdColumn).toLongLong();
        crew->nomeTripulacao = textOf(row, "nomeTripulacao");
        crew->nomeNavio = textOf(row, "nomeNavio");
        crew->idUserEntity = textOf(row, "idUserEntity");
        crews->push_back(std::move(crew));
    }
    if (!alive) co_return crews;
    setList(ref, crews);
    setTempList(ref, crews);
    co_return crews;
}

void CrewDocumentsImp::setList(state::Store& ref, Crews crews) { ref.set(cells::listCrewDocuments, std::move(crews)); }
void CrewDocumentsImp::setTempList(state::Store& ref, Crews crews) {
    ref.set(cells::tempListCrewDocuments, std::move(crews));
}

QCoro::Task<> CrewDocumentsImp::deleteCrew(qint64 id) {
    console::printLine(QString::fromLatin1("--------- A executar deleteCrew"));
    auto db = co_await DbHelper().db();
    const QVariant user = co_await userId();
    Batch batch;
    const QVariantList arguments{id, user};
    batch.remove(kCrews, kCrewWhere, arguments);
    batch.remove(kMembers, kMembersOfCrewWhere, arguments);
    co_await db->commit(std::move(batch));
}

QCoro::Task<> CrewDocumentsImp::saveCrew(CrewDetailsModel crew, QList<CrewMemberDetailsModel> members) {
    console::printLine(QString::fromLatin1("--------- A executar saveCrew"));
    auto db = co_await DbHelper().db();
    Batch batch;
    const int crewRow = batch.insert(kCrews, crew.toJson());
    for (const CrewMemberDetailsModel& member : members) {
        json::Object values = member.toJson();
        for (auto& [column, value] : values)
            if (column == kCrewIdColumn) value = Batch::insertedId(crewRow);
        batch.insert(kMembers, values);
    }
    co_await db->commit(std::move(batch));
}

QCoro::Task<> CrewDocumentsImp::updateCrew(CrewDetailsModel crew) {
    console::printLine(QString::fromLatin1("--------- A executar updateCrew"));
    auto db = co_await DbHelper().db();
    const QVariant user = co_await userId();
    Batch batch;
    const QVariantList arguments{crew.id, user};
    batch.update(kCrews, crew.toJson(), kCrewWhere, arguments);
    co_await db->commit(std::move(batch));
}

QCoro::Task<> CrewDocumentsImp::updateCrewMembers(state::Store& ref, qint64 crewId) {
    const state::StoreGuard alive(&ref);
    auto db = co_await DbHelper().db();
    if (!alive) co_return;
    const Persons toAdd = ref.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal);
    const Persons toDelete = ref.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal);
    const QVariant user = co_await userId();
    Batch batch;
    for (const auto& person : *toAdd) {
        CrewMemberDetailsModel member{person->name, person->nif, crewId, user.toString()};
        json::Object values = member.toJson();
        for (auto& [column, value] : values)
            if (column == kUserColumn) value = user;
        batch.insert(kMembers, values);
    }
    for (const auto& person : *toDelete) {
        const QVariantList arguments{crewId, person->nif, user};
        batch.remove(kMembers, kMemberWhere, arguments);
    }
    co_await db->commit(std::move(batch));
}

QCoro::Task<> CrewDocumentsImp::getMaritimesBD(state::Store& ref) {
    console::printLine(QString::fromLatin1("fiz o getMaritimesBD---------------------"));
    const state::StoreGuard alive(&ref);
    const int opening = ref.read(cells::crewSheetClosings);
    auto db = co_await DbHelper().db();
    const QVariant user = co_await userId();
    const QVariantList arguments{user};
    const Rows rows = co_await db->rawQuery(kSelectPersons, arguments);
    Persons persons = state::newList<std::shared_ptr<PersonObject>>();
    for (const QVariantMap& row : rows)
        persons->push_back(
            std::make_shared<PersonObject>(PersonObject{textOf(row, "titNome"), textOf(row, "titNifNipc"), {}, 0}));
    if (!alive || ref.read(cells::crewSheetClosings) != opening) co_return;
    setMaritimeList(ref, persons);
    setMaritimeTempList(ref, persons);
}

QCoro::Task<> CrewDocumentsImp::getCrewmatesToEditBD(state::Store& ref, qint64 crewId) {
    const state::StoreGuard alive(&ref);
    const int opening = ref.read(cells::crewSheetClosings);
    auto db = co_await DbHelper().db();
    if (!alive || ref.read(cells::crewSheetClosings) != opening) co_return;
    const Persons persons = ref.read(cells::tempListMaritimeCrewDocumentsAddCrewModal);
    const QVariant user = co_await userId();
    const QVariantList arguments{crewId, user};
    const Rows rows = co_await db->rawQuery(kSelectMembers, arguments);
    QStringList nifs;
    for (const QVariantMap& row : rows) nifs << row.value(kNifColumn).toString();
    if (!alive || ref.read(cells::crewSheetClosings) != opening) co_return;
    Persons saved = state::newList<std::shared_ptr<PersonObject>>();
    ref.set(cells::listSavedCrewmatesCrewDocumentsAddCrewModal, saved);
    for (const auto& person : *persons)
        for (const QString& nif : nifs)
            if (person->nif == nif) {
                addItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(ref, person);
                saved->push_back(person);
            }
}

void CrewDocumentsImp::setMaritimeList(state::Store& ref, Persons persons) {
    ref.set(cells::listMaritimeCrewDocumentsAddCrewModal, std::move(persons));
}
void CrewDocumentsImp::setMaritimeTempList(state::Store& ref, Persons persons) {
    ref.set(cells::tempListMaritimeCrewDocumentsAddCrewModal, std::move(persons));
}

void CrewDocumentsImp::addItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->push_back(person);
    ref.toggle(cells::refreshFlagMaritimeListCrewDocumentsAddCrewModal);
    ref.set(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal, true);
    ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, false);
    ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, true);
    console::printLine(boolText(ref.read(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal)));
}

void CrewDocumentsImp::deleteItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    const Persons ticked = ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    erase(ticked, person);
    ref.toggle(cells::refreshFlagMaritimeListCrewDocumentsAddCrewModal);
    if (!ticked->empty()) {
        ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, false);
        ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, true);
    } else {
        ref.set(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal, false);
        ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, false);
    }
    console::printLine(boolText(ref.read(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal)));
}

void CrewDocumentsImp::addAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref) {
    const Persons ticked = ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    for (const auto& person : *ref.read(cells::tempListMaritimeCrewDocumentsAddCrewModal))
        if (!holds(ticked, person)) ticked->push_back(person);
    ref.toggle(cells::refreshFlagMaritimeListCrewDocumentsAddCrewModal);
    ref.set(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal, true);
    ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, false);
    ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, true);
    console::printLine(QStringLiteral("List:") + describe(ticked));
}

void CrewDocumentsImp::clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref) {
    ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->clear();
    ref.toggle(cells::refreshFlagMaritimeListCrewDocumentsAddCrewModal);
    ref.set(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal, false);
    ref.set(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal, false);
}

void CrewDocumentsImp::setSearchBoolMaritimeListCrewDocumentsAddCrewModal(state::Store& ref, bool value) {
    ref.set(cells::searchBoolMaritimeListCrewDocumentsAddCrewModal, value);
}
void CrewDocumentsImp::setBoolCrewDocumentsAddCrewModalExpandedTile(state::Store& ref, bool value) {
    ref.set(cells::boolCrewDocumentsAddCrewModalExpandedTile, value);
}
void CrewDocumentsImp::setCrewDocumentsAddCrewModalState(state::Store& ref, const QString& mode) {
    ref.set(cells::crewDocumentsAddCrewModalState, mode);
}
void CrewDocumentsImp::saveCrewId(state::Store& ref, qint64 id) { ref.set(cells::chosenCrewId, int(id)); }

void CrewDocumentsImp::setSearchFieldInputCrewName(state::Store& ref, const QString& text) {
    ref.set(cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal, text);
    console::printLine(text);
}
void CrewDocumentsImp::setSearchFieldInputShipName(state::Store& ref, const QString& text) {
    ref.set(cells::searchFieldInputShipNameCrewDocumentsAddCrewModal, text);
    console::printLine(text);
}
void CrewDocumentsImp::setControllersText(state::Store& ref, const QString& crewName, const QString& shipName) {
    ref.read(cells::shipNameController)->setText(shipName);
    ref.read(cells::crewNameController)->setText(crewName);
}
void CrewDocumentsImp::resetControllers(state::Store& ref) {
    ref.read(cells::shipNameController)->clear();
    ref.read(cells::crewNameController)->clear();
}
void CrewDocumentsImp::setSavedCrewNameAndShipName(state::Store& ref, const QString& crewName,
                                                   const QString& shipName) {
    ref.set(cells::savedCrewNameCrewDocumentsAddCrewModal, crewName);
    ref.set(cells::savedShipNameCrewDocumentsAddCrewModal, shipName);
}
void CrewDocumentsImp::emptyToAddList(state::Store& ref) {
    ref.set(cells::listToAddMaritimesCrewDocumentsAddCrewModal, state::newList<std::shared_ptr<PersonObject>>());
}
void CrewDocumentsImp::emptyToDeleteList(state::Store& ref) {
    ref.set(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal, state::newList<std::shared_ptr<PersonObject>>());
}

bool CrewDocumentsImp::checkIfMaritimeIsInToAddList(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    return holds(ref.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal), person);
}
void CrewDocumentsImp::removeMaritimeFromToAddList(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    erase(ref.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal), person);
}
bool CrewDocumentsImp::checkIfCrewmateIsInToDeleteList(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    return holds(ref.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal), person);
}
void CrewDocumentsImp::addMaritimeToToDeleteList(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    ref.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal)->push_back(person);
}
bool CrewDocumentsImp::checkIfCrewmateIsInSavedList(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    return holds(ref.read(cells::listSavedCrewmatesCrewDocumentsAddCrewModal), person);
}

void CrewDocumentsImp::keepRemoval(state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    if (checkIfCrewmateIsInSavedList(ref, person)) {
        if (!checkIfCrewmateIsInToDeleteList(ref, person)) addMaritimeToToDeleteList(ref, person);
    } else if (checkIfMaritimeIsInToAddList(ref, person)) {
        removeMaritimeFromToAddList(ref, person);
    }
}

void CrewDocumentsImp::keepTickedAsPending(state::Store& ref) {
    for (const auto& person : *ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)) {
        if (checkIfCrewmateIsInSavedList(ref, person)) {
            erase(ref.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal), person);
        } else if (!checkIfMaritimeIsInToAddList(ref, person)) {
            ref.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal)->push_back(person);
        }
    }
}

void CrewDocumentsImp::completePendingLists(state::Store& ref) {
    const Persons ticked = ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    const Persons saved = ref.read(cells::listSavedCrewmatesCrewDocumentsAddCrewModal);
    const Persons toAdd = ref.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal);
    const Persons toDelete = ref.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal);
    // Entries the sheet no longer shows leave; the missing ones follow, in the sheet's order.
    toAdd->erase(std::remove_if(toAdd->begin(), toAdd->end(),
                                [&](const auto& p) { return !holds(ticked, p) || holds(saved, p); }),
                 toAdd->end());
    toDelete->erase(std::remove_if(toDelete->begin(), toDelete->end(),
                                   [&](const auto& p) { return holds(ticked, p) || !holds(saved, p); }),
                    toDelete->end());
    for (const auto& person : *ticked)
        if (!holds(saved, person) && !holds(toAdd, person)) toAdd->push_back(person);
    for (const auto& person : *saved)
        if (!holds(ticked, person) && !holds(toDelete, person)) toDelete->push_back(person);
}

void CrewDocumentsImp::checkSearchFieldInputs(state::Store& ref) {
    const bool filled = !ref.read(cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal).isEmpty() &&
                        !ref.read(cells::searchFieldInputShipNameCrewDocumentsAddCrewModal).isEmpty();
    ref.set(cells::buttonBoolCrewDocumentsAddCrewModal, filled);
    console::printLine(boolText(filled));
}

void CrewDocumentsImp::checkIfCrewIsTheSameAsSavedOne(state::Store& ref) {
    if (ref.read(cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal).isEmpty() ||
        ref.read(cells::searchFieldInputShipNameCrewDocumentsAddCrewModal).isEmpty()) {
        ref.set(cells::buttonBoolCrewDocumentsAddCrewModal, false);
        return;
    }
    const bool differs =
        !checkSearchFieldInputsAreEqualToSavedOnes(ref) || !checkIfCheckedMaritimeListIsEqualToSavedCrewmateList(ref);
    ref.set(cells::buttonBoolCrewDocumentsAddCrewModal, differs);
}

bool CrewDocumentsImp::checkSearchFieldInputsAreEqualToSavedOnes(state::Store& ref) {
    const bool same = ref.read(cells::searchFieldInputShipNameCrewDocumentsAddCrewModal) ==
                          ref.read(cells::savedShipNameCrewDocumentsAddCrewModal) &&
                      ref.read(cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal) ==
                          ref.read(cells::savedCrewNameCrewDocumentsAddCrewModal);
    console::printLine(same ? QStringLiteral("Input fields are the same")
                            : QStringLiteral("Input fields are not the same"));
    return same;
}

bool CrewDocumentsImp::checkIfCheckedMaritimeListIsEqualToSavedCrewmateList(state::Store& ref) {
    const Persons ticked = ref.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    const Persons saved = ref.read(cells::listSavedCrewmatesCrewDocumentsAddCrewModal);
    bool same = ticked->empty() && saved->empty();
    if (!saved->empty() && saved->size() == ticked->size())
        same = std::all_of(saved->begin(), saved->end(), [&](const auto& p) { return holds(ticked, p); });
    console::printLine(same ? QStringLiteral("Lists are the same") : QStringLiteral("Lists are not the same"));
    return same;
}

void CrewDocumentsImp::checkButtonRule(state::Store& ref) {
    if (ref.read(cells::crewDocumentsAddCrewModalState) == QLatin1String(kCreateMode)) checkSearchFieldInputs(ref);
    else checkIfCrewIsTheSameAsSavedOne(ref);
}

void CrewDocumentsImp::resetFieldsCrewDocumentsAddCrewModal(state::Store& ref) {
    clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(ref);
    resetControllers(ref);
    setSearchFieldInputCrewName(ref, QString());
    setSearchFieldInputShipName(ref, QString());
    checkSearchFieldInputs(ref);
}

void CrewDocumentsImp::closeCrewSheet(state::Store& ref) {
    resetFieldsCrewDocumentsAddCrewModal(ref);
    ref.increment(cells::crewSheetClosings);
}

namespace {
const bool registered = [] {
    auto& services = kit::featureServices();
    services.setCrewDocumentsAddCrewModalState = [](state::Store& store, const QString& mode) {
        CrewDocumentsImp().setCrewDocumentsAddCrewModalState(store, mode);
    };
    services.getMaritimesBD = [](state::Store& store) { return CrewDocumentsImp().getMaritimesBD(store); };
    kit::choiceRowServices().crewSeafarers = {
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CrewDocumentsImp().addItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store, person);
        },
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CrewDocumentsImp().deleteItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store, person);
        }};
    return true;
}();
}  // namespace

}  // namespace tw::crew
