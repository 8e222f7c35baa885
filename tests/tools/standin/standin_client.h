// A small client for the stand-in's own tests: sends requests the way the application does
// (caller record and token in headers, empty bodies) and gives back what came.
#pragma once

#include "standin_server.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>

namespace standin_test {

using Headers = QList<QPair<QByteArray, QByteArray>>;

inline const QString kImport = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsToImport");
inline const QString kUpdate = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsToUpdate");
inline const QString kMetadata = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsMetadata");
inline const QString kContent = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docinfo/getDocContent?id=");
inline const QString kNotif = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/pedido/listNotifLatest");
inline const QString kPedidos = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/pedido/listPedidos");
inline const QString kShare = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docshare/createDocumentShare");
inline const QString kRevoke = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docshare/revokeDocumentShare");
inline const QString kReject = QStringLiteral("TALVERN_MobAPI/rest/tidewatch/docshare/rejectDocumentShare");
inline const QString kPin = QStringLiteral("TALVERN_MobAPI/rest/acesso/pin/requestPin");
inline const QString kRegister = QStringLiteral("TALVERN_MobAPI/rest/acesso/app/register/apptidewatch");
inline const QString kVerify = QStringLiteral("TALVERN_MobAPI/rest/acesso/user/verifyCredentials");
inline const QString kParams = QStringLiteral("TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch");

// The seed data's users (tools/standin/data/demo.json).
struct SeedUser {
    const char* userName;
    const char* password;
    const char* nif;
    const char* idUser;
    const char* idUserEntity;
};
inline constexpr SeedUser kDemo{"demo", "Demo#2026", "234590815", "U0010231", "10231"};
inline constexpr SeedUser kRui{"rui.almeida", "Rui#2026", "198765436", "U0010457", "10457"};
inline constexpr SeedUser kAna{"ana.sousa", "Ana#2026", "227600142", "U0010588", "10588"};

struct Reply {
    bool answered = false;  // a complete HTTP answer came
    bool timedOut = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    int status = 0;
    QByteArray statusMessage;
    QByteArray contentType;
    qint64 contentLength = -1;
    QByteArray body;
    qint64 elapsedMs = 0;

    QJsonObject json() const;
    bool isJsonObject() const;
    QJsonArray resultList() const { return json().value(QStringLiteral("resultData")).toArray(); }
    QJsonObject resultObject() const { return json().value(QStringLiteral("resultData")).toObject(); }
    int totalRecs() const;
    int listedRecs() const;
};

struct Account {
    QString userName, password, systemUUID;
    QString idUser, idUserEntity, token, nif;
};

// One request written by hand over TLS, and all that came back until the server closed the
// connection (or went quiet: closed stays false).
struct RawExchange {
    QByteArray answer;
    bool closed = false;
};
RawExchange rawExchange(const tw::test::StandinServer& server, const QByteArray& request);

class Client {
public:
    explicit Client(const tw::test::StandinServer& server);

    Reply send(const QByteArray& method, const QString& path, const Headers& headers, int timeoutMs = 20000);

    static QByteArray callerInfo(const QString& idUserEntity, const QString& userName, const QString& systemUUID,
                                 const QString& timestampMillis = QStringLiteral("417"));
    static Headers registrationHeaders(const QString& portalUser, const QString& systemUUID);
    static Headers signedInHeaders(const Account& account);
    static QString newUuid();

    Reply verifyCredentials(const QString& portalUser, const QString& password, const QString& systemUUID);
    Reply requestPin(const QString& portalUser, const QString& systemUUID, const QByteArray& method = "EMAIL",
                     const QByteArray& minutes = "15");
    Reply registerApp(const QString& portalUser, const QString& password, const QString& systemUUID,
                      const QString& code, const QByteArray& days = "90");
    // Code request, code from the code file and registration; fills the account.
    bool signIn(const SeedUser& user, Account* account, const QString& systemUUID = {});

    Reply call(const Account& account, const QByteArray& method, const QString& path, const Headers& extra = {},
               int timeoutMs = 20000);
    Reply importList(const Account& account, const QStringList& local, const QByteArray& selector);
    Reply metadata(const Account& account, const QStringList& numbers);
    Reply share(const Account& account, const QString& docId, const QString& nif, bool mayBeShared);
    Reply revoke(const Account& account, const QString& docId, const QString& nif);
    Reply reject(const Account& account, const QString& docId);

    static QByteArray jsonList(const QStringList& values);

private:
    const tw::test::StandinServer& server_;
    QNetworkAccessManager manager_;
};

}  // namespace standin_test
