// What the sharing tests share: the stand-in's demo user registered on this installation, her
// two documents stored locally, and reads of the local tables and of the stand-in's shares.
#pragma once

#include "../documentLists/document_seed.h"
#include "standin_session.h"

#include <QJsonArray>
#include <QtTest>

namespace tw::test {

// The demo user's own documents on the stand-in, which she may share.
inline constexpr qint64 kFirstDocument = 700101;
inline constexpr qint64 kSecondDocument = 700102;
inline const QString kFirstNum = QStringLiteral("CIM-PT-2019-004512");
inline const QString kSecondNum = QStringLiteral("STCW-VI1-2021-11873");
// The other two users of the stand-in.
inline const QString kRuiNif = QStringLiteral("198765436");
inline const QString kAnaNif = QStringLiteral("227600142");

// The demo user registered, with the PIN the sharing runs ask for.
inline bool registerDemoUserWithPin(const StandinServer& server, QObject* context) {
    if (!registerDemoUser(server, context)) return false;
    storeSecret(QStringLiteral("pin"), QStringLiteral("1234"));
    return true;
}

// The demo user's two documents, as imported, not shared by her yet.
inline void seedOwnDocuments() {
    clearDocuments();
    Batch batch;
    for (const auto& [id, num] : {std::pair{kFirstDocument, kFirstNum}, std::pair{kSecondDocument, kSecondNum}}) {
        SeedDocument d{id,
                       QStringLiteral("[TITULAR]"),
                       1,
                       QStringLiteral("Cédula Marítima"),
                       QStringLiteral("234590815"),
                       QStringLiteral("Joana Marques Ferreira")};
        QVariantMap row = documentRow(d);
        row[QStringLiteral("docNum")] = num;
        batch.insert(QStringLiteral("tb_documentDetails"), asRow(row));
        batch.insert(QStringLiteral("tb_docTitulares"), asRow({{QStringLiteral("titNifNipc"), d.holderNif},
                                                               {QStringLiteral("titNome"), d.holderName},
                                                               {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                                                               {QStringLiteral("docIdDownload"), id},
                                                               {QStringLiteral("idUserEntity"), d.user}}));
    }
    batch.remove(QStringLiteral("tb_recentUsers"));
    runTask(seedDatabase()->commit(batch));
}

inline void storeLocalShare(qint64 document, const QString& nif, const QString& name) {
    Batch batch;
    batch.insert(QStringLiteral("tb_docPartilhas"), asRow({{QStringLiteral("sharedWithNif"), nif},
                                                           {QStringLiteral("sharedWithNome"), name},
                                                           {QStringLiteral("docIdDownload"), document},
                                                           {QStringLiteral("idUserEntity"), QStringLiteral("10231")}}));
    batch.update(QStringLiteral("tb_documentDetails"), asRow({{QStringLiteral("docFlagPartilhada"), 1}}),
                 QStringLiteral("docIdDownload = ?"), {document});
    runTask(seedDatabase()->commit(batch));
}

// The rows of a query, each as "column=value;..." in the query's column order, one per line.
inline QStringList localRows(const QString& sql, const QVariantList& arguments = {}) {
    const Rows rows = runTask(seedDatabase()->rawQuery(sql, arguments));
    QStringList lines;
    for (const QVariantMap& row : rows) {
        QStringList fields;
        for (auto it = row.begin(); it != row.end(); ++it) fields << it.key() + u'=' + it.value().toString();
        lines << fields.join(u';');
    }
    return lines;
}

inline QStringList localShares() {
    return localRows(
        QStringLiteral("SELECT docIdDownload, sharedWithNif, sharedWithNome FROM tb_docPartilhas "
                       "ORDER BY docIdDownload, sharedWithNif"));
}

inline int sharedFlag(qint64 document) {
    const Rows rows = runTask(seedDatabase()->rawQuery(
        QStringLiteral("SELECT docFlagPartilhada FROM tb_documentDetails WHERE docIdDownload = ?"), {document}));
    return rows.isEmpty() ? -1 : rows.first().value(QStringLiteral("docFlagPartilhada")).toInt();
}

// The demo user's active shares on the stand-in, as "docIdDownload nif", sorted.
inline QStringList activeSharesByDemo(const StandinServer& server) {
    QStringList shares;
    for (const auto& value : server.control("GET", QStringLiteral("state")).value(QStringLiteral("shares")).toArray()) {
        const QJsonObject share = value.toObject();
        if (share.value(QStringLiteral("sharedBy")).toString() != u"demo" ||
            !share.value(QStringLiteral("active")).toBool())
            continue;
        shares << QString::number(qint64(share.value(QStringLiteral("docIdDownload")).toDouble())) + u' ' +
                      share.value(QStringLiteral("sharedWithNif")).toString();
    }
    shares.sort();
    return shares;
}

}  // namespace tw::test
