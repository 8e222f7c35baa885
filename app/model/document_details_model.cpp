#include "model/document_details_model.h"

#include "utils/app_error.h"
#include "utils/json_reader.h"

namespace tw {

namespace {
template <class Record>
std::optional<QList<std::shared_ptr<Record>>> readRecords(const QJsonArray& array, QStringView what) {
    if (array.isEmpty()) return std::nullopt;
    QList<std::shared_ptr<Record>> records;
    for (const QJsonValue& item : array)
        records.append(std::make_shared<Record>(Record::fromJson(json::Reader::asObject(item, what))));
    return records;
}
}  // namespace

DocumentDetailsModel DocumentDetailsModel::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    DocumentDetailsModel record;
    if (const auto classifications = reader.array(u"docClassifs"))
        record.docClassifs = catDocClassifs(*classifications);
    record.docDataEmissao = reader.text(u"docDataEmissao");
    record.docDataFinalValidade = reader.text(u"docDataFinalValidade");
    record.docDataInicioValidade = reader.text(u"docDataInicioValidade");
    record.docDataUltimaAtual = reader.text(u"docDataUltimaAtual");
    record.docEstado = reader.text(u"docEstado");
    record.docFile = reader.text(u"docFile");
    record.docFlagPartilhavel = reader.flag(u"docFlagPartilhavel");
    record.docFlagRecPartilha = reader.flag(u"docFlagRecPartilha");
    record.docFlagUtilizadorTitular = reader.flag(u"docFlagUtilizadorTitular");
    record.docIdDownload = reader.integer(u"docIdDownload");
    record.docMatriculaNavio = reader.text(u"docMatriculaNavio");
    record.docMimeType = reader.text(u"docMimeType");
    record.docNomeNavio = reader.text(u"docNomeNavio");
    record.docNum = reader.text(u"docNum");
    record.docNumRastreio = reader.text(u"docNumRastreio");
    record.docTipo = reader.text(u"docTipo");
    if (const auto holders = reader.array(u"docTitulares")) record.docTitulares = catDocTitulares(*holders);
    record.docTrackingUrl = reader.text(u"docTrackingUrl");
    record.docActividadeNavio = reader.text(u"docActividadeNavio");
    record.docTipoNavio = reader.text(u"docTipoNavio");
    record.docFlagPartilhada = reader.flag(u"docFlagPartilhada");
    record.docEmissor = reader.text(u"docEmissor");
    if (const auto shares = reader.array(u"docPartilhas")) record.docPartilhas = catDocPartilhas(*shares);
    record.docUpdateState = record.docEstado == u"VALIDO" ? 3 : 1;
    record.idUserEntity = reader.text(u"idUserEntity", QStringLiteral("-1"));
    return record;
}

json::Object DocumentDetailsModel::toJson() const {
    return {{QStringLiteral("docClassifs"), docClassifs},
            {QStringLiteral("docDataEmissao"), docDataEmissao},
            {QStringLiteral("docDataFinalValidade"), docDataFinalValidade},
            {QStringLiteral("docDataInicioValidade"), docDataInicioValidade},
            {QStringLiteral("docDataUltimaAtual"), docDataUltimaAtual},
            {QStringLiteral("docEstado"), docEstado},
            {QStringLiteral("docFile"), docFile},
            {QStringLiteral("docIdDownload"), docIdDownload},
            {QStringLiteral("docMatriculaNavio"), docMatriculaNavio},
            {QStringLiteral("docMimeType"), docMimeType},
            {QStringLiteral("docNomeNavio"), docNomeNavio},
            {QStringLiteral("docNum"), docNum},
            {QStringLiteral("docNumRastreio"), docNumRastreio},
            {QStringLiteral("docTipo"), docTipo},
            {QStringLiteral("docFlagPartilhavel"), docFlagPartilhavel},
            {QStringLiteral("docFlagRecPartilha"), docFlagRecPartilha},
            {QStringLiteral("docFlagUtilizadorTitular"), docFlagUtilizadorTitular},
            {QStringLiteral("docTitulares"), QVariant()},
            {QStringLiteral("docTrackingUrl"), docTrackingUrl},
            {QStringLiteral("docUpdateState"), docUpdateState},
            {QStringLiteral("docActividadeNavio"), docActividadeNavio},
            {QStringLiteral("docTipoNavio"), docTipoNavio},
            {QStringLiteral("docFlagPartilhada"), docFlagPartilhada},
            {QStringLiteral("docEmissor"), docEmissor},
            {QStringLiteral("docPartilhas"), QVariant()},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

QString DocumentDetailsModel::catDocClassifs(const QJsonArray& classifications) {
    QStringList texts;
    for (const QJsonValue& value : classifications) {
        if (!value.isString())
            throw AppException(QStringLiteral("TypeError: \"docClassifs\" is not a list of strings"));
        texts.append(value.toString());
    }
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

std::optional<DocumentDetailsModel::Holders> DocumentDetailsModel::catDocTitulares(const QJsonArray& holders) {
    return readRecords<DocTitulares>(holders, u"docTitulares");
}

std::optional<DocumentDetailsModel::Shares> DocumentDetailsModel::catDocPartilhas(const QJsonArray& shares) {
    return readRecords<DocPartilhas>(shares, u"docPartilhas");
}

}  // namespace tw
