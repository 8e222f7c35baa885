#include "view_model/sharing/cancel_share_documents_modal_model.h"

#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/sharing/ticked_persons.h"

#include <QMetaType>

#include <algorithm>
#include <map>

namespace tw::sharing {

namespace {

const TickedPersons kTickedOne{cells::listItemsCheckedCancelDocumentsShareModal,
                               cells::refreshFlagCancelDocumentsShareModal, cells::buttonBoolCancelDocumentsShareModal};
const TickedPersons kTickedSeveral{cells::listItemsCheckedCancelSeveralDocumentsShareModal,
                                   cells::refreshFlagCancelSeveralDocumentsShareModal,
                                   cells::buttonBoolCancelSeveralDocumentsShareModal};

// A share row as a person; a name or NIF that is not text fails the read.
std::shared_ptr<PersonObject> personOfShare(const QVariantMap& row, qint64 docIdDownload) {
    const QVariant name = row.value(QStringLiteral("sharedWithNome"));
    const QVariant nif = row.value(QStringLiteral("sharedWithNif"));
    if (name.typeId() != QMetaType::QString || nif.typeId() != QMetaType::QString)
        throw AppException(QStringLiteral("A share row without name or NIF text"));
    auto person = std::make_shared<PersonObject>();
    person->name = name.toString();
    person->nif = nif.toString();
    person->docIdDownload = docIdDownload;
    return person;
}

}  // namespace

// ---- one document (sheet 8) ------------------------------------------------------------------

QCoro::Task<> CancelShareDocumentsModalModelImp::getUsersSharedWith(state::Store& ref, qint64 docIdDownload) {
    console::printLine(QStringLiteral("Fiz o getUsersSharedWith ---------------"));
    const state::StoreGuard alive(&ref);
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    const QString sql =
        QStringLiteral("SELECT * FROM tb_docPartilhas WHERE docIdDownload = ? AND idUserEntity = ? ORDER BY id ASC");
    const QVariantList arguments{docIdDownload, user};
    const Rows rows = co_await db->rawQuery(sql, arguments);
    auto persons = state::newList<std::shared_ptr<PersonObject>>();
    for (const QVariantMap& row : rows) persons->push_back(personOfShare(row, docIdDownload));
    if (!alive) co_return;
    setCancelDocumentsShareModalList(ref, persons);
    setCancelDocumentsShareModalTempList(ref, persons);
}

void CancelShareDocumentsModalModelImp::setCancelDocumentsShareModalList(state::Store& ref, Persons persons) {
    ref.set(cells::listDocumentsCancelShareModal, std::move(persons));
}

void CancelShareDocumentsModalModelImp::setCancelDocumentsShareModalTempList(state::Store& ref, Persons persons) {
    ref.set(cells::tempListDocumentsCancelShareModal, std::move(persons));
}

void CancelShareDocumentsModalModelImp::setSearchBoolCancelDocumentsShareModal(state::Store& ref, bool value) {
    ref.set(cells::searchBoolCancelDocumentsShareModal, value);
}

void CancelShareDocumentsModalModelImp::setListOfDocumentsToBeRevoked(state::Store& ref, Documents documents) {
    ref.set(cells::listOfDocumentsToBeRevoked, std::move(documents));
}

void CancelShareDocumentsModalModelImp::addItemCheckedFlagCancelDocumentsShareModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    kTickedOne.add(ref, person);
}

void CancelShareDocumentsModalModelImp::deleteItemCheckedFlagCancelDocumentsShareModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    kTickedOne.remove(ref, person);
}

void CancelShareDocumentsModalModelImp::addAllItemsCheckedFlagCancelDocumentsShareModal(state::Store& ref) {
    const auto& shown = ref.read(cells::tempListDocumentsCancelShareModal);
    kTickedOne.addAll(ref, QList<std::shared_ptr<PersonObject>>(shown->begin(), shown->end()));
}

void CancelShareDocumentsModalModelImp::clearAllItemsCheckedFlagCancelDocumentsShareModal(state::Store& ref) {
    kTickedOne.clear(ref);
}

void CancelShareDocumentsModalModelImp::search(state::Store& ref, const QString& text) {
    const QString query = text.toLower();
    const auto& all = ref.read(cells::listDocumentsCancelShareModal);
    auto shown = state::newList<std::shared_ptr<PersonObject>>();
    for (const auto& person : *all)
        if (person->name.toLower().contains(query) || person->nif.contains(query)) shown->push_back(person);
    console::printLine(QStringLiteral("Sugestoes: ") + describe(shown));
    setCancelDocumentsShareModalTempList(ref, query.isEmpty() ? all : shown);
}

// ---- several documents (sheet 10) ------------------------------------------------------------

QCoro::Task<Panels> CancelShareSeveralDocumentsModalModelImp::getCancelSeveralSharesList(Documents documents) {
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    QStringList ids;
    QStringList marks;
    QVariantList arguments;
    for (const auto& document : *documents) {
        ids << QString::number(document->docIdDownload);
        marks << QStringLiteral("?");
        arguments << document->docIdDownload;
    }
    console::printLine(QStringLiteral("DocIdDownload list: ") + ids.join(QLatin1Char(',')));
    auto panels = state::newList<std::shared_ptr<ExpansionPanelListObject>>();
    if (documents->empty()) co_return panels;
    arguments << user;
    const QString sql =
        QStringLiteral("SELECT * FROM tb_docPartilhas WHERE docIdDownload IN (%1) AND idUserEntity = ? ORDER BY id ASC")
            .arg(marks.join(QLatin1Char(',')));
    const Rows rows = co_await db->rawQuery(sql, arguments);
    std::map<qint64, QList<std::shared_ptr<PersonObject>>> byDocument;
    for (const QVariantMap& row : rows) {
        const QVariant id = row.value(QStringLiteral("docIdDownload"));
        if (id.typeId() != QMetaType::LongLong && id.typeId() != QMetaType::Int)
            throw AppException(QStringLiteral("A share row without an integer document id"));
        byDocument[id.toLongLong()].append(personOfShare(row, id.toLongLong()));
    }
    for (const auto& document : *documents) {
        const auto found = byDocument.find(document->docIdDownload);
        if (found == byDocument.end()) continue;
        auto panel = std::make_shared<ExpansionPanelListObject>();
        panel->title = document->docTipo;
        panel->detail = document->titNome;
        panel->isExpanded = false;
        panel->persons = found->second;
        panels->push_back(panel);
    }
    co_return panels;
}

void CancelShareSeveralDocumentsModalModelImp::setListOfDocumentsToBeRevoked(state::Store& ref, Documents documents) {
    ref.set(cells::listOfDocumentsToBeRevoked, std::move(documents));
}

void CancelShareSeveralDocumentsModalModelImp::setCancelSeveralDocumentsShareModalList(state::Store& ref,
                                                                                       Panels panels) {
    ref.set(cells::listSeveralDocumentsCancelShareModal, std::move(panels));
}

void CancelShareSeveralDocumentsModalModelImp::setCancelSeveralDocumentsShareModalTempList(state::Store& ref,
                                                                                           Panels panels) {
    ref.set(cells::tempListSeveralDocumentsCancelShareModal, std::move(panels));
}

void CancelShareSeveralDocumentsModalModelImp::setSearchBoolCancelSeveralDocumentsShareModal(state::Store& ref,
                                                                                             bool value) {
    ref.set(cells::searchBoolCancelSeveralDocumentsShareModal, value);
}

void CancelShareSeveralDocumentsModalModelImp::setCancelSeveralDocumentsShareModalExpansionPanelBool(state::Store& ref,
                                                                                                     int index) {
    const auto& panels = ref.read(cells::tempListSeveralDocumentsCancelShareModal);
    if (index < 0 || index >= int(panels->size())) return;
    panels->at(size_t(index))->isExpanded = !panels->at(size_t(index))->isExpanded;
    ref.toggle(cells::refreshFlagCancelSeveralDocumentsShareModal);
}

void CancelShareSeveralDocumentsModalModelImp::setCancelSeveralDocumentsShareModalAllExpansionPanelBools(
    state::Store& ref) {
    for (const auto& panel : *ref.read(cells::tempListSeveralDocumentsCancelShareModal)) panel->isExpanded = false;
    ref.toggle(cells::refreshFlagCancelSeveralDocumentsShareModal);
}

void CancelShareSeveralDocumentsModalModelImp::addItemCheckedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    kTickedSeveral.add(ref, person);
}

void CancelShareSeveralDocumentsModalModelImp::deleteItemCheckedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref, const std::shared_ptr<PersonObject>& person) {
    kTickedSeveral.remove(ref, person);
}

void CancelShareSeveralDocumentsModalModelImp::addAllItemsCheckedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) {
    kTickedSeveral.addAll(ref, persons);
}

void CancelShareSeveralDocumentsModalModelImp::clearFromListAllItemsCheckedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) {
    auto kept = state::newList<std::shared_ptr<PersonObject>>();
    for (const auto& person : *ref.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal))
        if (!persons.contains(person)) kept->push_back(person);
    ref.set(cells::listItemsCheckedCancelSeveralDocumentsShareModal, kept);
    ref.toggle(cells::refreshFlagCancelSeveralDocumentsShareModal);
    ref.set(cells::buttonBoolCancelSeveralDocumentsShareModal, false);
}

bool CancelShareSeveralDocumentsModalModelImp::checkIfAllItemsAreAddedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) {
    return std::all_of(persons.begin(), persons.end(),
                       [&](const auto& person) { return kTickedSeveral.holds(ref, person); });
}

void CancelShareSeveralDocumentsModalModelImp::clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(
    state::Store& ref) {
    kTickedSeveral.clear(ref);
}

void CancelShareSeveralDocumentsModalModelImp::search(state::Store& ref, const QString& text) {
    setCancelSeveralDocumentsShareModalAllExpansionPanelBools(ref);
    const QString query = text.toLower();
    const auto& all = ref.read(cells::listSeveralDocumentsCancelShareModal);
    auto shown = state::newList<std::shared_ptr<ExpansionPanelListObject>>();
    QStringList described;
    for (const auto& panel : *all)
        if (panel->detail.toLower().contains(query) || panel->title.toLower().contains(query)) {
            shown->push_back(panel);
            described << panel->title;
        }
    console::printLine(QStringLiteral("Sugestoes: [") + described.join(QStringLiteral(", ")) + QLatin1Char(']'));
    setCancelSeveralDocumentsShareModalTempList(ref, query.isEmpty() ? all : shown);
}

// ---- openers -----------------------------------------------------------------------------------

QCoro::Task<bool> prepareCancelShareSheet(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    CancelShareDocumentsModalModelImp model;
    const state::StoreGuard alive(&ref);
    try {
        co_await model.getUsersSharedWith(ref, document->docIdDownload);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getUsersSharedWith: ") + errorText(std::current_exception()));
        co_return false;
    }
    if (!alive) co_return false;
    // The persons on show are new objects: no earlier tick may stay behind them.
    model.clearAllItemsCheckedFlagCancelDocumentsShareModal(ref);
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(document);
    model.setListOfDocumentsToBeRevoked(ref, documents);
    ShareDocumentsModalModelImp().setShareRevokeStateArray(ref, 1, 1);
    co_return true;
}

QCoro::Task<int> prepareCancelSeveralSheet(state::Store& ref, Documents documents) {
    CancelShareSeveralDocumentsModalModelImp model;
    const state::StoreGuard alive(&ref);
    const Panels panels = co_await model.getCancelSeveralSharesList(documents);
    if (!alive || panels->empty()) co_return 0;
    model.clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(ref);
    model.setListOfDocumentsToBeRevoked(ref, documents);
    model.setCancelSeveralDocumentsShareModalList(ref, panels);
    model.setCancelSeveralDocumentsShareModalTempList(ref, panels);
    ShareDocumentsModalModelImp().setShareRevokeStateArray(ref, 1, 0);
    co_return int(panels->size());
}

}  // namespace tw::sharing
