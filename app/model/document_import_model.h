#pragma once

#include "model/typed_document.h"

#include <QJsonObject>
#include <QString>

namespace tw {

// One line of the lists of documents to import and of documents shared with the user.
struct DocumentImportModel : TypedDocument {
    QString docDataEmissao;
    QString docDataUltimaAtual;
    QString docEstado;
    QString docNomeTitular;
    QString docNum;
    qint64 docId = 0;

    static DocumentImportModel fromJson(const QJsonObject& object);
};

}  // namespace tw
