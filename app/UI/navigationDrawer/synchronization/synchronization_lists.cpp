#include "UI/navigationDrawer/synchronization/synchronization_lists.h"

#include "l10n/auth_texts.h"
#include "l10n/documents_texts.h"
#include "l10n/sync_hub_texts.h"
#include "state/all_cells.h"
#include "toolkit/snack_bar.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"

#include <QPointer>
#include <QTimer>

namespace tw::sync_hub {

namespace texts = l10n::sync_hub;

namespace {

// A load that failed for want of a connection says so.
template <typename Answer>
void takeLoad(QWidget* screen, std::optional<Answer>& into, ListLoad<Answer> load) {
    if (load.noInternet) ui::showSnackBar(screen, kit::text(l10n::auth::kNoInternet), ui::SnackKind::Failure);
    into = std::move(load.answer);
}

}  // namespace

QWidget* synchronizationList(int screen, state::Store& store) {
    switch (screen) {
    case kit::DocumentsToImportList: return new DocumentsToImport(store);
    case kit::DocumentsToUpdateList: return new DocumentsToUpdate(store);
    case kit::DocumentsSharedList: return new DocumentsShared(store);
    case kit::DocumentsInvalidList: return new DocumentsInvalid(store);
    default: return nullptr;
    }
}

// ---- to import ----

DocumentsToImport::DocumentsToImport(state::Store& store, QWidget* parent)
    : AnsweredList(7, l10n::documents::kDocuments, store, parent) {
    setObjectName(QStringLiteral("DocumentsToImport"));
    showRowsOf<DocumentImportModel>(
        {&cells::tempListDocumentsImport, &cells::listItemsCheckedDocumentsImport, &cells::refreshFlagDocumentsImport},
        [](const DocumentImportModel& row, int) {
            return kit::DocumentItemFields{.rowNumber = kit::DocumentsToImportList,
                                           .layout = kit::NameAndDateRow,
                                           .firstText = row.docTipo,
                                           .secondText = row.docNomeTitular,
                                           .statusFlag = row.docEstado == QLatin1String("VALIDO"),
                                           .dateText = dateDash(kit::firstTenCharacters(row.docDataEmissao))};
        });
    start();
}

QCoro::Task<> DocumentsToImport::load() {
    QPointer<DocumentsToImport> self(this);
    auto loading = DocumentsImportImp().load(QPointer<QObject>(this));
    auto result = co_await loading;
    if (self) takeLoad(self, answer_, std::move(result));
}

void DocumentsToImport::fill(const DocumentsImportObject& answer) {
    DocumentsImportImp().fillImportLists(store_, answer);
}

l10n::TextPair DocumentsToImport::noRowsText() const { return texts::kNoDocumentsToImport; }

// ---- to update ----

DocumentsToUpdate::DocumentsToUpdate(state::Store& store, QWidget* parent)
    : AnsweredList(8, texts::kDocumentsToUpdate, store, parent) {
    setObjectName(QStringLiteral("DocumentsToUpdate"));
    showRowsOf<DocumentDetailsModel>(
        {&cells::tempListDocumentsUpdate, &cells::listItemsCheckedDocumentsUpdate, &cells::refreshFlagDocumentsUpdate},
        [](const DocumentDetailsModel& row, int) {
            return kit::DocumentItemFields{.rowNumber = kit::DocumentsToUpdateList,
                                           .layout = kit::SynchronisationRow,
                                           .firstText = row.docTipo,
                                           .secondText = kit::firstHolderName(row),
                                           .statusFlag = row.docEstado == QLatin1String("VALIDO"),
                                           .dateText = dateDash(kit::firstTenCharacters(row.docDataEmissao))};
        });
    start();
}

QCoro::Task<> DocumentsToUpdate::load() {
    QPointer<DocumentsToUpdate> self(this);
    auto loading = DocumentsUpdateImp().load(QPointer<QObject>(this));
    auto result = co_await loading;
    if (self) takeLoad(self, answer_, std::move(result));
}

void DocumentsToUpdate::fill(const DocumentsDetailsObject& answer) {
    DocumentsUpdateImp().fillUpdateLists(store_, answer);
    detached(DocumentsUpdateImp().markAndReload(store_, answer.resultData));
}

l10n::TextPair DocumentsToUpdate::noRowsText() const { return texts::kNoDocumentsToUpdate; }

bool DocumentsToUpdate::showsFootBar() const { return !fullIsEmpty(); }

// ---- shared with the user ----

DocumentsShared::DocumentsShared(state::Store& store, QWidget* parent)
    : AnsweredList(9, l10n::documents::kThirdPartyDocuments, store, parent) {
    setObjectName(QStringLiteral("DocumentsShared"));
    showRowsOf<DocumentImportModel>(
        {&cells::tempListDocumentsShared, &cells::listItemsCheckedDocumentsShared, &cells::refreshFlagDocumentsShared},
        [](const DocumentImportModel& row, int) {
            return kit::DocumentItemFields{.rowNumber = kit::DocumentsSharedList,
                                           .layout = kit::SynchronisationRow,
                                           .firstText = row.docTipo,
                                           .secondText = row.docNomeTitular,
                                           .statusFlag = row.docEstado == QLatin1String("VALIDO"),
                                           .dateText = dateDash(kit::firstTenCharacters(row.docDataEmissao))};
        });
    start();
}

QCoro::Task<> DocumentsShared::load() {
    QPointer<DocumentsShared> self(this);
    auto loading = DocumentsSharedImp().load(QPointer<QObject>(this));
    auto result = co_await loading;
    if (self) takeLoad(self, answer_, std::move(result));
}

void DocumentsShared::fill(const DocumentsImportObject& answer) {
    DocumentsSharedImp().fillSharedLists(store_, answer);
}

// The same words as the list to import.
l10n::TextPair DocumentsShared::noRowsText() const { return texts::kNoDocumentsToImport; }

// ---- expired ----

DocumentsInvalid::DocumentsInvalid(state::Store& store, QWidget* parent)
    : SynchronizationList(10, texts::kExpiredDocuments, store, parent) {
    setObjectName(QStringLiteral("DocumentsInvalid"));
    showRowsOf<GeneralDocumentsObject>({&cells::tempListDocumentsInvalid, &cells::listItemsCheckedDocumentsInvalid,
                                        &cells::refreshFlagDocumentsInvalid},
                                       [](const GeneralDocumentsObject& row, int) {
                                           return kit::DocumentItemFields{
                                               .rowNumber = kit::DocumentsInvalidList,
                                               .layout = kit::SynchronisationRow,
                                               .updateState = row.docUpdateState,
                                               .firstText = row.titNome,
                                               .secondText = row.docTipo,
                                               .sharedState = row.docSharedState(),
                                               .statusFlag = row.docEstado == QLatin1String("VALIDO"),
                                               .dateText = dateDash(row.docDataFinalValidade)};
                                       });
    start();
}

QCoro::Task<> DocumentsInvalid::load() {
    // The read fills the list's cells itself; a failed one leaves them as they were.
    try {
        auto reading = DocumentsInvalidImp().getInvalidDocumentsBD(store_);
        co_await reading;
    } catch (...) {
        console::printLine(QStringLiteral("Error on getInvalidDocumentsBD: ") + errorText(std::current_exception()));
    }
}

void DocumentsInvalid::drawLoaded() {
    if (!fullIsEmpty() && shownIsEmpty()) return showMessage(l10n::documents::kNoMatches);
    if (!marked_ && !fullIsEmpty()) {
        marked_ = true;
        QTimer::singleShot(0, this, [this] { detached(DocumentsInvalidImp().markAndReload(store_)); });
    }
    if (shownIsEmpty()) return showMessage(l10n::documents::kNoDocuments);
    showRows();
}

}  // namespace tw::sync_hub
