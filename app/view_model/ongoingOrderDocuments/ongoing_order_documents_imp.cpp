#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include "state/store_guard.h"
#include "ui_items/services/choice_row_services.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <algorithm>
#include <unordered_set>

namespace tw::requests {

namespace {

// The cells of one ticked list of the filter sheet (types or states).
struct TickedCells {
    const state::Cell<state::TextList>& ticked;
    const state::Cell<bool>& refreshFlag;
    const state::Cell<bool>& buttonBool;
    const state::Cell<QString>& summary;
};

const TickedCells kTypes{cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry,
                         cells::refreshFlagDocumentTypesFilterOnGoingOrderInquiry,
                         cells::buttonBoolOrderTypesFilterOnGoingOrderInquiry, cells::selectedOrderType};
const TickedCells kStates{cells::listItemsCheckedStatesFilterOnGoingOrderInquiry,
                          cells::refreshFlagStatesFilterOnGoingOrderInquiry,
                          cells::buttonBoolStatesFilterOnGoingOrderInquiry, cells::selectedOrderState};

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

void writeSummary(state::Store& store, const TickedCells& list) {
    store.set(list.summary, tickedSummary(store.read(list.ticked)));
    console::printLine(store.read(list.summary));
}

void addTicked(state::Store& store, const TickedCells& list, const QString& text) {
    store.read(list.ticked)->push_back(text);
    store.toggle(list.refreshFlag);
    store.set(list.buttonBool, true);
    console::printLine(boolText(store.read(list.buttonBool)));
    writeSummary(store, list);
}

void deleteTicked(state::Store& store, const TickedCells& list, const QString& text) {
    auto& ticked = *store.read(list.ticked);
    const auto found = std::find(ticked.begin(), ticked.end(), text);
    if (found != ticked.end()) ticked.erase(found);
    store.toggle(list.refreshFlag);
    if (ticked.empty()) store.set(list.buttonBool, false);
    console::printLine(boolText(store.read(list.buttonBool)));
    writeSummary(store, list);
}

void clearTicked(state::Store& store, const TickedCells& list) {
    store.read(list.ticked)->clear();
    store.toggle(list.refreshFlag);
    store.set(list.buttonBool, false);
    store.set(list.summary, QString());
}

void appendDistinct(state::TextList& list, const QString& text) {
    if (std::find(list->begin(), list->end(), text) == list->end()) list->push_back(text);
}

// The requests of from whose field equals one of the wanted texts, lower-cased: one group per
// wanted text in its order, each group in the order of from. A request joins only the first
// group that takes it, as ticked texts may differ only in letter case.
Requests grouped(const Requests& from, const state::TextList& wanted, QString GeneralOrderObject::*field) {
    auto result = state::newList<std::shared_ptr<GeneralOrderObject>>();
    std::unordered_set<const GeneralOrderObject*> taken;
    for (const QString& text : *wanted) {
        const QString key = text.toLower();
        for (const auto& request : *from)
            if (((*request).*field).toLower() == key && taken.insert(request.get()).second) result->push_back(request);
    }
    return result;
}

const bool registered = [] {
    auto& services = kit::choiceRowServices();
    services.requestStates = {[](state::Store& store, const QString& text) {
                                  OnGoingOrderDocumentsImp().addItemCheckedFlagStatesFilter(store, text);
                              },
                              [](state::Store& store, const QString& text) {
                                  OnGoingOrderDocumentsImp().deleteItemCheckedFlagStatesFilter(store, text);
                              }};
    services.requestTypes = {[](state::Store& store, const QString& text) {
                                 OnGoingOrderDocumentsImp().addItemCheckedFlagOrderTypesFilter(store, text);
                             },
                             [](state::Store& store, const QString& text) {
                                 OnGoingOrderDocumentsImp().deleteItemCheckedFlagOrderTypesFilter(store, text);
                             }};
    services.setItemCheckedFlagCategoriesFilter = [](state::Store& store, const QString& text, int position) {
        OnGoingOrderDocumentsImp().setItemCheckedFlagCategoriesFilter(store, text, position);
    };
    return true;
}();

}  // namespace

RequestFilter storedRequestFilter(state::Store& store) {
    return {store.read(cells::pickedDateFilterModalOnGoingOrderInquiry), store.read(cells::selectedOrderCategory),
            store.read(cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry),
            store.read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry)};
}

std::optional<Requests> filteredRequests(const Requests& all, const RequestFilter& filter) {
    const bool hasCategory = !filter.category.isEmpty();
    const bool hasStates = filter.states && !filter.states->empty();
    if (!filter.issuedAfter && !hasCategory && !hasStates) return state::newList<std::shared_ptr<GeneralOrderObject>>();
    Requests result = all;
    if (filter.issuedAfter) {
        auto kept = state::newList<std::shared_ptr<GeneralOrderObject>>();
        for (const auto& request : *result) {
            const auto submitted = MyConvert::parseDate(request->pedidoDataSubmissao);
            if (!submitted) return std::nullopt;
            if (*submitted >= *filter.issuedAfter) kept->push_back(request);
        }
        result = kept;
    }
    if (hasCategory) {
        const QString category = filter.category.toLower();
        auto kept = state::newList<std::shared_ptr<GeneralOrderObject>>();
        for (const auto& request : *result)
            if (request->pedidoCategoria.toLower() == category) kept->push_back(request);
        result = kept;
        if (filter.types && !filter.types->empty())
            result = grouped(result, filter.types, &GeneralOrderObject::pedidoTipo);
    }
    if (hasStates) result = grouped(result, filter.states, &GeneralOrderObject::pedidoEstado);
    return result;
}

QString tickedSummary(const state::TextList& ticked) {
    if (!ticked || ticked->empty()) return QString();
    if (ticked->size() == 1) return ticked->front();
    return ticked->front() + QStringLiteral(", +") + QString::number(ticked->size() - 1);
}

QCoro::Task<Requests> OnGoingOrderDocumentsImp::getOnGoingOrdersBD(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> db = co_await opening;
    auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const std::optional<QString> user = co_await reading;
    // Without a signed-in user the parameter is NULL, which no row matches.
    const QVariantList arguments{user ? QVariant(*user) : QVariant()};
    const QString sql = QString::fromLatin1("SELECT * FROM tb_pedidoDetails WHERE tb_pedidoDetails.idUserEntity = ?");
    auto querying = db->rawQuery(sql, arguments);
    const Rows rows = co_await querying;

    auto requests = state::newList<std::shared_ptr<GeneralOrderObject>>();
    auto categories = state::newList<QString>();
    auto types = state::newList<QString>();
    auto states = state::newList<QString>();
    for (const QVariantMap& row : rows) {
        auto request = std::make_shared<GeneralOrderObject>(GeneralOrderObject::fromRow(row));
        appendDistinct(categories, request->pedidoCategoria);
        appendDistinct(types, request->pedidoTipo);
        appendDistinct(states, request->pedidoEstado);
        requests->push_back(std::move(request));
    }
    if (!alive) co_return requests;
    OnGoingOrderDocumentsImp model;
    model.setList(ref, requests);
    model.setTempList(ref, requests);
    model.setCategoriesList(ref, categories);
    model.setCategoriesTempList(ref, categories);
    model.setOrderTypeList(ref, types);
    model.setOrderTypeTempList(ref, types);
    model.setStatesList(ref, states);
    model.setStatesTempList(ref, states);
    co_return requests;
}

void OnGoingOrderDocumentsImp::setList(state::Store& ref, Requests requests) {
    ref.set(cells::listOngoingOrderInquiry, std::move(requests));
}
void OnGoingOrderDocumentsImp::setTempList(state::Store& ref, Requests requests) {
    ref.set(cells::tempListOngoingOrderInquiry, std::move(requests));
}
void OnGoingOrderDocumentsImp::setCategoriesList(state::Store& ref, state::TextList categories) {
    ref.set(cells::listOrderCategories, std::move(categories));
}
void OnGoingOrderDocumentsImp::setCategoriesTempList(state::Store& ref, state::TextList categories) {
    ref.set(cells::tempListOrderCategories, std::move(categories));
}
void OnGoingOrderDocumentsImp::setOrderTypeList(state::Store& ref, state::TextList types) {
    ref.set(cells::listOrderTypesFilterOnGoingOrderInquiry, std::move(types));
}
void OnGoingOrderDocumentsImp::setOrderTypeTempList(state::Store& ref, state::TextList types) {
    ref.set(cells::tempListOrderTypesFilterOnGoingOrderInquiry, std::move(types));
}
void OnGoingOrderDocumentsImp::setStatesList(state::Store& ref, state::TextList states) {
    ref.set(cells::listStatesFilterOnGoingOrderInquiry, std::move(states));
}
void OnGoingOrderDocumentsImp::setStatesTempList(state::Store& ref, state::TextList states) {
    ref.set(cells::tempListStatesFilterOnGoingOrderInquiry, std::move(states));
}
void OnGoingOrderDocumentsImp::setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralOrderObject> request) {
    ref.set(cells::genericRefOrderObject, std::move(request));
}

void OnGoingOrderDocumentsImp::setItemCheckedFlagCategoriesFilter(state::Store& ref, const QString& category,
                                                                  int position) {
    ref.set(cells::selectedOrderCategory, category);
    ref.set(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry, position);
    ref.set(cells::buttonBoolCategoriesFilterOnGoingOrderInquiry, true);
    console::printLine(boolText(ref.read(cells::buttonBoolCategoriesFilterOnGoingOrderInquiry)));
}

void OnGoingOrderDocumentsImp::clearAllItemsCheckedFlagCategoriesFilter(state::Store& ref) {
    ref.set(cells::selectedOrderCategory, QString());
    ref.set(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry, -1);
    ref.set(cells::buttonBoolCategoriesFilterOnGoingOrderInquiry, false);
}

void OnGoingOrderDocumentsImp::addItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) {
    addTicked(ref, kStates, state);
}
void OnGoingOrderDocumentsImp::deleteItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) {
    deleteTicked(ref, kStates, state);
}
void OnGoingOrderDocumentsImp::clearAllItemsCheckedFlagStatesFilter(state::Store& ref) { clearTicked(ref, kStates); }
void OnGoingOrderDocumentsImp::addItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) {
    addTicked(ref, kTypes, type);
}
void OnGoingOrderDocumentsImp::deleteItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) {
    deleteTicked(ref, kTypes, type);
}
void OnGoingOrderDocumentsImp::clearAllItemsCheckedFlagOrderTypesFilter(state::Store& ref) { clearTicked(ref, kTypes); }

void OnGoingOrderDocumentsImp::resetFilters(state::Store& ref) {
    ref.set(cells::selectedOrderState, QString());
    ref.set(cells::selectedOrderType, QString());
    ref.set(cells::selectedOrderCategory, QString());
}

void OnGoingOrderDocumentsImp::setFilterDate(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateFilterModalOnGoingOrderInquiry, std::move(date));
}

void OnGoingOrderDocumentsImp::setSearchBoolCategoriesFilterValue(state::Store& ref, bool value) {
    ref.set(cells::searchBoolCategoriesFilterOnGoingOrderInquiry, value);
}
void OnGoingOrderDocumentsImp::setSearchBoolOrderTypesFilterValue(state::Store& ref, bool value) {
    ref.set(cells::searchBoolOrderTypesFilterOnGoingOrderInquiry, value);
}
void OnGoingOrderDocumentsImp::setSearchBoolStatesFilterValue(state::Store& ref, bool value) {
    ref.set(cells::searchBoolStatesFilterOnGoingOrderInquiry, value);
}

bool OnGoingOrderDocumentsImp::applyFilter(state::Store& ref) {
    const auto shown = filteredRequests(ref.read(cells::listOngoingOrderInquiry), storedRequestFilter(ref));
    if (!shown) {
        console::printLine(QStringLiteral("Filtro não aplicado: há um pedido sem data de submissão válida"));
        return false;
    }
    setTempList(ref, *shown);
    return true;
}

void OnGoingOrderDocumentsImp::cleanFilter(state::Store& ref) {
    setFilterDate(ref, std::nullopt);
    resetFilters(ref);
    clearAllItemsCheckedFlagCategoriesFilter(ref);
    clearAllItemsCheckedFlagStatesFilter(ref);
    clearAllItemsCheckedFlagOrderTypesFilter(ref);
    setTempList(ref, ref.read(cells::listOngoingOrderInquiry));
}

}  // namespace tw::requests
