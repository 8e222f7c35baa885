#include "UI/navigationDrawer/synchronization/synchronization_filter.h"

#include "ui_items/rows/document_item.h"

namespace tw::sync_hub {

QStringList filterTexts(const DocumentImportModel& row) { return {row.docNomeTitular}; }
// A document without holders is compared on its ship's name alone.
QStringList filterTexts(const DocumentDetailsModel& row) { return {row.docNomeNavio, kit::firstHolderName(row)}; }
QStringList filterTexts(const GeneralDocumentsObject& row) { return {row.docNomeNavio, row.titNome}; }

// The shared documents carry no share date: their last update stands for it.
QString firstDateText(const DocumentImportModel& row) { return row.docDataUltimaAtual; }
QString firstDateText(const DocumentDetailsModel& row) { return row.docDataUltimaAtual; }
QString firstDateText(const GeneralDocumentsObject& row) { return row.docDataFinalValidade; }

bool meetsDate(const QString& rowDate, const state::OptionalDate& day) {
    if (!day) return true;
    const QDateTime date = kit::rowDateTime(rowDate);
    return date.isValid() && date >= *day;
}

}  // namespace tw::sync_hub
