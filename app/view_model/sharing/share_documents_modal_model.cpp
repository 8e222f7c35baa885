#include "view_model/sharing/share_documents_modal_model.h"

#include "l10n/app_localizations.h"
#include "l10n/sharing_texts.h"
#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/sharing/ticked_persons.h"

#include <algorithm>

namespace tw::sharing {

namespace {

const TickedPersons kTicked{cells::listItemsCheckedDocumentsShareModal, cells::refreshFlagDocumentsShareModal,
                            cells::buttonBoolDocumentsShareModal};

const QString kRecentWhere = QStringLiteral("recentUserNif = ? AND tb_recentUsers.idUserEntity = ?");

}  // namespace

QCoro::Task<Persons> ShareDocumentsModalModelImp::getRecentUsersBD() {
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    const QString sql = QStringLiteral("SELECT * FROM tb_recentUsers WHERE idUserEntity = ? ORDER BY id ASC");
    const QVariantList arguments{user};
    const Rows rows = co_await db->rawQuery(sql, arguments);
    auto persons = state::newList<std::shared_ptr<PersonObject>>();
    for (const QVariantMap& row : rows) {
        auto person = std::make_shared<PersonObject>();
        person->name = row.value(QStringLiteral("recentUserName")).toString();
        person->nif = row.value(QStringLiteral("recentUserNif")).toString();
        persons->push_back(person);
    }
    co_return persons;
}

QCoro::Task<> ShareDocumentsModalModelImp::addToRecentUsersBD(std::shared_ptr<PersonObject> person) {
    // Nothing is known of whom the document went to: no row is written and none is given up.
    if (!person || person->nif.isEmpty()) co_return;
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    const Persons known = co_await getRecentUsersBD();
    Batch batch;
    const auto found = std::find_if(known->begin(), known->end(), [&](const auto& p) { return p->nif == person->nif; });
    const bool isKnown = found != known->end();
    if (isKnown) batch.remove(QStringLiteral("tb_recentUsers"), kRecentWhere, {person->nif, user});
    else if (int(known->size()) >= kMaxRecentUsers)
        batch.remove(QStringLiteral("tb_recentUsers"), kRecentWhere, {known->front()->nif, user});
    PersonObject row = *person;
    row.idUserEntity = user;
    // A recipient whose name could not be read back keeps the name already known.
    if (row.name.isEmpty() && isKnown) row.name = (*found)->name;
    batch.insert(QStringLiteral("tb_recentUsers"), row.toJson());
    co_await db->commit(std::move(batch));
}

void ShareDocumentsModalModelImp::setListOfDocumentsToBeSharedDocumentsShareModal(state::Store& ref,
                                                                                  Documents documents) {
    ref.set(cells::listOfDocumentsToBeShared, std::move(documents));
}

void ShareDocumentsModalModelImp::setDocumentsShareModalList(state::Store& ref, Panels panels) {
    ref.set(cells::listExpansionPanelsDocumentsShareModal, std::move(panels));
}

void ShareDocumentsModalModelImp::setShareRevokeStateArray(state::Store& ref, int revoke, int single) {
    auto values = state::newList<int>();
    values->push_back(revoke);
    values->push_back(single);
    ref.set(cells::shareRevokeStateArray, values);
}

void ShareDocumentsModalModelImp::setDocumentsShareModalExpansionPanelBool(state::Store& ref, int index) {
    const auto& panels = ref.read(cells::listExpansionPanelsDocumentsShareModal);
    if (index < 0 || index >= int(panels->size())) return;
    panels->at(size_t(index))->isExpanded = !panels->at(size_t(index))->isExpanded;
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

void ShareDocumentsModalModelImp::addItemCheckedFlagDocumentsShareModal(state::Store& ref,
                                                                        const std::shared_ptr<PersonObject>& person) {
    kTicked.add(ref, person);
}

void ShareDocumentsModalModelImp::deleteItemCheckedFlagDocumentsShareModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    kTicked.remove(ref, person);
}

void ShareDocumentsModalModelImp::addAllItemsCheckedFlagDocumentsShareModal(
    state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) {
    kTicked.addAll(ref, persons);
}

void ShareDocumentsModalModelImp::clearAllItemsCheckedFlagDocumentsShareModal(state::Store& ref) { kTicked.clear(ref); }

void ShareDocumentsModalModelImp::incrementNumberOfTextFormFields(state::Store& ref) {
    const int count = ref.read(cells::numberOfTextFormFields) + 1;
    ref.set(cells::numberOfTextFormFields, count);
    if (count == 1) setInfoBoxBool(ref, false);
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

void ShareDocumentsModalModelImp::reorganizeTextEditingControllersValues(state::Store& ref, int index) {
    const int count = ref.read(cells::numberOfTextFormFields);
    const auto& controllers = ref.read(cells::textFieldControllersList);
    if (index < 0 || index + 1 >= count) return;
    for (int j = index; j <= count - 2 && j + 1 < int(controllers->size()); ++j)
        controllers->at(size_t(j))->setText(controllers->at(size_t(j + 1))->text());
}

void ShareDocumentsModalModelImp::decrementNumberOfTextFormFields(state::Store& ref) {
    const int count = ref.read(cells::numberOfTextFormFields);
    if (count <= 0) return;
    const auto& controllers = ref.read(cells::textFieldControllersList);
    if (count - 1 < int(controllers->size())) controllers->at(size_t(count - 1))->clear();
    ref.set(cells::numberOfTextFormFields, count - 1);
    if (count - 1 == 0) {
        setInfoBoxBool(ref, true);
        setValidatorBool(ref, false);
    }
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

void ShareDocumentsModalModelImp::resetTextFormFields(state::Store& ref) {
    for (const auto& controller : *ref.read(cells::textFieldControllersList)) controller->clear();
    ref.set(cells::numberOfTextFormFields, 0);
    setValidatorBool(ref, false);
}

void ShareDocumentsModalModelImp::setInfoBoxBool(state::Store& ref, bool value) {
    ref.set(cells::infoBoxBoolDocumentsShareModal, value);
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

void ShareDocumentsModalModelImp::setValidatorBool(state::Store& ref, bool value) {
    ref.set(cells::validatorBoolDocumentsShareModal, value);
}

void ShareDocumentsModalModelImp::clearListOfNifsToBeShared(state::Store& ref) {
    ref.read(cells::listOfNifsToShareWith)->clear();
}

void ShareDocumentsModalModelImp::addToListOfNifsToBeShared(state::Store& ref, const QString& nif) {
    ref.read(cells::listOfNifsToShareWith)->push_back(nif);
}

void ShareDocumentsModalModelImp::setMayBeSharedBool(state::Store& ref, bool value) {
    ref.set(cells::boolMayBeShared, value);
}

void ShareDocumentsModalModelImp::resetListOfSharedDocumentsResultsAndIndex(state::Store& ref) {
    ref.read(cells::listOfSharedDocumentsResults)->clear();
    ref.set(cells::listOfSharedDocumentsResultsIndex, 0);
}

void ShareDocumentsModalModelImp::incrementListOfSharedDocumentsResultsIndex(state::Store& ref) {
    ref.increment(cells::listOfSharedDocumentsResultsIndex);
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

void ShareDocumentsModalModelImp::decrementListOfSharedDocumentsResultsIndex(state::Store& ref) {
    ref.set(cells::listOfSharedDocumentsResultsIndex, ref.read(cells::listOfSharedDocumentsResultsIndex) - 1);
    ref.toggle(cells::refreshFlagDocumentsShareModal);
}

QCoro::Task<bool> ShareDocumentsModalModelImp::deleteFromSharedUsersBD(QString docIdDownload, QString nif) {
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    Batch batch;
    batch.remove(QStringLiteral("tb_docPartilhas"),
                 QStringLiteral("docIdDownload = ? AND sharedWithNif = ? AND idUserEntity = ?"),
                 {docIdDownload, nif, user});
    co_await db->commit(std::move(batch));
    const QString sql = QStringLiteral("SELECT id FROM tb_docPartilhas WHERE docIdDownload = ? AND idUserEntity = ?");
    const QVariantList arguments{docIdDownload, user};
    const Rows left = co_await db->rawQuery(sql, arguments);
    co_return left.isEmpty();
}

QCoro::Task<> ShareDocumentsModalModelImp::updateDocFlagPartilhada(QString docIdDownload, int flag) {
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    const QString sql = QStringLiteral(
        "UPDATE tb_documentDetails SET docFlagPartilhada = ? WHERE docIdDownload = ? AND idUserEntity = ?");
    const QVariantList arguments{flag, docIdDownload, user};
    co_await db->execute(sql, arguments);
}

QCoro::Task<bool> prepareShareSheet(state::Store& ref, Documents documents, int single) {
    ShareDocumentsModalModelImp model;
    model.setListOfDocumentsToBeSharedDocumentsShareModal(ref, std::move(documents));
    auto recent = std::make_shared<ExpansionPanelListObject>();
    recent->title = AppLocalizations::of().text(l10n::sharing::kRecentUsers);
    recent->detail = QStringLiteral("1");
    recent->isExpanded = true;
    auto others = std::make_shared<ExpansionPanelListObject>();
    others->title = AppLocalizations::of().text(l10n::sharing::kUsers);
    others->detail = QStringLiteral("2");
    others->isExpanded = true;
    bool read = true;
    const state::StoreGuard alive(&ref);
    try {
        const Persons persons = co_await model.getRecentUsersBD();
        recent->persons = QList<std::shared_ptr<PersonObject>>(persons->begin(), persons->end());
    } catch (...) {
        console::printLine(QStringLiteral("Error on getRecentUsersBD: ") + errorText(std::current_exception()));
        read = false;
    }
    if (!alive) co_return false;
    // The recipients on show are new objects: a tick kept from an earlier opening would send to
    // someone the user cannot see ticked.
    model.clearAllItemsCheckedFlagDocumentsShareModal(ref);
    auto panels = state::newList<std::shared_ptr<ExpansionPanelListObject>>();
    panels->push_back(recent);
    panels->push_back(others);
    model.setDocumentsShareModalList(ref, panels);
    model.setShareRevokeStateArray(ref, 0, single);
    co_return read;
}

}  // namespace tw::sharing
