// Seeds the real database file with documents, holders and shares for the document list tests
// and the benchmark.
#pragma once

#include "signed_in_database.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <QString>
#include <QVariantMap>

namespace tw::test {

struct SeedDocument {
    qint64 id;
    QString classifs;  // "[TITULAR]", "[OUTRO]", "[NAVIO]"
    int userIsHolder;
    QString type;
    QString holderNif;
    QString holderName = QStringLiteral("Titular");
    QString plate;
    QString user = QStringLiteral("10231");
    QString state = QStringLiteral("VALIDO");
    int updateState = 3;
};

inline std::shared_ptr<Database> seedDatabase() { return runTask(DbHelper().db()); }

inline QVariantMap documentRow(const SeedDocument& d) {
    return {{QStringLiteral("docClassifs"), d.classifs},
            {QStringLiteral("docDataEmissao"), QStringLiteral("2024-01-02 10:00:00")},
            {QStringLiteral("docDataFinalValidade"), QStringLiteral("2030-01-02 10:00:00")},
            {QStringLiteral("docDataInicioValidade"), QStringLiteral("2024-01-02 10:00:00")},
            {QStringLiteral("docDataUltimaAtual"), QStringLiteral("2024-03-02 10:15:00")},
            {QStringLiteral("docEstado"), d.state},
            {QStringLiteral("docFile"), QStringLiteral("doc%1.pdf").arg(d.id)},
            {QStringLiteral("docFlagPartilhavel"), 1},
            {QStringLiteral("docFlagRecPartilha"), 0},
            {QStringLiteral("docFlagUtilizadorTitular"), d.userIsHolder},
            {QStringLiteral("docIdDownload"), d.id},
            {QStringLiteral("docMatriculaNavio"), d.plate.isEmpty() ? QVariant() : QVariant(d.plate)},
            {QStringLiteral("docMimeType"), QStringLiteral("application/pdf")},
            {QStringLiteral("docNomeNavio"), QVariant()},
            {QStringLiteral("docNum"), QStringLiteral("N-%1").arg(d.id)},
            {QStringLiteral("docNumRastreio"), QStringLiteral("R-%1").arg(d.id)},
            {QStringLiteral("docTipo"), d.type},
            {QStringLiteral("docTrackingUrl"), QStringLiteral("https://quaynet.example/track/%1").arg(d.id)},
            {QStringLiteral("docUpdateState"), d.updateState},
            {QStringLiteral("docActividadeNavio"), QVariant()},
            {QStringLiteral("docTipoNavio"), QVariant()},
            {QStringLiteral("docFlagPartilhada"), 0},
            {QStringLiteral("docEmissor"), QStringLiteral("DGRM")},
            {QStringLiteral("idUserEntity"), d.user}};
}

inline json::Object asRow(const QVariantMap& map) {
    json::Object row;
    for (auto it = map.begin(); it != map.end(); ++it) row.append({it.key(), it.value()});
    return row;
}

inline void queueSeed(Batch& batch, const SeedDocument& d) {
    batch.insert(QStringLiteral("tb_documentDetails"), asRow(documentRow(d)));
    batch.insert(QStringLiteral("tb_docTitulares"), asRow({{QStringLiteral("titNifNipc"), d.holderNif},
                                                           {QStringLiteral("titNome"), d.holderName},
                                                           {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                                                           {QStringLiteral("docIdDownload"), d.id},
                                                           {QStringLiteral("idUserEntity"), d.user}}));
}

inline void seed(const QList<SeedDocument>& documents) {
    Batch batch;
    for (const auto& d : documents) queueSeed(batch, d);
    runTask(seedDatabase()->commit(batch));
}

inline void clearDocuments() {
    Batch batch;
    for (const char* table : {"tb_documentDetails", "tb_docTitulares", "tb_docPartilhas", "tb_tripulanteDetails"})
        batch.remove(QString::fromLatin1(table));
    runTask(seedDatabase()->commit(batch));
}

}  // namespace tw::test
