#include "data_ref/asked_documents.h"

#include "utils/console.h"

#include <QSet>

namespace tw {

void keepAskedDocuments(DocumentsDetailsObject& answer, const QStringList& asked) {
    QSet<QString> open(asked.cbegin(), asked.cend());
    const qsizetype received = answer.resultData.size();
    answer.resultData.removeIf(
        [&open](const std::shared_ptr<DocumentDetailsModel>& record) { return !open.remove(record->docNum); });
    if (answer.resultData.size() != received)
        console::printLine(QStringLiteral("Registos não pedidos ou repetidos ignorados: ") +
                           QString::number(received - answer.resultData.size()));
}

void keepAskedDownloadableDocuments(DocumentsDetailsObject& answer, const QStringList& asked) {
    keepAskedDocuments(answer, asked);
    answer.resultData.removeIf([](const std::shared_ptr<DocumentDetailsModel>& record) {
        if (record->docIdDownload > 0) return false;
        console::printLine(QStringLiteral("Documento sem identificador de descarga: ") + record->docNum);
        return true;
    });
}

}  // namespace tw
