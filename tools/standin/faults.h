// Fault injection: per endpoint, set on the command line (--fault) or through the control route.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

struct Fault {
    QString endpoint;       // endpoint key ("getDocContent", ...) or "*" for every endpoint
    int delayMs = 0;        // wait before answering (beyond 60000 for the client's time-out)
    int status = 0;         // > 0: refuse with this status; the endpoint's logic does not run
    QString statusMessage;  // "statusmessage" of the refusal (or of the answer, with body faults)
    bool hasStatusMessage = false;
    bool omitStatusMessage = false;  // answer without a "statusmessage" header at all
    bool renewal = false;            // refuse with "err.existing_appuuid_needs_renewal" (status 401 unless given)
    bool expireToken = false;        // expire the caller's token for good, then answer as the server does
    // malformed | wrongtype | nonutf8 | notobject | empty | html | text | badgzip | deflated | chunked
    QString body;
    QString bodyText;  // the body for body=text
    // body=deflated: that many bytes of text, sent deflate-compressed; body=chunked: that many bytes
    // of text in chunks, with no length announced
    qint64 size = 0;
    qint64 declaredLength = -1;  // >= 0: the "Content-Length" announces this, the connection stays open
    QString field;               // a field of every "resultData" record: removed, or set to fieldValue
    QString fieldValue;          // JSON text (null, "", "01/01/2030", ...); a non-JSON text is a string
    bool hasFieldValue = false;
    int repeat = 0;      // > 1: every "resultData" record that many times in a row
    int unasked = 0;     // listDocsMetadata, listDocsToUpdate: up to this many visible documents not asked for
    qint64 cut = -1;     // >= 0: cut the connection after that many body bytes; -2: half the body
    bool drop = false;   // close the connection without any answer
    bool stall = false;  // with cut: keep the connection open and silent after the partial body
    QString location;    // a "Location" header (with status=302: a redirect to it)
    int times = -1;      // how many requests it applies to; -1 without end
    int after = 0;       // let this many matching requests pass first
    QString match;       // applies only when the request target (path and query) contains it
    int seen = 0;        // matching requests seen so far

    bool refuses() const { return status > 0 || renewal; }
    QJsonObject toJson() const;
    // From the JSON form of the control route; fills error and answers false when invalid.
    static bool fromJson(const QJsonObject& object, Fault* fault, QString* error);
    // From "ENDPOINT:key=value,key=value" (the command line).
    static bool fromSpec(const QString& spec, Fault* fault, QString* error);
};

class FaultRegistry {
public:
    void add(const Fault& fault) { faults_.append(fault); }
    void clear() { faults_.clear(); }
    void clear(const QString& endpoint);
    const QList<Fault>& all() const { return faults_; }

    // The fault that applies to this request, counting it; nullptr when none applies.
    // A fault for the endpoint itself wins over a "*" fault.
    const Fault* take(const QString& endpoint, const QString& target);

private:
    QList<Fault> faults_;
};

// Known endpoint keys, for validation.
const QStringList& endpointKeys();

}  // namespace standin
