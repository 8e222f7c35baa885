#include "faults.h"

#include <QJsonValue>
#include <QStringList>

namespace standin {

const QStringList& endpointKeys() {
    static const QStringList keys = {
        QStringLiteral("listDocsToImport"),
        QStringLiteral("listDocsToUpdate"),
        QStringLiteral("listDocsMetadata"),
        QStringLiteral("getDocContent"),
        QStringLiteral("listNotifLatest"),
        QStringLiteral("listPedidos"),
        QStringLiteral("createDocumentShare"),
        QStringLiteral("revokeDocumentShare"),
        QStringLiteral("rejectDocumentShare"),
        QStringLiteral("requestPin"),
        QStringLiteral("register"),
        QStringLiteral("verifyCredentials"),
        QStringLiteral("getParams"),
    };
    return keys;
}

namespace {

const QStringList kBodies = {QStringLiteral("malformed"), QStringLiteral("wrongtype"), QStringLiteral("nonutf8"),
                             QStringLiteral("notobject"), QStringLiteral("empty"),     QStringLiteral("html"),
                             QStringLiteral("text"),      QStringLiteral("badgzip"),   QStringLiteral("deflated"),
                             QStringLiteral("chunked")};

bool toBool(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t.isEmpty() || t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes");
}

bool validate(Fault* fault, QString* error) {
    if (fault->endpoint != QLatin1String("*") && !endpointKeys().contains(fault->endpoint)) {
        *error = QStringLiteral("unknown endpoint \"%1\" (one of %2, or *)")
                     .arg(fault->endpoint, endpointKeys().join(QLatin1String(", ")));
        return false;
    }
    if (!fault->body.isEmpty() && !kBodies.contains(fault->body)) {
        *error =
            QStringLiteral("unknown body fault \"%1\" (one of %2)").arg(fault->body, kBodies.join(QLatin1String(", ")));
        return false;
    }
    if (fault->status != 0 && (fault->status < 100 || fault->status > 599)) {
        *error = QStringLiteral("status out of range: %1").arg(fault->status);
        return false;
    }
    if (fault->renewal && fault->status == 0) fault->status = 401;
    if (fault->renewal && !fault->hasStatusMessage) {
        fault->statusMessage = QStringLiteral("err.existing_appuuid_needs_renewal");
        fault->hasStatusMessage = true;
    }
    if (fault->delayMs < 0 || fault->after < 0 || fault->size < 0 || fault->repeat < 0 || fault->unasked < 0) {
        *error = QStringLiteral("negative delay, after, size, repeat or unasked");
        return false;
    }
    return true;
}

bool setKey(Fault* f, const QString& key, const QString& value, QString* error) {
    bool ok = true;
    if (key == QLatin1String("delay")) f->delayMs = value.toInt(&ok);
    else if (key == QLatin1String("status")) f->status = value.toInt(&ok);
    else if (key == QLatin1String("statusmessage")) {
        f->statusMessage = value;
        f->hasStatusMessage = true;
    } else if (key == QLatin1String("omitStatusMessage")) f->omitStatusMessage = toBool(value);
    else if (key == QLatin1String("renewal")) f->renewal = toBool(value);
    else if (key == QLatin1String("expireToken")) f->expireToken = toBool(value);
    else if (key == QLatin1String("body")) f->body = value.trimmed().toLower();
    else if (key == QLatin1String("bodyText")) {
        f->bodyText = value;
        if (f->body.isEmpty()) f->body = QStringLiteral("text");
    } else if (key == QLatin1String("cut")) {
        if (value.isEmpty() || value == QLatin1String("half") || value == QLatin1String("true")) f->cut = -2;
        else f->cut = value.toLongLong(&ok);
    } else if (key == QLatin1String("drop")) f->drop = toBool(value);
    else if (key == QLatin1String("stall")) f->stall = toBool(value);
    else if (key == QLatin1String("times")) f->times = value.toInt(&ok);
    else if (key == QLatin1String("after")) f->after = value.toInt(&ok);
    else if (key == QLatin1String("match")) f->match = value;
    else if (key == QLatin1String("location")) f->location = value;
    else if (key == QLatin1String("size")) f->size = value.toLongLong(&ok);
    else if (key == QLatin1String("declaredLength")) f->declaredLength = value.toLongLong(&ok);
    else if (key == QLatin1String("field")) f->field = value;
    else if (key == QLatin1String("fieldValue")) {
        f->fieldValue = value;
        f->hasFieldValue = true;
    } else if (key == QLatin1String("repeat")) f->repeat = value.toInt(&ok);
    else if (key == QLatin1String("unasked")) f->unasked = value.toInt(&ok);
    else {
        *error = QStringLiteral("unknown fault key \"%1\"").arg(key);
        return false;
    }
    if (!ok) *error = QStringLiteral("bad value for %1: \"%2\"").arg(key, value);
    return ok;
}

}  // namespace

QJsonObject Fault::toJson() const {
    QJsonObject o;
    o[QStringLiteral("endpoint")] = endpoint;
    if (delayMs) o[QStringLiteral("delay")] = delayMs;
    if (status) o[QStringLiteral("status")] = status;
    if (hasStatusMessage) o[QStringLiteral("statusmessage")] = statusMessage;
    if (omitStatusMessage) o[QStringLiteral("omitStatusMessage")] = true;
    if (renewal) o[QStringLiteral("renewal")] = true;
    if (expireToken) o[QStringLiteral("expireToken")] = true;
    if (!body.isEmpty()) o[QStringLiteral("body")] = body;
    if (!bodyText.isEmpty()) o[QStringLiteral("bodyText")] = bodyText;
    if (cut == -2) o[QStringLiteral("cut")] = QStringLiteral("half");
    else if (cut >= 0) o[QStringLiteral("cut")] = cut;
    if (drop) o[QStringLiteral("drop")] = true;
    if (stall) o[QStringLiteral("stall")] = true;
    o[QStringLiteral("times")] = times;
    if (after) o[QStringLiteral("after")] = after;
    if (!match.isEmpty()) o[QStringLiteral("match")] = match;
    if (!location.isEmpty()) o[QStringLiteral("location")] = location;
    if (size) o[QStringLiteral("size")] = double(size);
    if (declaredLength >= 0) o[QStringLiteral("declaredLength")] = double(declaredLength);
    if (!field.isEmpty()) o[QStringLiteral("field")] = field;
    if (hasFieldValue) o[QStringLiteral("fieldValue")] = fieldValue;
    if (repeat) o[QStringLiteral("repeat")] = repeat;
    if (unasked) o[QStringLiteral("unasked")] = unasked;
    o[QStringLiteral("seen")] = seen;
    return o;
}

bool Fault::fromJson(const QJsonObject& object, Fault* fault, QString* error) {
    Fault f;
    f.endpoint = object.value(QStringLiteral("endpoint")).toString();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("endpoint") || it.key() == QLatin1String("seen")) continue;
        QString text;
        const QJsonValue v = it.value();
        if (v.isBool()) text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (v.isDouble()) text = QString::number(qint64(v.toDouble()));
        else if (v.isString()) text = v.toString();
        else {
            *error = QStringLiteral("bad value type for %1").arg(it.key());
            return false;
        }
        if (it.key() == QLatin1String("cut") && v.isBool())
            text = v.toBool() ? QStringLiteral("half") : QStringLiteral("-1");
        if (!setKey(&f, it.key(), text, error)) return false;
    }
    if (!validate(&f, error)) return false;
    *fault = f;
    return true;
}

bool Fault::fromSpec(const QString& spec, Fault* fault, QString* error) {
    const qsizetype colon = spec.indexOf(QLatin1Char(':'));
    Fault f;
    f.endpoint = (colon < 0 ? spec : spec.left(colon)).trimmed();
    if (colon >= 0) {
        const QStringList pairs = spec.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& pair : pairs) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString key = (eq < 0 ? pair : pair.left(eq)).trimmed();
            const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
            if (!setKey(&f, key, value, error)) return false;
        }
    }
    if (!validate(&f, error)) return false;
    *fault = f;
    return true;
}

void FaultRegistry::clear(const QString& endpoint) {
    faults_.removeIf([&](const Fault& f) { return f.endpoint == endpoint; });
}

const Fault* FaultRegistry::take(const QString& endpoint, const QString& target) {
    for (int pass = 0; pass < 2; ++pass) {
        for (Fault& f : faults_) {
            const bool forEndpoint = pass == 0 ? f.endpoint == endpoint : f.endpoint == QLatin1String("*");
            if (!forEndpoint) continue;
            if (!f.match.isEmpty() && !target.contains(f.match)) continue;
            if (f.times >= 0 && f.seen >= f.after + f.times) continue;
            ++f.seen;
            if (f.seen <= f.after) continue;
            return &f;
        }
    }
    return nullptr;
}

}  // namespace standin
