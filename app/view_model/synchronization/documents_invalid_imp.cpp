#include "view_model/synchronization/documents_invalid_imp.h"

#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw {

namespace {

// An end of validity counts only when it is a date: an absent end is stored as empty text, which
// (like NULL, a number or a date written another way) compares lower than any date and would
// make the document look expired, so each pass would delete it and the next list offer it again.
QString hasReadableEnd(const QString& column) {
    return QStringLiteral(
               "typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
               "AND datetime(%1) IS NOT NULL")
        .arg(column);
}

// Only the signed-in user's holder rows join: another user's copy of a holder never doubles a row.
const QString kExpired = QStringLiteral(
                             "SELECT d.*, t.titNifNipc AS titNifNipc, t.titNome AS titNome, t.titTipo AS titTipo "
                             "FROM tb_documentDetails d INNER JOIN tb_docTitulares t "
                             "ON d.docIdDownload = t.docIdDownload AND t.idUserEntity = d.idUserEntity "
                             "WHERE d.docDataFinalValidade < CURRENT_TIMESTAMP AND d.idUserEntity = ? AND ") +
                         hasReadableEnd(QStringLiteral("d.docDataFinalValidade"));

// The three tables of a document, for one user.
void queueRemoveDocument(Batch& batch, qint64 docIdDownload, const QString& user) {
    for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas"}) {
        const QString name = QString::fromLatin1(table);
        batch.remove(name,
                     name + QStringLiteral(".docIdDownload = ? AND ") + name + QStringLiteral(".idUserEntity = ?"),
                     {docIdDownload, user});
    }
}

}  // namespace

DocumentsInvalidImp::DocumentsInvalidImp()
    : SyncListImp({10, &cells::searchFieldInputDocumentsInvalid, &cells::searchFieldInputControllerDocumentsInvalid,
                   &cells::numberOfDocumentsInvalid}) {}

QCoro::Task<state::RowList<GeneralDocumentsObject>> DocumentsInvalidImp::getInvalidDocumentsBD(state::Store& ref) {
    DocumentsInvalidImp self;
    const state::StoreGuard alive(&ref);
    auto db = co_await DbHelper().db();
    console::printLine(QStringLiteral("Fiz o getInvalidDocumentsBD ---------------"));
    const QString user = co_await documents::signedInUser();
    const QVariantList arguments{user};
    auto querying = db->rawQuery(kExpired, arguments);
    const Rows rows = co_await std::move(querying);
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const QVariantMap& row : rows)
        if (auto document = documents::documentFromRow(row, false))
            documents->push_back(std::make_shared<GeneralDocumentsObject>(std::move(*document)));
    if (!alive) co_return documents;
    const auto types = distinctTypes(documents);
    self.setList(ref, documents);
    self.setTempList(ref, documents);
    self.setDocumentTypeList(ref, types);
    SynchronizationViewModelImp().setNumberOfDocumentsInvalid(ref, int(documents->size()));
    self.setDocumentTypeTempList(ref, types);
    co_return documents;
}

QCoro::Task<> DocumentsInvalidImp::updateDocUpdateAndValidationState(state::Store& ref) {
    const auto listed = ref.read(cells::listDocumentsInvalid);
    QVariantList arguments;
    QStringList marks;
    for (const auto& document : *listed) {
        arguments << document->docIdDownload;
        marks << QStringLiteral("?");
    }
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    if (marks.isEmpty()) co_return;
    arguments << user;
    const QString sql = QStringLiteral(
                            "UPDATE tb_documentDetails SET docUpdateState = 1, docEstado = 'INVALIDO' "
                            "WHERE docIdDownload IN (") +
                        marks.join(u',') + QStringLiteral(") AND idUserEntity = ?");
    auto marking = db->execute(sql, arguments);
    co_await std::move(marking);
}

QCoro::Task<> DocumentsInvalidImp::markAndReload(state::Store& ref) {
    SynchronizationViewModelImp().setNumberOfDocumentsInvalid(ref, int(ref.read(cells::listDocumentsInvalid)->size()));
    const state::StoreGuard alive(&ref);
    try {
        co_await DocumentsInvalidImp().updateDocUpdateAndValidationState(ref);
    } catch (...) {
        co_return;  // nothing marked: the lists have nothing new to show
    }
    if (alive) co_await sync::callAndRefreshDataUI(ref);
}

QCoro::Task<> DocumentsInvalidImp::deleteInvalidDocumentsThatExpired(state::Store& ref) {
    console::printLine(QStringLiteral("--------- A executar deleteInvalidDocumentsThatExpired"));
    const QString period =
        QStringLiteral("-") + QString::number(ref.read(cells::sliderValue), 'f', 1) + QStringLiteral(" month");
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    const QString sql = QStringLiteral(
                            "SELECT docIdDownload FROM tb_documentDetails WHERE idUserEntity = ? "
                            "AND docDataFinalValidade < datetime('now', ?, 'localtime') AND ") +
                        hasReadableEnd(QStringLiteral("docDataFinalValidade"));
    const QVariantList arguments{user, period};
    auto querying = db->rawQuery(sql, arguments);
    const Rows rows = co_await std::move(querying);
    Batch batch;
    for (const QVariantMap& row : rows)
        queueRemoveDocument(batch, row.value(QStringLiteral("docIdDownload")).toLongLong(), user);
    co_await db->commit(std::move(batch));
}

QCoro::Task<> DocumentsInvalidImp::deleteInvalidDocuments(state::Store& ref) {
    console::printLine(QStringLiteral("--------- A executar deleteInvalidDocuments"));
    const auto ticked = ref.read(cells::listItemsCheckedDocumentsInvalid);
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    Batch batch;
    for (const auto& document : *ticked) {
        queueRemoveDocument(batch, document->docIdDownload, user);
        ref.increment(cells::numberOfDocumentsInvalid);
    }
    co_await db->commit(std::move(batch));
}

void DocumentsInvalidImp::setFilterDateOfIssue(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfIssueFilterModalDocumentsInvalid, date);
}

void DocumentsInvalidImp::setFilterDateOfExpiration(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfExpirationFilterModalDocumentsInvalid, date);
}

void DocumentsInvalidImp::resetNumberOfDocumentsInvalid(state::Store& ref) {
    resetCounter(ref);
    console::printLine(QStringLiteral("numberOfDocumentsInvalid: ") +
                       QString::number(ref.read(cells::numberOfDocumentsInvalid)));
}

namespace {
const bool registered = [] {
    kit::listViewModels().documentsInvalid = [] { return std::make_unique<DocumentsInvalidImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw
