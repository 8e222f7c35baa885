#include "view_model/documentLists/document_removal.h"

#include "utils/console.h"

namespace tw::documents {

QCoro::Task<> DocumentRemoval::removeAll(Documents documents) {
    console::printLine(QString::fromUtf8(listMember().removeLine));
    const QString user = co_await signedInUser();
    auto db = co_await DbHelper().db();
    Batch batch;
    const QString where = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");
    for (const auto& document : *documents)
        for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas"})
            batch.remove(QString::fromLatin1(table), where, {document->docIdDownload, user});
    co_await db->commit(std::move(batch));
}

QCoro::Task<bool> DocumentRemoval::removeEach(QString plate, Documents documents) {
    console::printLine(QString::fromUtf8(listMember().removeLine));
    const QString user = co_await signedInUser();
    const bool ship = listMember().screen == 6;
    for (const auto& document : *documents) {
        co_await deleteDocument(document->docIdDownload, user);
        const QString key = ship ? plate : document->titNifNipc;
        const Documents left = co_await queryDocuments(key, user);
        if (!left->empty()) continue;
        if (!ship) {
            auto db = co_await DbHelper().db();
            Batch batch;
            batch.remove(QStringLiteral("tb_tripulanteDetails"),
                         QStringLiteral("nifTripulante = ? AND idUserEntity = ?"), {key, user});
            co_await db->commit(std::move(batch));
        }
        co_return true;
    }
    co_return false;
}

}  // namespace tw::documents
