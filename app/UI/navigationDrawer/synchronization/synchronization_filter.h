// The rules of the filter sheets of the synchronisation lists: which rows "Aplicar" shows for a
// text and up to two dates. The text is looked for, case aside, in the holder's or ship's name;
// a date criterion keeps the rows dated on or after its day. Rows whose date cannot be read do
// not meet a date criterion.
#pragma once

#include "model/document_details_model.h"
#include "model/document_import_model.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "ui_items/filter/list_filter.h"

#include <QStringList>

namespace tw::sync_hub {

struct SyncFilterCriteria {
    QString text;
    // The update, share or expiration date; the list of documents to import has none.
    state::OptionalDate firstDate;
    state::OptionalDate issueDate;

    bool isEmpty() const { return text.isEmpty() && !firstDate && !issueDate; }
};

// Where each list looks for the text, and which of its dates the first date compares.
QStringList filterTexts(const DocumentImportModel& row);
QStringList filterTexts(const DocumentDetailsModel& row);
QStringList filterTexts(const GeneralDocumentsObject& row);
QString firstDateText(const DocumentImportModel& row);
QString firstDateText(const DocumentDetailsModel& row);
QString firstDateText(const GeneralDocumentsObject& row);

bool meetsDate(const QString& rowDate, const state::OptionalDate& day);

// The rows of the full list that meet every criterion set, in the full list's order; all of
// them when no criterion is set.
template <typename Row>
state::RowList<Row> syncFilteredRows(const state::RowList<Row>& full, const SyncFilterCriteria& criteria) {
    auto rows = state::newList<std::shared_ptr<Row>>();
    const QString text = criteria.text.toLower();
    for (const auto& row : *full) {
        if (!text.isEmpty()) {
            const QStringList names = filterTexts(*row);
            if (std::none_of(names.begin(), names.end(),
                             [&](const QString& name) { return name.toLower().contains(text); }))
                continue;
        }
        if (!meetsDate(firstDateText(*row), criteria.firstDate)) continue;
        if (!meetsDate(row->docDataEmissao, criteria.issueDate)) continue;
        rows->push_back(row);
    }
    return rows;
}

}  // namespace tw::sync_hub
