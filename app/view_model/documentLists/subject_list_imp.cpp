#include "view_model/documentLists/subject_list_imp.h"

#include "state/store_guard.h"

namespace tw::documents {

namespace {

struct SubjectQuery {
    const char* loadLine;
    // The WHERE clause after the join, whose one "?" takes the user id, and its GROUP BY.
    QLatin1StringView tail;
    bool shipFields;
    const state::Cell<Documents>* full;
    const state::Cell<Documents>* shown;
};

// Documents without a plate are one ship, whether their plate is NULL or empty: the row shows
// "N/A" for both, and choosing it opens both (the ship's list matches either by the empty text).
const SubjectQuery kShips{
    "Fiz o getShipDocumentsBD ---------------",
    QLatin1StringView("d.docClassifs LIKE '%NAVIO%' AND d.idUserEntity = ? GROUP BY IFNULL(d.docMatriculaNavio, '')"),
    true, &cells::listShipDocuments, &cells::tempListShipDocuments};
// The user's own documents ("[TITULAR]" held by the user) have their own tab.
const SubjectQuery kHolders{
    "Fiz o getOtherDocumentsBD ---------------",
    QLatin1StringView("d.idUserEntity = ? AND (d.docClassifs = '[OUTRO]' OR (d.docClassifs = '[TITULAR]' AND "
                      "d.docFlagUtilizadorTitular = 0)) GROUP BY t.titNifNipc"),
    false, &cells::listOtherDocuments, &cells::tempListOtherDocuments};

const SubjectQuery& queryOf(Subjects subjects) { return subjects == Subjects::Ships ? kShips : kHolders; }

}  // namespace

QCoro::Task<Documents> SubjectListImp::load(state::Store& ref) const {
    const state::StoreGuard alive(&ref);
    const SubjectQuery& query = queryOf(subjects_);
    Documents rows = co_await queryGroupedDocuments(query.loadLine, query.tail, query.shipFields);
    if (!alive) co_return rows;
    ref.set(*query.full, rows);
    ref.set(*query.shown, rows);
    co_return rows;
}

void SubjectListImp::setList(state::Store& ref, Documents subjects) const {
    ref.set(*queryOf(subjects_).full, std::move(subjects));
}

void SubjectListImp::setTempList(state::Store& ref, Documents subjects) const {
    ref.set(*queryOf(subjects_).shown, std::move(subjects));
}

const state::Cell<Documents>& SubjectListImp::full() const { return *queryOf(subjects_).full; }

const state::Cell<Documents>& SubjectListImp::shown() const { return *queryOf(subjects_).shown; }

void SubjectListImp::choose(state::Store& ref, const GeneralDocumentsObject& subject) const {
    if (subjects_ == Subjects::Ships) {
        ref.set(cells::chosenShipPlate, subject.docMatriculaNavio);
        return;
    }
    ref.set(cells::holderNif, subject.titNifNipc);
    ref.set(cells::holderType, subject.titTipo);
}

}  // namespace tw::documents
