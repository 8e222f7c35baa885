#include "data_ref/backend_call.h"
#include "model/register_details_object.h"
#include "standin_server.h"
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/authorisation_expired.h"
#include "utils/constants.h"
#include "utils/deployment_settings.h"
#include "utils/json_text.h"
#include "utils/rest_api.h"

#include <QSemaphore>
#include <QSslKey>
#include <QSslServer>
#include <QtTest>

#include <chrono>

using tw::LoginDetails;
using tw::RestAPI;
using tw::RestResponse;
using tw::test::runTask;
using tw::test::StandinLogEntry;

namespace {
LoginDetails registrationLogin() {
    LoginDetails login;
    login.isRegister = QStringLiteral("true");
    login.username = QStringLiteral("demo");
    login.systemUUID = QStringLiteral("uuid-reg");
    return login;
}

LoginDetails signedInLogin() {
    LoginDetails login;
    login.isRegister = QStringLiteral("false");
    login.systemUUID = QStringLiteral("uuid-1");
    login.callerInfo = tw::CallerInfoObject{"1001", "demo.user", "pt", "apptidewatch", "5", "uuid-1"};
    login.authorizToken = QStringLiteral("not-a-valid-token");
    return login;
}

std::optional<RestResponse> call(const tw::HttpInfo& info, LoginDetails login, tw::Headers headers = {},
                                 QObject* context = nullptr) {
    return runTask(RestAPI().httpCall(std::move(headers), info, std::move(login), context));
}

// How a backend operation's step ends, as the operation sees it: "answered", "no response" (which
// every operation reports as its failure), or another error's text.
QString stepOutcome(const tw::HttpInfo& info, tw::Headers headers) {
    try {
        runTask(tw::backend::call(std::move(headers), info, registrationLogin(), nullptr));
        return QStringLiteral("answered");
    } catch (const tw::NoResponseError&) {
        return QStringLiteral("no response");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

// The peak of the process's resident memory, in bytes; resetPeakMemory brings it down to what is
// resident now.
qint64 peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
bool resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

// A second HTTPS server on loopback that the client trusts as it trusts the stand-in (it shows
// the stand-in's certificate): a request sent there arrives whole, secret headers included.
class SecondServer {
public:
    explicit SecondServer(const QString& tlsFolder) {
        QFile certificate(tlsFolder + QStringLiteral("/server.pem"));
        QFile key(tlsFolder + QStringLiteral("/server.key"));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
        server_.setSslConfiguration(configuration);
        QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, [this](QSslSocket*) { ++connections_; });
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    received_ += socket->readAll();
                    if (received_.contains("\r\n\r\n"))
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                });
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }
    bool isListening() const { return server_.isListening(); }
    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    int connections() const { return connections_; }
    const QByteArray& received() const { return received_; }

private:
    QSslServer server_;
    int connections_ = 0;
    QByteArray received_;
};
}  // namespace

class TestRestApi : public QObject {
    Q_OBJECT

    QTemporaryDir certificates_;  // the stand-in's authority, and certificates that it did not sign
    std::unique_ptr<tw::test::StandinServer> server_;
    QList<QObject*> sheetsOpenedOver_;

    // Starts the stand-in anew at the base URL's port (any free port the first time), showing the
    // certificate of that name: "server", which the client trusts, or one of "refused/". Its state
    // starts afresh too.
    bool serveAtBaseUrl(const QString& certificate) {
        const quint16 port = server_ ? server_->port() : 0;
        server_.reset();
        tw::test::StandinServer::Options options;
        // Every PDF is longer than any answer the client accepts.
        options.arguments = QStringList{QStringLiteral("--pdf-size"), QStringLiteral("17M")};
        options.tlsFolder = certificates_.path();
        options.certificate = certificate;
        options.port = port;
        server_ = std::make_unique<tw::test::StandinServer>(options);
        return server_->isRunning();
    }

    StandinLogEntry onlyRequest(const QString& endpoint) {
        const QList<StandinLogEntry> log = server_->requestLog(endpoint);
        if (log.size() != 1) qWarning() << "requests to" << endpoint << ":" << log.size();
        return log.value(0);
    }

    // Registers the demo user on the stand-in: the login details of a signed-in installation.
    LoginDetails signIn() {
        const auto code = call(tw::endpoints::pinRequestPin(), registrationLogin(),
                               {{"metEnvio", "EMAIL"}, {"operTexto", "QUAYNET"}, {"validMinuts", "15"}});
        if (!code || code->statusCode != 200) return {};
        const auto registered =
            call(tw::endpoints::appRegister(), registrationLogin(),
                 {{"userPassword", "Demo#2026"}, {"pinNum", server_->lastCode()}, {"validDays", "90"}});
        if (!registered || registered->statusCode != 200) return {};
        const auto account = tw::RegisterDetailsObject::fromJson(tw::json::parseObject(registered->body));
        const QString uuid = *registrationLogin().systemUUID;
        LoginDetails login;
        login.isRegister = QStringLiteral("false");
        login.systemUUID = uuid;
        login.callerInfo = tw::CallerInfoObject{
            QString::number(account.userData.idUserEntity), account.userData.idUser, "pt", "apptidewatch", "0", uuid};
        login.authorizToken = account.authorizToken;
        return login;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(certificates_.isValid());
        const QString made = tw::test::StandinServer::makeCertificates(certificates_.path(), true);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QVERIFY2(serveAtBaseUrl(QStringLiteral("server")), qPrintable(server_->errorString()));
        server_->exportEnvironment();
        QCOMPARE(tw::applyDeploymentSettings(), std::nullopt);
        QCOMPARE(tw::deploymentSettings().baseUrl, server_->baseUrlText());
        RestAPI::setResponseTimeout(std::chrono::milliseconds(1500));
        tw::setAuthorisationExpiredPresenter([this](QObject* screen) { sheetsOpenedOver_.append(screen); });
    }
    void init() {
        QVERIFY(server_->clearRequestLog());
        QVERIFY(server_->clearFaults());
        sheetsOpenedOver_.clear();
    }

    // The stand-in's CA, named by TIDEWATCH_CA_FILE, is trusted besides the system's, not instead.
    void theExtraCaJoinsTheSystemsOwn() {
        const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        QVERIFY2(!system.isEmpty(), "this machine has no system CA certificates (ca-certificates)");
        const QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
        for (const QSslCertificate& certificate : system)
            QVERIFY2(trusted.contains(certificate), qPrintable(certificate.subjectDisplayName()));
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(tw::deploymentSettings().caFile);
        QCOMPARE(extra.size(), 1);
        QVERIFY(trusted.contains(extra.first()));
    }

    // A server that the client must not trust hears nothing from it, not even from a worker's
    // client kept from a request to the trusted server at the same address: the secrets of a
    // registration never leave, and the step fails as a step with no answer does.
    void untrustedServersHearNothing_data() {
        QTest::addColumn<bool>("inWorker");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("reason");  // what the TLS layer found
        const QList<std::tuple<QString, QString, QString>> certificates{
            {"self-signed", "refused/self-signed", "The certificate is self-signed, and untrusted"},
            {"a second CA's", "refused/other-ca",
             "The issuer certificate of a locally looked up certificate could not be found"},
            {"the stand-in CA's for another host name", "refused/other-host",
             "The host name did not match any of the valid hosts for this certificate"},
            {"expired", "refused/expired", "The certificate has expired"}};
        for (const bool inWorker : {false, true}) {
            for (const auto& [name, certificate, reason] : certificates) {
                const QString client = inWorker ? QStringLiteral("a worker's kept client after a trusted request")
                                                : QStringLiteral("the UI thread's client");
                QTest::addRow("%s, %s", qPrintable(client), qPrintable(name)) << inWorker << certificate << reason;
            }
        }
    }
    void untrustedServersHearNothing() {
        QFETCH(bool, inWorker);
        QFETCH(QString, certificate);
        QFETCH(QString, reason);
        const auto trustedAgain = qScopeGuard([this] { serveAtBaseUrl(QStringLiteral("server")); });
        const tw::Headers secrets{{"userPassword", "Demo#2026"}, {"pinNum", "123456"}, {"validDays", "90"}};
        tw::test::StdoutCapture console;
        QString trusted;
        QString refused;
        if (inWorker) {
            QSemaphore trustedAnswered;
            QSemaphore untrustedListening;
            std::unique_ptr<QThread> worker(QThread::create([&] {
                trusted = stepOutcome(tw::endpoints::getParams(), {});
                trustedAnswered.release();
                untrustedListening.acquire();
                refused = stepOutcome(tw::endpoints::appRegister(), secrets);
            }));
            worker->start();
            // The worker goes on whatever happens here, so that it ends before the test does.
            const bool answered = trustedAnswered.tryAcquire(1, 30000);
            const bool listening = answered && serveAtBaseUrl(certificate);
            untrustedListening.release();
            QVERIFY(worker->wait(60000));
            QVERIFY(answered);
            QVERIFY2(listening, qPrintable(server_->errorString()));
            QCOMPARE(trusted, QStringLiteral("answered"));
        } else {
            QVERIFY2(serveAtBaseUrl(certificate), qPrintable(server_->errorString()));
            refused = stepOutcome(tw::endpoints::appRegister(), secrets);
        }
        QCOMPARE(refused, QStringLiteral("no response"));
        QCOMPARE(server_->requestLog().size(), 0);
        const QStringList lines = console.lines();
        QCOMPARE(lines.filter(QStringLiteral("------------LOGGER REST_API")).size(), inWorker ? 1 : 0);
        const QStringList errors = lines.filter(QRegularExpression(QStringLiteral("^Got error: ")));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(reason), qPrintable(errors.first()));
    }

    // A worker keeps its client from one request to the next (and replaces it after a hundred);
    // the UI thread makes one for each. Either way every request has a connection of its own.
    void eachRequestHasAConnectionOfItsOwn_data() {
        QTest::addColumn<bool>("inWorker");
        QTest::addColumn<int>("requests");
        QTest::newRow("UI thread") << false << 3;
        QTest::newRow("worker thread") << true << 3;
        QTest::newRow("worker thread, past a client's hundred requests") << true << 105;
    }
    void eachRequestHasAConnectionOfItsOwn() {
        QFETCH(bool, inWorker);
        QFETCH(int, requests);
        const LoginDetails login = signedInLogin();
        QVERIFY(server_->clearRequestLog());
        int answered = 0;
        auto callAll = [&] {
            for (int i = 0; i < requests; ++i) {
                const auto response = call(tw::endpoints::getParams(), login);
                if (response && response->statusCode == 200) ++answered;
            }
        };
        if (inWorker) {
            std::unique_ptr<QThread> worker(QThread::create(callAll));
            worker->start();
            QVERIFY(worker->wait(60000));
        } else {
            callAll();
        }
        QCOMPARE(answered, requests);
        const QList<StandinLogEntry> log = server_->requestLog(QStringLiteral("getParams"));
        QCOMPARE(log.size(), requests);
        QSet<int> ports;
        for (const StandinLogEntry& request : log) ports.insert(request.peerPort);
        QCOMPARE(ports.size(), requests);
        QVERIFY(!ports.contains(0));
    }

    void endpointTable_data() {
        QTest::addColumn<tw::HttpInfo>("info");
        QTest::addColumn<QString>("text");
        QTest::newRow("import list") << tw::endpoints::listDocsToImport()
                                     << "GET: TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsToImport  --- cached:false";
        QTest::newRow("pdf") << tw::endpoints::getDocContent()
                             << "GET: TALVERN_MobAPI/rest/tidewatch/docinfo/getDocContent?id=  --- cached:false";
        QTest::newRow("requests") << tw::endpoints::listPedido()
                                  << "GET: TALVERN_MobAPI/rest/tidewatch/pedido/listPedidos  --- cached:false";
        QTest::newRow("share") << tw::endpoints::createDocumentsShare()
                               << "PUT: TALVERN_MobAPI/rest/tidewatch/docshare/createDocumentShare  --- cached:false";
        QTest::newRow("register") << tw::endpoints::appRegister()
                                  << "PUT: TALVERN_MobAPI/rest/acesso/app/register/apptidewatch  --- cached:false";
        QTest::newRow("parameters") << tw::endpoints::getParams()
                                    << "GET: TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch  --- cached:false";
    }
    void endpointTable() {
        QFETCH(tw::HttpInfo, info);
        QFETCH(QString, text);
        QCOMPARE(info.toString(), text);
    }

    void registrationModeSendsTheCallerRecordInOrder() {
        tw::test::StdoutCapture console;
        const auto response = call(tw::endpoints::getParams(), registrationLogin(), {{"x-extra", "1"}});
        QVERIFY(response);
        QCOMPARE(response->statusCode, 200);
        const StandinLogEntry request = onlyRequest(QStringLiteral("getParams"));
        QCOMPARE(request.header(QStringLiteral("callerinfo")),
                 QStringLiteral(R"({"idUserEntity":"0","userName":"DEMO","language":"en","systemId":"apptidewatch",)"
                                R"("timestampMillis":"123456","systemUUID":"uuid-reg"})"));
        QVERIFY(request.hasHeader(QStringLiteral("Authorization")));
        QCOMPARE(request.header(QStringLiteral("Authorization")), QString());
        QCOMPARE(request.bodySize, 0);
        // Each request has a connection of its own, and says so.
        QCOMPARE(request.header(QStringLiteral("Connection")), QStringLiteral("close"));
        const QStringList names = request.headerNames();
        QVERIFY(names.indexOf(QStringLiteral("callerinfo")) < names.indexOf(QStringLiteral("Authorization")));
        QVERIFY(names.indexOf(QStringLiteral("Authorization")) < names.indexOf(QStringLiteral("x-extra")));
        QVERIFY(console.lines().contains(
            QStringLiteral(
                "------------LOGGER REST_API: -> /TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch + 200 + ") +
            response->statusMessage()));
        QCOMPARE(response->header(u"STATUSMESSAGE"), response->header(u"statusmessage"));
    }

    void onlyTheExactTrueSelectsRegistrationMode_data() {
        QTest::addColumn<QString>("isRegister");
        QTest::addColumn<QString>("isRecPin");
        QTest::addColumn<bool>("registration");
        QTest::newRow("isRegister true") << "true"
                                         << "false" << true;
        QTest::newRow("isRecPin true") << "false"
                                       << "true" << true;
        QTest::newRow("capitals") << "TRUE"
                                  << "false" << false;
        QTest::newRow("leading blank") << " true"
                                       << "" << false;
    }
    void onlyTheExactTrueSelectsRegistrationMode() {
        QFETCH(QString, isRegister);
        QFETCH(QString, isRecPin);
        QFETCH(bool, registration);
        LoginDetails login = signedInLogin();
        login.username = QStringLiteral("demo");
        login.isRegister = isRegister;
        login.isRecPin = isRecPin;
        QVERIFY(call(tw::endpoints::getParams(), login));
        const StandinLogEntry request = onlyRequest(QStringLiteral("getParams"));
        const QJsonObject caller =
            QJsonDocument::fromJson(request.header(QStringLiteral("callerinfo")).toUtf8()).object();
        QCOMPARE(caller.value(QStringLiteral("idUserEntity")).toString(),
                 registration ? QStringLiteral("0") : QStringLiteral("1001"));
        QCOMPARE(caller.value(QStringLiteral("userName")).toString(),
                 registration ? QStringLiteral("DEMO") : QStringLiteral("DEMO.USER"));
        QCOMPARE(request.header(QStringLiteral("Authorization")), registration ? QString() : QStringLiteral("***"));
    }

    void signedInModeRebuildsTheStoredRecord() {
        QObject screen;
        const auto response = call(tw::endpoints::listNotifLatest(), signedInLogin(), {}, &screen);
        QVERIFY(response);
        const QJsonObject caller =
            QJsonDocument::fromJson(
                onlyRequest(QStringLiteral("listNotifLatest")).header(QStringLiteral("callerinfo")).toUtf8())
                .object();
        QCOMPARE(caller.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QCOMPARE(caller.value(QStringLiteral("systemUUID")).toString(), QStringLiteral("uuid-1"));
        QVERIFY(QRegularExpression(QStringLiteral("^(0|[1-9][0-9]{0,2})$"))
                    .match(caller.value(QStringLiteral("timestampMillis")).toString())
                    .hasMatch());
        // The token is unknown to the backend: it asks for a renewal, and the sheet opens over the screen.
        QCOMPARE(response->statusMessage(), QStringLiteral("err.existing_appuuid_needs_renewal"));
        QCOMPARE(sheetsOpenedOver_, QList<QObject*>{&screen});
    }

    void renewalWithoutContextOpensNothing() {
        tw::test::StdoutCapture console;
        const auto response = call(tw::endpoints::listNotifLatest(), signedInLogin());
        QVERIFY(response && !response->isSuccess());
        QVERIFY(sheetsOpenedOver_.isEmpty());
        QVERIFY(!console.lines().contains(QStringLiteral("O AUTHTOKEN NAO E VALIDO")));
    }

    void renewalOnASuccessfulAnswerStillOpensTheSheet() {
        QVERIFY(server_->setFault(QStringLiteral("getParams"),
                                  {{"statusmessage", "err.existing_appuuid_needs_renewal"}, {"body", "empty"}}));
        QObject screen;
        tw::test::StdoutCapture console;
        const auto response = call(tw::endpoints::getParams(), registrationLogin(), {}, &screen);
        QVERIFY(response);
        QCOMPARE(sheetsOpenedOver_.size(), 1);
        QVERIFY(console.lines().contains(QStringLiteral("O AUTHTOKEN NAO E VALIDO")));
    }

    void missingLoginDetailsSendNothing_data() {
        QTest::addColumn<int>("missing");
        QTest::newRow("registration without user name") << 0;
        QTest::newRow("registration without UUID") << 1;
        QTest::newRow("signed in without caller record") << 2;
        QTest::newRow("signed in without token") << 3;
    }
    void missingLoginDetailsSendNothing() {
        QFETCH(int, missing);
        LoginDetails login = missing < 2 ? registrationLogin() : signedInLogin();
        if (missing == 0) login.username.reset();
        if (missing == 1) login.systemUUID.reset();
        if (missing == 2) login.callerInfo.reset();
        if (missing == 3) login.authorizToken.reset();
        QVERIFY_THROWS_EXCEPTION(tw::AppException, call(tw::endpoints::getParams(), login));
        QVERIFY(server_->requestLog().isEmpty());
    }

    void operationHeadersReplaceInPlace() {
        const auto response =
            call(tw::endpoints::getParams(), registrationLogin(),
                 {{"callerinfo", R"({"idUserEntity":"0","userName":"X","systemId":"apptidewatch","systemUUID":"s"})"},
                  {"Authorization", "secret-token"}});
        QVERIFY(response);
        const StandinLogEntry request = onlyRequest(QStringLiteral("getParams"));
        QVERIFY(request.header(QStringLiteral("callerinfo")).contains(QStringLiteral("\"userName\":\"X\"")));
        QCOMPARE(request.header(QStringLiteral("Authorization")), QStringLiteral("***"));
        QCOMPARE(request.headerNames().count(QStringLiteral("Authorization")), 1);
    }

    void lineBreaksInHeadersAreRefused() {
        QVERIFY_THROWS_EXCEPTION(tw::AppException, call(tw::endpoints::getParams(), registrationLogin(),
                                                        {{"docSelector", "D\r\nX-Forged: 1"}}));
        QVERIFY(server_->requestLog().isEmpty());
        // Inside the caller record the line break is escaped by the JSON writer: no header is forged.
        LoginDetails login = registrationLogin();
        login.username = QStringLiteral("demo\nX-Forged: 1");
        QVERIFY(call(tw::endpoints::getParams(), login));
        const StandinLogEntry request = onlyRequest(QStringLiteral("getParams"));
        QVERIFY(!request.hasHeader(QStringLiteral("X-Forged")));
        QVERIFY(request.header(QStringLiteral("callerinfo")).contains(QStringLiteral("DEMO\\nX-FORGED: 1")));
    }

    void methodsCompareWithoutCase() {
        QVERIFY(call({tw::endpoints::getParams().path, QStringLiteral("gEt")}, registrationLogin()));
        QCOMPARE(onlyRequest(QStringLiteral("getParams")).method, QStringLiteral("GET"));
        QVERIFY(call({tw::endpoints::pinRequestPin().path, QStringLiteral("put")}, registrationLogin(),
                     {{"metEnvio", "EMAIL"}}));
        QCOMPARE(onlyRequest(QStringLiteral("requestPin")).method, QStringLiteral("PUT"));
        QCOMPARE(onlyRequest(QStringLiteral("requestPin")).bodySize, 0);
        QCOMPARE(call({tw::endpoints::getParams().path, QStringLiteral("DELETE")}, registrationLogin()), std::nullopt);
        QCOMPARE(server_->requestLog().size(), 2);
    }

    void noAnswerInTimeYieldsNothing() {
        QVERIFY(server_->setFault(QStringLiteral("getParams"), {{"delay", 3000}}));
        tw::test::StdoutCapture console;
        QCOMPARE(call(tw::endpoints::getParams(), registrationLogin()), std::nullopt);
        const QStringList lines = console.lines();
        QVERIFY(lines.filter(QStringLiteral("------------LOGGER REST_API")).isEmpty());  // gave up before the answer
        QVERIFY(lines.contains(QStringLiteral("TIMEOUT 60 SEGUNDOS")));
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Got error: "))).size(), 1);
        // The request was aborted at the time-out: its late answer never arrives.
        QTest::qWait(2500);
        QVERIFY(console.lines().filter(QStringLiteral("------------LOGGER REST_API")).isEmpty());
    }

    void redirectsAreNotFollowed_data() {
        QTest::addColumn<tw::HttpInfo>("info");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<tw::Headers>("headers");
        QTest::newRow("parameters") << tw::endpoints::getParams() << false << tw::Headers();
        QTest::newRow("registration") << tw::endpoints::appRegister() << false
                                      << tw::Headers{{"userPassword", "PASSWORD-SECRET"},
                                                     {"pinNum", "123456"},
                                                     {"validDays", "90"}};
        QTest::newRow("signed in") << tw::endpoints::listNotifLatest() << true
                                   << tw::Headers{{"lastNotifId", "231656"}};
    }
    void redirectsAreNotFollowed() {
        QFETCH(tw::HttpInfo, info);
        QFETCH(bool, signedIn);
        QFETCH(tw::Headers, headers);
        SecondServer second(server_->tlsFolder());
        QVERIFY(second.isListening());
        const QString elsewhere = second.url(info.path);
        QVERIFY(server_->setFault(QStringLiteral("*"), {{"status", 302}, {"location", elsewhere}}));
        const auto response = call(info, signedIn ? signedInLogin() : registrationLogin(), headers);
        QVERIFY(response);
        QCOMPARE(response->statusCode, 302);
        QCOMPARE(response->header(u"Location"), elsewhere);
        QCOMPARE(server_->requestLog().size(), 1);
        QCOMPARE(second.connections(), 0);
        QVERIFY2(second.received().isEmpty(), second.received().constData());
    }

    void unreadableAnswersFail() {
        QVERIFY(server_->setFault(QStringLiteral("getParams"), {{"body", "badgzip"}}));
        tw::test::StdoutCapture console;
        QVERIFY_THROWS_EXCEPTION(tw::AppException, call(tw::endpoints::getParams(), registrationLogin()));
        const QStringList lines = console.lines();
        QCOMPARE(lines.filter(QStringLiteral("------------LOGGER REST_API")).size(), 1);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Rest API error: "))).size(), 1);
        QVERIFY(lines.filter(QStringLiteral("Got error: ")).isEmpty());
    }

    void answersBeyond16MBFail() {
        const LoginDetails login = signIn();
        QVERIFY(login.authorizToken);
        // Making a 17 MB document takes the stand-in a while.
        RestAPI::setResponseTimeout(std::chrono::seconds(60));
        const auto restoreTimeout = qScopeGuard([] { RestAPI::setResponseTimeout(std::chrono::milliseconds(1500)); });
        tw::test::StdoutCapture console;
        const tw::HttpInfo pdf{tw::endpoints::getDocContent().path + QStringLiteral("700101"), QStringLiteral("GET")};
        QVERIFY_THROWS_EXCEPTION(tw::AppException, call(pdf, login));
        QCOMPARE(console.lines().filter(QRegularExpression(QStringLiteral("^Rest API error: "))).size(), 1);
    }

    // The cap holds however the answer comes: announced longer than it is (checked before any
    // byte is read), or compressed so that the bytes received stay below the cap while the body
    // read passes it, which Qt's progress reports do not show.
    void answersBeyond16MBFailHoweverTheyCome_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("announced 300 MB, nothing sent")
            << QJsonObject{{"declaredLength", 300 * 1024 * 1024}, {"body", "empty"}};
        QTest::newRow("48 MB compressed below the cap")
            << QJsonObject{{"body", "deflated"}, {"size", 48 * 1024 * 1024}};
    }
    void answersBeyond16MBFailHoweverTheyCome() {
        QFETCH(QJsonObject, fault);
        QVERIFY(server_->setFault(QStringLiteral("getParams"), fault));
        // Making the compressed body takes the stand-in a while.
        RestAPI::setResponseTimeout(std::chrono::seconds(20));
        const auto restoreTimeout = qScopeGuard([] { RestAPI::setResponseTimeout(std::chrono::milliseconds(1500)); });
        tw::test::StdoutCapture console;
        QVERIFY_THROWS_EXCEPTION(tw::AppException, call(tw::endpoints::getParams(), registrationLogin()));
        QCOMPARE(
            console.lines().filter(QStringLiteral("Rest API error: The answer is longer than 16777216 bytes")).size(),
            1);
    }

    // Qt reads only a little ahead of the client: an answer past the cap, with no length announced,
    // that streams in while the calling thread is busy (as the UI thread often is) never sits in
    // memory much beyond the cap. Without that bound, Qt's own buffer takes what arrives meanwhile.
    void longAnswersAreNotHeldBeyondTheCap() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("AddressSanitizer keeps freed memory aside (its quarantine): the peak says nothing of the client");
#endif
        if (!resetPeakMemory()) QSKIP("the peak of resident memory cannot be reset (/proc/self/clear_refs)");
        QVERIFY(server_->setFault(QStringLiteral("getParams"), {{"body", "chunked"}, {"size", 3 * kMaxAnswerBytes}}));
        // Making the long body takes the stand-in a while, and this thread reads little at a time.
        RestAPI::setResponseTimeout(std::chrono::seconds(30));
        const auto restoreTimeout = qScopeGuard([] { RestAPI::setResponseTimeout(std::chrono::milliseconds(1500)); });
        QTimer busy;
        busy.callOnTimeout([] { QThread::msleep(300); });
        busy.start(0);
        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QStringList lines;
        bool refused = false;
        {
            tw::test::StdoutCapture console;
            try {
                call(tw::endpoints::getParams(), registrationLogin());
            } catch (const tw::AppException&) {
                refused = true;
            }
            lines = console.lines();
        }
        const qint64 grown = peakMemory() - before;
        busy.stop();
        QVERIFY(refused);
        QCOMPARE(lines.filter(QStringLiteral("Rest API error: The answer is longer than 16777216 bytes")).size(), 1);
        QVERIFY2(grown < kMaxAnswerBytes + 8 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB").arg(grown >> 20)));
    }

    void transportFailuresYieldNothing_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("dropped") << QJsonObject{{"drop", true}};
        QTest::newRow("cut") << QJsonObject{{"cut", 3}, {"body", "text"}, {"bodyText", "0123456789"}};
    }
    void transportFailuresYieldNothing() {
        QFETCH(QJsonObject, fault);
        QVERIFY(server_->setFault(QStringLiteral("getParams"), fault));
        tw::test::StdoutCapture console;
        QCOMPARE(call(tw::endpoints::getParams(), registrationLogin()), std::nullopt);
        QVERIFY(console.lines().filter(QStringLiteral("Got error: ")).size() == 1);
    }

    void secretsNeverReachTheConsole() {
        tw::test::StdoutCapture console;
        LoginDetails login = signedInLogin();
        login.authorizToken = QStringLiteral("TOKEN-SECRET-123");
        call(tw::endpoints::userVerifyCredentials(), login, {{"userPassword", "PASSWORD-SECRET-456"}});
        const QString output = console.lines().join(u'\n');
        QVERIFY(!output.isEmpty());
        QVERIFY(!output.contains(QStringLiteral("TOKEN-SECRET-123")));
        QVERIFY(!output.contains(QStringLiteral("PASSWORD-SECRET-456")));
    }
};

QTEST_GUILESS_MAIN(TestRestApi)
#include "tst_rest_api.moc"
