#include "model/doc_partilhas.h"

#include "utils/json_reader.h"

namespace tw {

DocPartilhas DocPartilhas::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    DocPartilhas record;
    record.sharedWithNif = reader.text(u"sharedWithNif");
    record.sharedWithNome = reader.text(u"sharedWithNome");
    record.docIdDownload = reader.integer(u"docIdDownload");
    record.idUserEntity = reader.text(u"idUserEntity", QStringLiteral("-1"));
    return record;
}

json::Object DocPartilhas::toJson() const {
    return {{QStringLiteral("sharedWithNif"), sharedWithNif},
            {QStringLiteral("sharedWithNome"), sharedWithNome},
            {QStringLiteral("docIdDownload"), docIdDownload},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
