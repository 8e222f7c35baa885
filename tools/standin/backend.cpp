#include "backend.h"

#include "backend_helpers.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace standin {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kRenewal = QStringLiteral("err.existing_appuuid_needs_renewal");
const QString kRest = QStringLiteral("/TALVERN_MobAPI/rest/");

QJsonValue wrongTypeOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String: return 12345;
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 15);
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QStringLiteral("[array]");
    case QJsonValue::Object: return QStringLiteral("{object}");
    default: return 0;
    }
}

// The answer's JSON with values of the wrong JSON type where the records read them.
QByteArray wrongTypeBody(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) return QByteArrayLiteral("{\"resultData\":\"wrong type\"}");
    QJsonObject root = doc.object();
    if (root.value(QStringLiteral("recordCount")).isObject()) {
        QJsonObject rc = root.value(QStringLiteral("recordCount")).toObject();
        rc[QStringLiteral("listedRecs")] = wrongTypeOf(rc.value(QStringLiteral("listedRecs")));
        rc[QStringLiteral("totalRecs")] = wrongTypeOf(rc.value(QStringLiteral("totalRecs")));
        root[QStringLiteral("recordCount")] = rc;
    }
    const QJsonValue data = root.value(QStringLiteral("resultData"));
    if (data.isObject()) {
        QJsonObject o = data.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) *it = wrongTypeOf(*it);
        root[QStringLiteral("resultData")] = o;
    } else if (data.isArray()) {
        QJsonArray a = data.toArray();
        if (a.isEmpty()) {
            root[QStringLiteral("resultData")] = QStringLiteral("[]");
        } else {
            for (qsizetype i = 0; i < a.size(); ++i) {
                QJsonObject o = a.at(i).toObject();
                for (auto it = o.begin(); it != o.end(); ++it) *it = wrongTypeOf(*it);
                a[i] = o;
            }
            root[QStringLiteral("resultData")] = a;
        }
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QString formatTyped(const QDateTime& dt) { return dt.toString(kDateFormat); }

// The records of "resultData" (an array, or one object) changed one by one.
QByteArray withRecords(const QByteArray& body, const std::function<QJsonArray(const QJsonObject&)>& change) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) return body;
    QJsonObject root = doc.object();
    const QJsonValue data = root.value(QStringLiteral("resultData"));
    if (data.isObject()) {
        const QJsonArray changed = change(data.toObject());
        if (!changed.isEmpty()) root[QStringLiteral("resultData")] = changed.first();
    } else if (data.isArray()) {
        QJsonArray records;
        for (const QJsonValue& record : data.toArray())
            for (const QJsonValue& changed : change(record.toObject())) records.append(changed);
        root[QStringLiteral("resultData")] = records;
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The fault's field value as JSON: null, a number, a text...; what is no JSON value is a text.
QJsonValue fieldValueOf(const QString& text) {
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]");
    if (doc.isArray() && doc.array().size() == 1) return doc.array().first();
    return text;
}

// Text of a few letters at random: it compresses about four to one, below the ratio at which a
// client would take it for a decompression bomb.
QByteArray looseText(qint64 size) {
    QByteArray text(size, Qt::Uninitialized);
    char* letters = text.data();
    // Two random bits a letter, from a generator of its own: a draw for each letter from the global
    // one (which locks) took seconds for a body of tens of megabytes.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    quint32 bits = 0;
    for (qint64 i = 0; i < size; ++i) {
        if (i % 16 == 0) bits = random.generate();
        letters[i] = "acgt"[bits & 3];
        bits >>= 2;
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

QDateTime parseBackendDate(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    if (t.size() > 10 && t.at(10) == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

QString nifWithCheckDigit(const QString& firstEight) {
    int s = 0;
    for (int i = 0; i < 8; ++i) s += (9 - i) * firstEight.at(i).digitValue();
    int c = 11 - s % 11;
    if (c > 9) c = 0;
    return firstEight.left(8) + QString::number(c);
}

bool isValidNif(const QString& nif) {
    if (nif.size() != 9) return false;
    for (const QChar ch : nif)
        if (!ch.isDigit()) return false;
    return nifWithCheckDigit(nif.left(8)) == nif;
}

Backend::Backend(BackendOptions options, RequestLog* log, FaultRegistry* faults)
    : options_(std::move(options)), log_(log), faults_(faults) {
    const QString docinfo = kRest + QStringLiteral("tidewatch/docinfo/");
    const QString pedido = kRest + QStringLiteral("tidewatch/pedido/");
    const QString docshare = kRest + QStringLiteral("tidewatch/docshare/");
    endpoints_ = {
        {QStringLiteral("listDocsToImport"), "GET", docinfo + QStringLiteral("listDocsToImport"), true,
         &Backend::listDocsToImport},
        {QStringLiteral("listDocsToUpdate"), "GET", docinfo + QStringLiteral("listDocsToUpdate"), true,
         &Backend::listDocsToUpdate},
        {QStringLiteral("listDocsMetadata"), "GET", docinfo + QStringLiteral("listDocsMetadata"), true,
         &Backend::listDocsMetadata},
        {QStringLiteral("getDocContent"), "GET", docinfo + QStringLiteral("getDocContent"), true,
         &Backend::getDocContent},
        {QStringLiteral("listNotifLatest"), "GET", pedido + QStringLiteral("listNotifLatest"), true,
         &Backend::listNotifLatest},
        {QStringLiteral("listPedidos"), "GET", pedido + QStringLiteral("listPedidos"), true, &Backend::listPedidos},
        {QStringLiteral("createDocumentShare"), "PUT", docshare + QStringLiteral("createDocumentShare"), true,
         &Backend::createDocumentShare},
        {QStringLiteral("revokeDocumentShare"), "PUT", docshare + QStringLiteral("revokeDocumentShare"), true,
         &Backend::revokeDocumentShare},
        {QStringLiteral("rejectDocumentShare"), "PUT", docshare + QStringLiteral("rejectDocumentShare"), true,
         &Backend::rejectDocumentShare},
        {QStringLiteral("requestPin"), "PUT", kRest + QStringLiteral("acesso/pin/requestPin"), false,
         &Backend::requestPin},
        {QStringLiteral("register"), "PUT", kRest + QStringLiteral("acesso/app/register/apptidewatch"), false,
         &Backend::registerApp},
        {QStringLiteral("verifyCredentials"), "GET", kRest + QStringLiteral("acesso/user/verifyCredentials"), false,
         &Backend::verifyCredentials},
        {QStringLiteral("getParams"), "GET", kRest + QStringLiteral("acesso/app/getParams/apptidewatch"), false,
         &Backend::getParams},
    };
}

QString Backend::formatDate(const QDateTime& dt) const { return formatTyped(dt); }

User* Backend::userByName(const QString& userName) {
    for (User& u : users_)
        if (u.userName.compare(userName, Qt::CaseInsensitive) == 0) return &u;
    return nullptr;
}

User* Backend::userById(qint64 id) {
    for (User& u : users_)
        if (u.idUserEntity == id) return &u;
    return nullptr;
}

User* Backend::userByNif(const QString& nif) {
    for (User& u : users_)
        if (u.nif == nif) return &u;
    return nullptr;
}

Document* Backend::docById(qint64 id) {
    const auto it = docById_.constFind(id);
    return it == docById_.constEnd() ? nullptr : &docs_[*it];
}

Document* Backend::docByNum(const QString& num) {
    const auto it = docByNum_.constFind(num);
    return it == docByNum_.constEnd() ? nullptr : &docs_[*it];
}

// ---------------------------------------------------------------------------------------------
// Answers

HttpResponse Backend::ok(const QJsonObject& body, const QString& statusMessage) const {
    HttpResponse r;
    r.status = 200;
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    r.setHeader("statusmessage", statusMessage.toUtf8());
    r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return r;
}

HttpResponse Backend::list(const QJsonArray& items, qint64 total) const {
    QJsonArray shown = items;
    if (options_.listLimit > 0)
        while (shown.size() > options_.listLimit) shown.removeLast();
    QJsonObject body;
    body[QStringLiteral("recordCount")] =
        QJsonObject{{QStringLiteral("listedRecs"), double(shown.size())}, {QStringLiteral("totalRecs"), double(total)}};
    body[QStringLiteral("resultData")] = shown;
    return ok(body);
}

HttpResponse Backend::refuse(int status, const QString& statusMessage) {
    HttpResponse r;
    r.status = status;
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    r.setHeader("statusmessage", statusMessage.toUtf8());
    r.body =
        QJsonDocument(QJsonObject{{QStringLiteral("statusmessage"), statusMessage}}).toJson(QJsonDocument::Compact);
    return r;
}

HttpResponse Backend::renewal() { return refuse(401, kRenewal); }

QString Backend::newToken() const {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    QString token;
    const int length = qMax(16, options_.tokenLength);
    token.reserve(length);
    auto* rng = QRandomGenerator::system();
    for (int i = 0; i < length; ++i) token += QLatin1Char(alphabet[rng->bounded(64)]);
    return token;
}

// ---------------------------------------------------------------------------------------------
// Requests

HttpResponse Backend::handle(const HttpRequest& request) {
    if (request.path.startsWith(QLatin1String("/__control/"))) return handleControl(request);
    QString endpointKey;
    QJsonObject faultJson;
    HttpResponse response = dispatch(request, &endpointKey, &faultJson);
    if (log_) log_->write(request, endpointKey, response, faultJson);
    if (options_.verbose) {
        QString statusMessage;
        for (const auto& h : response.headers)
            if (h.first == "statusmessage") statusMessage = QString::fromUtf8(h.second);
        say(QStringLiteral("%1 %2 -> %3 %4%5")
                .arg(QString::fromLatin1(request.method), QString::fromUtf8(request.target))
                .arg(response.status)
                .arg(statusMessage, faultJson.isEmpty() ? QString() : QStringLiteral(" [fault]")));
    }
    return response;
}

HttpResponse Backend::dispatch(const HttpRequest& request, QString* endpointKey, QJsonObject* faultJson) {
    const Endpoint* endpoint = nullptr;
    for (const Endpoint& e : endpoints_)
        if (e.path == request.path) endpoint = &e;
    if (!endpoint) return refuse(404, QStringLiteral("err.not_found"));
    *endpointKey = endpoint->key;
    if (request.method != endpoint->method) {
        HttpResponse r = refuse(405, QStringLiteral("err.method_not_allowed"));
        r.setHeader("Allow", endpoint->method);
        return r;
    }

    Call call{request, {}, nullptr};
    const Fault* fault = faults_ ? faults_->take(endpoint->key, QString::fromUtf8(request.target)) : nullptr;
    if (fault) *faultJson = fault->toJson();
    call.fault = fault;
    if (fault && fault->refuses()) {
        // A refusal: the endpoint's logic does not run, nothing changes.
        HttpResponse r = refuse(fault->status, fault->statusMessage);
        shape(*fault, &r);
        return r;
    }

    // The caller record: compact JSON of six strings.
    HttpResponse response;
    const QJsonDocument ci = QJsonDocument::fromJson(request.header("callerinfo"));
    const QJsonObject o = ci.object();
    bool callerOk = ci.isObject();
    for (const char* key : {"idUserEntity", "userName", "systemId", "systemUUID"})
        callerOk = callerOk && o.value(QLatin1String(key)).isString();
    if (!callerOk || str(o, "systemId") != QLatin1String("apptidewatch")) {
        response = refuse(400, QStringLiteral("err.invalid_callerinfo"));
    } else {
        call.callerInfo = o;
        if (endpoint->signedIn) {
            const QString tokenText = QString::fromUtf8(request.header("Authorization")).trimmed();
            if (fault && fault->expireToken && tokens_.contains(tokenText)) {
                tokens_[tokenText].validUntil = now().addSecs(-1);
                saveState();
            }
            const auto it = tokens_.constFind(tokenText);
            if (tokenText.isEmpty() || it == tokens_.constEnd() || it->revoked || it->validUntil < now() ||
                it->systemUUID != str(o, "systemUUID") || QString::number(it->idUserEntity) != str(o, "idUserEntity")) {
                response = renewal();
            } else {
                call.user = userById(it->idUserEntity);
                if (!call.user) response = renewal();
                else if (str(o, "userName").compare(call.user->idUser, Qt::CaseInsensitive) != 0)
                    response = refuse(400, QStringLiteral("err.invalid_callerinfo"));
                else response = endpoint->handler(this, call);
            }
        } else {
            response = endpoint->handler(this, call);
        }
    }
    // Other faults shape the real answer: the endpoint's logic has run.
    if (fault) shape(*fault, &response);
    return response;
}

void Backend::shape(const Fault& fault, HttpResponse* r) const {
    if (fault.hasStatusMessage && !fault.refuses()) r->setHeader("statusmessage", fault.statusMessage.toUtf8());
    // A refusal set without a message, or omitStatusMessage: no header at all (the client sees null).
    if (fault.omitStatusMessage || (fault.refuses() && !fault.hasStatusMessage)) r->removeHeader("statusmessage");
    if (!fault.field.isEmpty()) {
        r->body = withRecords(r->body, [&](QJsonObject record) {
            if (fault.hasFieldValue) record[fault.field] = fieldValueOf(fault.fieldValue);
            else record.remove(fault.field);
            return QJsonArray{record};
        });
    }
    if (fault.repeat > 1) {
        r->body = withRecords(r->body, [&](const QJsonObject& record) {
            QJsonArray copies;
            for (int i = 0; i < fault.repeat; ++i) copies.append(record);
            return copies;
        });
    }
    const QString& kind = fault.body;
    if (kind == QLatin1String("malformed")) {
        // Cut inside the JSON text: not parseable.
        r->body = r->body.size() > 2 ? r->body.left(r->body.size() / 2) : QByteArrayLiteral("{\"resultData\":");
    } else if (kind == QLatin1String("wrongtype")) {
        r->body = wrongTypeBody(r->body);
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("nonutf8")) {
        const QByteArray bad = QByteArrayLiteral("\"x\":\"\xC3\x28\xFF\xFE caf\xE9\"");
        if (r->body.startsWith('{') && r->body.size() > 2) r->body = '{' + bad + ',' + r->body.mid(1);
        else r->body = '{' + bad + '}';
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("notobject")) {
        r->body = '[' + r->body + ']';
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("empty")) {
        r->body.clear();
    } else if (kind == QLatin1String("html")) {
        r->body = QByteArrayLiteral(
            "<html><head><title>502 Proxy Error</title></head><body><h1>Proxy Error</h1></body></html>");
        r->setHeader("Content-Type", "text/html; charset=iso-8859-1");
    } else if (kind == QLatin1String("text")) {
        r->body = fault.bodyText.toUtf8();
    } else if (kind == QLatin1String("badgzip")) {
        // Announced as gzip, but not gzip: the client cannot decompress it.
        r->body = QByteArrayLiteral("this body is not gzip");
        r->setHeader("Content-Encoding", "gzip");
    } else if (kind == QLatin1String("deflated")) {
        // The zlib stream of qCompress, without its four bytes of length.
        r->body = qCompress(looseText(fault.size), 1).mid(4);
        r->setHeader("Content-Encoding", "deflate");
    } else if (kind == QLatin1String("chunked")) {
        r->body = looseText(fault.size);
        r->setHeader("Content-Type", "text/plain; charset=us-ascii");
        r->chunked = true;
    }
    if (!fault.location.isEmpty()) r->setHeader("Location", fault.location.toUtf8());
    r->delayMs = fault.delayMs;
    if (fault.cut == -2) r->cutAfter = r->body.size() / 2;
    else if (fault.cut >= 0) r->cutAfter = fault.cut;
    r->drop = fault.drop;
    r->stall = fault.stall;
    r->declaredLength = fault.declaredLength;
}

}  // namespace standin
