#include "backend.h"

#include "backend_helpers.h"

#include <QJsonDocument>

#include <algorithm>

namespace standin {

namespace {

// A JSON array of strings ("docNumListLocal", "docNumListGet").
bool stringListHeader(const HttpRequest& request, const char* name, QStringList* out, QString* error) {
    QJsonDocument doc;
    if (!jsonHeader(request, name, &doc, error)) return false;
    if (!doc.isArray()) {
        *error = QStringLiteral("err.invalid_parameter");
        return false;
    }
    for (const QJsonValue& v : doc.array()) {
        if (!v.isString()) {
            *error = QStringLiteral("err.invalid_parameter");
            return false;
        }
        out->append(v.toString());
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Documents

HttpResponse Backend::listDocsToImport(Call& call) {
    const QString selector = QString::fromUtf8(call.request.header("docSelector"));
    if (selector != QLatin1String("D") && selector != QLatin1String("P"))
        return refuse(400, call.request.hasHeader("docSelector") ? QStringLiteral("err.invalid_parameter")
                                                                 : QStringLiteral("err.missing_parameter"));
    QStringList localList;
    QString error;
    if (!stringListHeader(call.request, "docNumListLocal", &localList, &error)) return refuse(400, error);
    const QSet<QString> local(localList.cbegin(), localList.cend());
    const User& user = *call.user;
    QList<const Document*> found;
    for (const Document& d : docs_) {
        if (local.contains(d.num)) continue;
        const bool offered =
            selector == QLatin1String("D") ? hasDirectAccess(d, user) : !activeSharesTo(d, user).isEmpty();
        if (offered) found << &d;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Document* a, const Document* b) { return a->dataEmissao > b->dataEmissao; });
    QJsonArray items;
    for (const Document* d : found) items.append(importEntryFor(*d));
    return list(items, items.size());
}

HttpResponse Backend::listDocsToUpdate(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "docInfoCompact", &doc, &error)) return refuse(400, error);
    if (!doc.isArray()) return refuse(400, QStringLiteral("err.invalid_parameter"));
    QJsonArray items;
    QSet<QString> seen;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (!v.isObject() || !o.value(QStringLiteral("docNum")).isString())
            return refuse(400, QStringLiteral("err.invalid_parameter"));
        const QString num = str(o, "docNum");
        if (seen.contains(num)) continue;
        seen.insert(num);
        const Document* d = docByNum(num);
        if (!d || !canSee(*d, *call.user)) continue;
        const QDateTime local = parseBackendDate(o.value(QStringLiteral("docDataUltimaAtual")).toString());
        const QDateTime server = parseBackendDate(d->dataUltimaAtual);
        if (!local.isValid() || (server.isValid() && server > local)) items.append(detailsFor(*d, *call.user));
    }
    addUnasked(call, seen, &items);
    return list(items, items.size());
}

// A backend that answers more than it was asked (the fault "unasked"): the details of documents
// the caller may see whose numbers were not asked for.
void Backend::addUnasked(const Call& call, const QSet<QString>& asked, QJsonArray* items) const {
    const int unasked = call.fault ? call.fault->unasked : 0;
    for (qsizetype i = 0, added = 0; i < docs_.size() && added < unasked; ++i) {
        const Document& d = docs_.at(i);
        if (asked.contains(d.num) || !canSee(d, *call.user)) continue;
        items->append(detailsFor(d, *call.user));
        ++added;
    }
}

HttpResponse Backend::listDocsMetadata(Call& call) {
    QStringList nums;
    QString error;
    if (!stringListHeader(call.request, "docNumListGet", &nums, &error)) return refuse(400, error);
    QJsonArray items;
    QSet<QString> seen;
    for (const QString& num : nums) {
        if (seen.contains(num)) continue;
        seen.insert(num);
        const Document* d = docByNum(num);
        if (d && canSee(*d, *call.user)) items.append(detailsFor(*d, *call.user));
    }
    addUnasked(call, seen, &items);
    return list(items, items.size());
}

HttpResponse Backend::getDocContent(Call& call) {
    bool idOk = false;
    const qint64 id = call.request.queryItem(QStringLiteral("id")).trimmed().toLongLong(&idOk);
    if (!idOk) return refuse(400, QStringLiteral("err.invalid_parameter"));
    const Document* d = docById(id);
    if (!d) return refuse(404, QStringLiteral("err.document_not_found"));
    if (!canSee(*d, *call.user)) return refuse(403, QStringLiteral("err.document_access_denied"));
    HttpResponse r;
    r.status = 200;
    r.setHeader("Content-Type", "application/pdf");
    r.setHeader("Content-Disposition", "inline; filename=\"" + QString::number(d->id).toUtf8() + ".pdf\"");
    r.setHeader("statusmessage", "ok");
    r.body = pdfFor(*d);
    return r;
}

}  // namespace standin
