#pragma once

#include "model/doc_partilhas.h"
#include "model/doc_titulares.h"
#include "model/typed_document.h"
#include "utils/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tw {

// One document's metadata as the backend describes it; one row of "tb_documentDetails".
struct DocumentDetailsModel : TypedDocument {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_documentDetails(id INTEGER PRIMARY KEY AUTOINCREMENT, docClassifs TEXT, "
        "docDataEmissao TEXT, docDataFinalValidade TEXT, docDataInicioValidade TEXT, docDataUltimaAtual TEXT, "
        "docEstado TEXT, docFile TEXT, docFlagPartilhavel INTEGER, docFlagRecPartilha INTEGER, "
        "docFlagUtilizadorTitular INTEGER, docIdDownload INTEGER, docMatriculaNavio TEXT, docMimeType TEXT, "
        "docNomeNavio TEXT, docNum TEXT, docNumRastreio TEXT, docTipo TEXT, docTitulares TEXT, "
        "docTrackingUrl TEXT, docUpdateState INTEGER, docActividadeNavio TEXT, docTipoNavio TEXT, "
        "docFlagPartilhada INTEGER, docEmissor TEXT, docPartilhas TEXT, idUserEntity TEXT)"};

    using Holders = QList<std::shared_ptr<DocTitulares>>;
    using Shares = QList<std::shared_ptr<DocPartilhas>>;

    QString docClassifs;  // text form of the classification list, e.g. "[TITULAR]"
    QString docDataEmissao;
    QString docDataFinalValidade;
    QString docDataInicioValidade;
    QString docDataUltimaAtual;
    QString docEstado;  // "VALIDO" for a valid document
    QString docFile;
    int docFlagPartilhavel = 0;
    int docFlagRecPartilha = 0;
    int docFlagUtilizadorTitular = 0;
    qint64 docIdDownload = 0;
    QString docMatriculaNavio;
    QString docMimeType;
    QString docNomeNavio;
    QString docNum;
    QString docNumRastreio;
    // docTipo: from TypedDocument
    std::optional<Holders> docTitulares;
    QString docTrackingUrl;
    int docUpdateState = 1;  // 3 valid and current, 1 not valid, 2 a newer version exists
    QString docActividadeNavio;
    QString docTipoNavio;
    int docFlagPartilhada = 0;
    QString docEmissor;
    std::optional<Shares> docPartilhas;
    QString idUserEntity = QStringLiteral("-1");

    static DocumentDetailsModel fromJson(const QJsonObject& object);
    // The row to insert or update. The holder and share columns are always NULL: holders and
    // shares are stored in their own tables.
    json::Object toJson() const;

    static QString catDocClassifs(const QJsonArray& classifications);
    static std::optional<Holders> catDocTitulares(const QJsonArray& holders);
    static std::optional<Shares> catDocPartilhas(const QJsonArray& shares);
};

}  // namespace tw
