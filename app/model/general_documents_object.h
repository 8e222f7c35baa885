#pragma once

#include "model/typed_document.h"

#include <QString>

namespace tw {

// A document as the document screens hold it: one row of "tb_documentDetails" joined with one of
// its holders from "tb_docTitulares".
struct GeneralDocumentsObject : TypedDocument {
    QString docDataEmissao;
    QString docDataFinalValidade;
    QString docDataInicioValidade;
    QString docDataUltimaAtual;
    QString docEstado;
    QString docFile;
    QString docNum;
    // docTipo: from TypedDocument
    QString docTrackingUrl;
    QString titNifNipc;
    QString titNome;
    QString titTipo;
    QString docEmissor;
    QString docMatriculaNavio;
    QString docNomeNavio;
    QString docActividadeNavio;
    QString docTipoNavio;
    int docFlagPartilhavel = 0;        // the user may share the document
    int docFlagUtilizadorTitular = 0;  // the user is the document's holder
    qint64 docIdDownload = 0;
    int docUpdateState = 0;
    int docFlagPartilhada = 0;  // the user has shared the document

    // 0 the user's document, not shared; 1 the user's document, shared; 2 shared by a third party
    // who allows sharing it on; 3 shared by a third party who does not.
    int docSharedState() const;
};

}  // namespace tw
