#include "model/doc_titulares.h"

#include "utils/json_reader.h"

namespace tw {

DocTitulares DocTitulares::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    DocTitulares record;
    record.titNifNipc = reader.text(u"titNifNipc");
    record.titNome = reader.text(u"titNome");
    record.titTipo = reader.text(u"titTipo");
    record.docIdDownload = reader.integer(u"docIdDownload");
    record.idUserEntity = reader.text(u"idUserEntity", QStringLiteral("-1"));
    return record;
}

json::Object DocTitulares::toJson() const {
    return {{QStringLiteral("titNifNipc"), titNifNipc},
            {QStringLiteral("titNome"), titNome},
            {QStringLiteral("titTipo"), titTipo},
            {QStringLiteral("docIdDownload"), docIdDownload},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
