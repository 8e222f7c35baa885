// The request log: one JSON object per line, for tests that assert what the application sent.
//
//   {"seq":1,"time":"2026-12-14T14:05:01.123","peer":"127.0.0.1","peerPort":41872,"method":"GET",
//    "path":"/TALVERN_MobAPI/rest/...","query":"id=700101","endpoint":"getDocContent",
//    "headers":[["callerinfo","{...}"],["Authorization","***"],...],"bodySize":0,
//    "status":200,"statusmessage":"ok","fault":{...}}
//
// Headers keep their arrival order and their names as sent. The values of "Authorization",
// "userPassword" and "pinNum" (names compared without regard to case) are masked: "***" when
// not empty, "" when empty.
#pragma once

#include "http_server.h"

#include <QFile>
#include <QJsonObject>
#include <QString>

namespace standin {

class RequestLog {
public:
    bool open(const QString& path, QString* error);
    bool isOpen() const { return file_.isOpen(); }
    void clear();
    void write(const HttpRequest& request, const QString& endpoint, const HttpResponse& response,
               const QJsonObject& fault);

    static bool isSecretHeader(QByteArrayView name);
    static QString masked(QByteArrayView name, const QByteArray& value);

private:
    QFile file_;
    qint64 seq_ = 0;
};

}  // namespace standin
