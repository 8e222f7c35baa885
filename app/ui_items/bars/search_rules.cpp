#include "ui_items/bars/search_rules.h"

#include "model/crew_details_model.h"
#include "model/general_documents_object.h"
#include "model/general_order_object.h"
#include "model/person_object.h"
#include "utils/console.h"

#include <QStringList>

namespace tw::kit {

namespace {

// The rows that match, or the full list for an empty text; key names a row on the console line.
template <typename Row, typename Matches, typename Key>
state::RowList<Row> search(const state::RowList<Row>& full, const QString& text, Matches matches, Key key) {
    state::RowList<Row> found = full;
    if (!text.isEmpty()) {
        found = state::newList<std::shared_ptr<Row>>();
        const QString wanted = text.toLower();
        for (const auto& row : *full)
            if (matches(*row, wanted)) found->push_back(row);
    }
    QStringList names;
    for (const auto& row : *found) names << key(*row);
    console::printLine(QStringLiteral("Sugestoes: [") + names.join(QStringLiteral(", ")) + QLatin1Char(']'));
    return found;
}

}  // namespace

state::RowList<GeneralDocumentsObject> searchShips(const state::RowList<GeneralDocumentsObject>& full,
                                                   const QString& text) {
    return search(
        full, text,
        [](const GeneralDocumentsObject& row, const QString& t) { return row.docMatriculaNavio.toLower().contains(t); },
        [](const GeneralDocumentsObject& row) { return row.docMatriculaNavio; });
}

state::RowList<PersonObject> searchCrewMembers(const state::RowList<PersonObject>& full, const QString& text) {
    return search(
        full, text,
        [](const PersonObject& row, const QString& t) { return row.name.toLower().contains(t) || row.nif.contains(t); },
        [](const PersonObject& row) { return row.name; });
}

state::RowList<CrewDetailsModel> searchCrews(const state::RowList<CrewDetailsModel>& full, const QString& text) {
    return search(
        full, text,
        [](const CrewDetailsModel& row, const QString& t) {
            return row.nomeNavio.toLower().contains(t) || row.nomeTripulacao.toLower().contains(t);
        },
        [](const CrewDetailsModel& row) { return row.nomeTripulacao; });
}

state::RowList<GeneralOrderObject> searchRequests(const state::RowList<GeneralOrderObject>& full, const QString& text) {
    return search(
        full, text, [](const GeneralOrderObject& row, const QString& t) { return row.pedidoNum.toLower().contains(t); },
        [](const GeneralOrderObject& row) { return row.pedidoNum; });
}

state::RowList<GeneralDocumentsObject> searchHolders(const state::RowList<GeneralDocumentsObject>& full,
                                                     const QString& text) {
    return search(
        full, text, [](const GeneralDocumentsObject& row, const QString& t) { return row.titNifNipc.contains(t); },
        [](const GeneralDocumentsObject& row) { return row.titNifNipc; });
}

}  // namespace tw::kit
