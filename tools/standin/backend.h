// The stand-in's Quaynet backend: state in memory, seeded from a data file, and the thirteen
// endpoints of the endpoint table, plus a control route for tests.
//
// backend.cpp holds the endpoint table, the answers and the request path (with the fault
// shaping); the other parts have a file each: backend_seed (seed data), backend_state (the state
// file), backend_rules (who sees what), backend_registration, backend_documents,
// backend_notifications, backend_shares (the endpoints) and backend_control (the control route).
#pragma once

#include "faults.h"
#include "http_server.h"
#include "request_log.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace standin {

struct BackendOptions {
    QString dataFile;       // empty: the built-in demo data
    QString codeFile;       // where each one-time code is written (overwritten)
    QString fixedCode;      // every code request gives this code
    QString stateFile;      // persists tokens, shares, notifications and versions
    int generateCount = 0;  // extra generated documents
    QString generateUser = QStringLiteral("demo");
    qint64 pdfSize = 0;  // pad every PDF to this many bytes (0: natural size)
    int tokenLength = 172;
    qint64 tokenTtlSeconds = 0;  // > 0: tokens live this long instead of "validDays"
    int listLimit = 0;           // > 0: at most this many items in a list's "resultData"
    bool filterPedidosByDate = false;
    bool verbose = false;
};

struct User {
    QString userName, password, nif, name, email, phone, idUser;
    qint64 idUserEntity = 0;
};

struct Holder {
    QString nif, name, tipo;  // tipo: "PESS" or "ENTID"
};

struct Ship {
    QString plate, name, activity, type;
    Holder owner;
};

struct Document {
    qint64 id = 0;            // docIdDownload, also the docId of shares and rejections
    QString num, tipo, kind;  // kind: "PESSOAL" or "NAVIO"
    QString emissor, dataEmissao, dataInicio, dataFim, dataUltimaAtual, estado;
    QString numRastreio, trackingUrl, file, mimeType;
    QString plate, shipName, shipActivity, shipType;
    QList<Holder> holders;
    QSet<qint64> access;  // users with direct access besides the holders
    bool shareable = true;
    int version = 1;
};

struct Share {
    qint64 id = 0;
    qint64 docId = 0;
    qint64 sharedBy = 0;  // idUserEntity of the user who shared
    QString sharedWithNif;
    QString start, end;
    bool mayBeShared = false;
    QString state = QStringLiteral("ACTIVE");  // ACTIVE, REVOKED, REJECTED
    QString changedAt;
};

struct Pedido {
    qint64 idUserEntity = 0;
    QString categoria, dataSubmissao, dataUltimaAtual, estado, link, num, tipo;
};

struct Notification {
    qint64 id = 0;
    qint64 idUserEntity = 0;
    QString data, titulo, texto, tpDesc;
    bool dynamic = false;
};

struct PinCode {
    QString code, method;
    QDateTime validUntil;
};

struct Token {
    QString token, systemUUID;
    qint64 idUserEntity = 0;
    QDateTime issued, validUntil;
    bool revoked = false;
};

struct AppParams {
    int maxRegisterValidDays = 90;
    int maxAppThreads = 10;
    QString txtOperRegistration = QStringLiteral("QUAYNET");
};

class Backend {
public:
    Backend(BackendOptions options, RequestLog* log, FaultRegistry* faults);

    bool load(QString* error);
    HttpResponse handle(const HttpRequest& request);
    void setBaseUrl(const QString& url) { baseUrl_ = url; }

    QDateTime now() const { return QDateTime::currentDateTime().addSecs(clockOffset_); }
    const QList<User>& users() const { return users_; }
    int documentCount() const { return int(docs_.size()); }

private:
    struct Call {
        const HttpRequest& request;
        QJsonObject callerInfo;
        User* user = nullptr;
        const Fault* fault = nullptr;  // the fault applied to this request, if any
    };
    using Handler = std::function<HttpResponse(Backend*, Call&)>;
    struct Endpoint {
        QString key;
        QByteArray method;
        QString path;
        bool signedIn;
        Handler handler;
    };

    // The control route: a table of routes like the endpoints'.
    struct ControlCall {
        const HttpRequest& request;
        QJsonObject body;
        QJsonArray bodyArray;  // an array body as sent; an object body as a list of one
    };
    using ControlHandler = HttpResponse (Backend::*)(const ControlCall&);
    struct ControlRoute {
        QString name;  // what follows "/__control/"
        QByteArrayList methods;
        ControlHandler handler;
    };
    static const QList<ControlRoute>& controlRoutes();

    // Seeding and persistence.
    bool seed(QString* error);
    bool seedFrom(const QJsonObject& root, QString* error);
    void generateDocuments();
    bool saveState() const;  // false (and a warning printed) when the file could not be written
    bool loadState(QString* error);

    // Requests.
    HttpResponse dispatch(const HttpRequest& request, QString* endpointKey, QJsonObject* faultJson);
    HttpResponse handleControl(const HttpRequest& request);
    HttpResponse answerSaved(const QJsonObject& body) const;
    HttpResponse controlHealth(const ControlCall& call);
    HttpResponse controlListFaults(const ControlCall& call);
    HttpResponse controlClearFaults(const ControlCall& call);
    HttpResponse controlAddFaults(const ControlCall& call);
    HttpResponse controlReplaceFaults(const ControlCall& call);
    HttpResponse setFaults(const ControlCall& call, bool replace);
    HttpResponse controlExpireTokens(const ControlCall& call);
    HttpResponse controlAdvanceClock(const ControlCall& call);
    HttpResponse controlBumpVersion(const ControlCall& call);
    HttpResponse controlAddNotification(const ControlCall& call);
    HttpResponse controlReset(const ControlCall& call);
    HttpResponse controlClearLog(const ControlCall& call);
    HttpResponse controlLastCode(const ControlCall& call);
    HttpResponse controlState(const ControlCall& call);
    void shape(const Fault& fault, HttpResponse* response) const;

    HttpResponse verifyCredentials(Call& call);
    HttpResponse getParams(Call& call);
    HttpResponse requestPin(Call& call);
    HttpResponse registerApp(Call& call);
    HttpResponse listDocsToImport(Call& call);
    HttpResponse listDocsToUpdate(Call& call);
    HttpResponse listDocsMetadata(Call& call);
    void addUnasked(const Call& call, const QSet<QString>& asked, QJsonArray* items) const;
    HttpResponse getDocContent(Call& call);
    HttpResponse listNotifLatest(Call& call);
    HttpResponse listPedidos(Call& call);
    HttpResponse createDocumentShare(Call& call);
    HttpResponse revokeDocumentShare(Call& call);
    HttpResponse rejectDocumentShare(Call& call);

    // Rules.
    bool hasDirectAccess(const Document& doc, const User& user) const;
    QList<const Share*> activeSharesTo(const Document& doc, const User& user) const;
    QList<const Share*> activeSharesBy(const Document& doc, const User& user) const;
    bool canSee(const Document& doc, const User& user) const;
    bool isActive(const Share& share) const;
    QString estadoOf(const Document& doc) const;
    QJsonObject detailsFor(const Document& doc, const User& user) const;
    QJsonObject importEntryFor(const Document& doc) const;
    QByteArray pdfFor(const Document& doc) const;
    QString nameForNif(const QString& nif) const;
    void notify(qint64 idUserEntity, const QString& tpDesc, const QString& titulo, const QString& texto);

    User* userByName(const QString& userName);
    User* userById(qint64 id);
    User* userByNif(const QString& nif);
    Document* docById(qint64 id);
    Document* docByNum(const QString& num);

    // Answers.
    HttpResponse ok(const QJsonObject& body, const QString& statusMessage = QStringLiteral("ok")) const;
    HttpResponse list(const QJsonArray& items, qint64 total) const;
    static HttpResponse refuse(int status, const QString& statusMessage);
    static HttpResponse renewal();

    QString newToken() const;
    QString formatDate(const QDateTime& dt) const;

    BackendOptions options_;
    RequestLog* log_;
    FaultRegistry* faults_;
    QString baseUrl_;
    QList<Endpoint> endpoints_;

    AppParams params_;
    QList<User> users_;
    QList<Ship> ships_;
    QList<Document> docs_;
    QHash<qint64, qsizetype> docById_;
    QHash<QString, qsizetype> docByNum_;
    QList<Share> shares_;
    QList<Pedido> pedidos_;
    QList<Notification> notifications_;
    QHash<QString, PinCode> pins_;  // by upper-cased user name
    QHash<QString, Token> tokens_;
    qint64 nextNotifId_ = 1;
    qint64 nextShareId_ = 1;
    qint64 clockOffset_ = 0;
    QString lastCode_, lastCodeUser_;
};

// Date helpers shared with the tests' expectations: "yyyy-MM-dd HH:mm:ss", local time.
QDateTime parseBackendDate(const QString& text);
// A nine-digit Portuguese tax number from its first eight digits.
QString nifWithCheckDigit(const QString& firstEight);
bool isValidNif(const QString& nif);

}  // namespace standin
