#include "model/document_import_model.h"

#include "utils/json_reader.h"

namespace tw {

DocumentImportModel DocumentImportModel::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    DocumentImportModel record;
    record.docDataEmissao = reader.text(u"docDataEmissao");
    record.docDataUltimaAtual = reader.text(u"docDataUltimaAtual");
    record.docEstado = reader.text(u"docEstado");
    record.docNomeTitular = reader.text(u"docNomeTitular");
    record.docNum = reader.text(u"docNum");
    record.docTipo = reader.text(u"docTipo");
    record.docId = reader.integer(u"docId");
    return record;
}

}  // namespace tw
