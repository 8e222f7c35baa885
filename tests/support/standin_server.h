// Test fixture: runs tools/standin's tidewatch-standin (the local Quaynet stand-in) for one test.
//
//   tw::test::StandinServer server;                       // or StandinServer({"--generate", "50"})
//   QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
//   server.exportEnvironment();                           // TIDEWATCH_BASE_URL, TIDEWATCH_CA_FILE
//   ... the code under test talks to server.baseUrl() ...
//   QCOMPARE(server.requestLog("getDocContent").size(), 3);
//
// The constructor makes a throw-away CA in a temporary folder (tools/standin/make_test_ca.sh,
// found through TIDEWATCH_SOURCE_DIR), unless it is given one made beforehand, starts the server
// on a free loopback port (or the one given) and waits for it; the destructor stops it and removes
// the folder.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace tw::test {

// One line of the stand-in's request log.
struct StandinLogEntry {
    qint64 seq = 0;
    QString time;
    QString method;
    QString path;      // "/TALVERN_MobAPI/rest/..."
    QString query;     // without "?"
    QString endpoint;  // endpoint key, e.g. "listDocsToImport"; empty for unknown paths
    int status = 0;
    QString statusMessage;
    qint64 bodySize = 0;
    int peerPort = 0;                        // the client's port: one for each connection
    QList<QPair<QString, QString>> headers;  // arrival order, names as sent; secrets read "***"
    QJsonObject fault;                       // the fault applied, if any

    // The first header of that name, compared without regard to case; empty when absent.
    QString header(const QString& name) const;
    bool hasHeader(const QString& name) const;
    QStringList headerNames() const;
};

class StandinServer {
public:
    struct Options {
        QStringList arguments;  // extra arguments: --fault, --generate, --pdf-size, --token-ttl, ...
        QString workDir;        // default: a new temporary folder, removed at the end
        int readyTimeoutMs = 30000;
        // Certificates made beforehand by makeCertificates (so that servers started one after the
        // other share their authority); default: a new authority in the work folder.
        QString tlsFolder;
        // What the server shows, by its name in tlsFolder without ".pem" (the key beside it ends in
        // ".key"): "server", or one of the certificates a client must refuse ("refused/expired").
        QString certificate = QStringLiteral("server");
        quint16 port = 0;  // 0: a free one
    };

    StandinServer();
    explicit StandinServer(const QStringList& arguments);
    explicit StandinServer(const Options& options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    bool isRunning() const;
    QString errorString() const { return error_; }
    void stop();

    QUrl baseUrl() const { return QUrl(baseUrlText_); }  // "https://127.0.0.1:<port>/"
    QString baseUrlText() const { return baseUrlText_; }
    quint16 port() const { return port_; }
    QString tlsFolder() const { return tlsFolder_; }
    QString caFile() const;  // the authority's certificate, in the TLS folder
    QString workDir() const { return workDir_; }
    QString requestLogFile() const;
    QString codeFile() const;
    QString output() const;  // what the server printed so far

    // The one-time code of the last code request (read from the code file); empty when none.
    QString lastCode() const;
    QList<StandinLogEntry> requestLog() const;
    QList<StandinLogEntry> requestLog(const QString& endpoint) const;

    // TLS set-up that trusts the throw-away CA, and a request to base URL + path carrying it.
    QSslConfiguration sslConfiguration() const;
    QNetworkRequest request(const QString& relativePath) const;

    // Control route (loopback only). Synchronous: turns the event loop until answered.
    // Answers the JSON object of the answer; status gets the HTTP status (0 without answer).
    QJsonObject control(const QByteArray& method, const QString& what, const QJsonObject& body = {},
                        int* status = nullptr) const;
    // Adds a fault for an endpoint key ("getDocContent", "*", ...). Keys of fault: delay (ms),
    // status, statusmessage, omitStatusMessage, renewal, expireToken,
    // body (malformed|wrongtype|nonutf8|notobject|empty|html|text|badgzip|deflated|chunked), bodyText,
    // cut (true or a byte count), drop, stall (with cut: the rest never comes), location, times, after, match, size (of
    // body=deflated or body=chunked), declaredLength, field and fieldValue (a record field removed or set), repeat
    // (each record that many times), unasked (listDocsMetadata: that many documents more than asked).
    bool setFault(const QString& endpoint, QJsonObject fault) const;
    bool clearFaults(const QString& endpoint = {}) const;
    bool expireTokens(const QString& userName = {}) const;  // every valid token, or one user's
    bool advanceClock(qint64 seconds) const;                // the server's clock only
    QJsonObject bumpVersion(const QString& docNum, const QString& date = {}) const;
    // Back to the seed data (shares, versions, notifications, codes, clock); the registrations
    // (tokens) are dropped unless keepTokens. Faults stay: clearFaults() removes them.
    bool resetState(bool keepTokens = false) const;
    bool clearRequestLog() const;

    // For the application code under test, which reads these variables.
    static constexpr const char* kBaseUrlVariable = "TIDEWATCH_BASE_URL";
    static constexpr const char* kCaFileVariable = "TIDEWATCH_CA_FILE";
    void exportEnvironment() const;
    static void clearEnvironment();

    // Where the sources are: TIDEWATCH_SOURCE_DIR, else the folder this file was compiled from.
    static QString sourceDir();

    // A throw-away authority and the server certificate in the folder (make_test_ca.sh), with
    // the certificates a client trusting it must refuse when refused is set (in "refused/": see
    // the script); empty when made, else what failed.
    static QString makeCertificates(const QString& folder, bool refused = false);

private:
    bool start(const Options& options);

    std::unique_ptr<QTemporaryDir> tempDir_;
    std::unique_ptr<QProcess> process_;
    QString workDir_;
    QString tlsFolder_;
    QString baseUrlText_;
    quint16 port_ = 0;
    QString error_;
};

}  // namespace tw::test
