// tidewatch-standin: a local stand-in of the Quaynet REST backend, for integration tests and for
// running the application against demo data. Listens on loopback only. See --help.
#include "backend.h"
#include "faults.h"
#include "http_server.h"
#include "private_files.h"
#include "request_log.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <unistd.h>

using namespace standin;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "tidewatch-standin: %s\n", message.toUtf8().constData());
    return 2;
}

bool parseSize(const QString& text, qint64* out) {
    QString t = text.trimmed().toUpper();
    qint64 factor = 1;
    if (t.endsWith(QLatin1Char('B'))) t.chop(1);
    if (t.endsWith(QLatin1Char('K'))) {
        factor = 1024;
        t.chop(1);
    } else if (t.endsWith(QLatin1Char('M'))) {
        factor = 1024 * 1024;
        t.chop(1);
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    *out = n * factor;
    return ok && n >= 0;
}

bool loadKey(const QByteArray& pem, QSslKey* key) {
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa, QSsl::Dsa}) {
        QSslKey candidate(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!candidate.isNull()) {
            *key = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Whoever started the stand-in (a test, the run script) owns it: it ends with its parent, even
    // one that crashed or was killed, instead of living on with its parent's output pipe open.
    // A parent gone before that was set leaves the stand-in to init.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) return 1;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tidewatch-standin"));
    QElapsedTimer startUp;
    startUp.start();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in of the Quaynet REST backend for Keelbook (tidewatch).\n"
                       "Prints \"STANDIN_READY port=<port> url=<base url>\" on standard output once it listens."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Port to listen on; 0 picks a free one (default 8443)."),
                                     QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption hostOpt(QStringLiteral("host"),
                                     QStringLiteral("Loopback address to listen on: 127.0.0.1 (default) or ::1."),
                                     QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption certOpt(QStringLiteral("cert"),
                                     QStringLiteral("Server certificate (PEM), e.g. from make_test_ca.sh."),
                                     QStringLiteral("file"));
    const QCommandLineOption keyOpt(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                                    QStringLiteral("file"));
    const QCommandLineOption noTlsOpt(
        QStringLiteral("no-tls"), QStringLiteral("Speak plain HTTP (debugging only; the application needs HTTPS)."));
    const QCommandLineOption dataOpt(
        QStringLiteral("data"),
        QStringLiteral("Seed data file (JSON); default: the built-in tools/standin/data/demo.json."),
        QStringLiteral("file"));
    const QCommandLineOption stateOpt(
        QStringLiteral("state-file"),
        QStringLiteral("Keep tokens, shares, notifications and versions in this file across restarts."),
        QStringLiteral("file"));
    const QCommandLineOption logOpt(QStringLiteral("request-log"),
                                    QStringLiteral("Write the request log (JSON lines, secrets masked) to this file."),
                                    QStringLiteral("file"));
    const QCommandLineOption codeOpt(QStringLiteral("code-file"),
                                     QStringLiteral("Write each one-time code to this file (overwritten)."),
                                     QStringLiteral("file"));
    const QCommandLineOption fixedCodeOpt(QStringLiteral("fixed-code"),
                                          QStringLiteral("Give this one-time code instead of a random one."),
                                          QStringLiteral("code"));
    const QCommandLineOption faultOpt(
        QStringLiteral("fault"),
        QStringLiteral(
            "Inject a fault: ENDPOINT:key=value,... (keys: delay, status, statusmessage, omitStatusMessage, renewal, expireToken, body, bodyText, cut, drop, stall, location, times, after, match, size, declaredLength, field, fieldValue, repeat, unasked). Repeatable."),
        QStringLiteral("spec"));
    const QCommandLineOption generateOpt(QStringLiteral("generate"),
                                         QStringLiteral("Add N generated documents for the --generate-user."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption generateUserOpt(QStringLiteral("generate-user"),
                                             QStringLiteral("User of the generated documents (default demo)."),
                                             QStringLiteral("user"), QStringLiteral("demo"));
    const QCommandLineOption pdfSizeOpt(QStringLiteral("pdf-size"),
                                        QStringLiteral("Pad every PDF to this size (bytes, or with K/M suffix)."),
                                        QStringLiteral("size"), QStringLiteral("0"));
    const QCommandLineOption tokenLengthOpt(QStringLiteral("token-length"),
                                            QStringLiteral("Length of authorisation tokens (default 172)."),
                                            QStringLiteral("n"), QStringLiteral("172"));
    const QCommandLineOption tokenTtlOpt(
        QStringLiteral("token-ttl"), QStringLiteral("Tokens expire after this many seconds instead of \"validDays\"."),
        QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption listLimitOpt(
        QStringLiteral("list-limit"),
        QStringLiteral("At most N items in a list's resultData (totalRecs stays the full count)."), QStringLiteral("n"),
        QStringLiteral("0"));
    const QCommandLineOption pedidoDatesOpt(
        QStringLiteral("filter-pedidos-by-date"),
        QStringLiteral(
            "Apply \"pedidoCrit\" to the submission date (off by default: the application always sends 2022 dates)."));
    const QCommandLineOption maxHeaderOpt(QStringLiteral("max-header-bytes"),
                                          QStringLiteral("Largest accepted request header section (default 2M)."),
                                          QStringLiteral("size"), QStringLiteral("2M"));
    const QCommandLineOption maxConnectionsOpt(
        QStringLiteral("max-connections"),
        QStringLiteral("Connections open at once; more are closed when accepted (default 256)."), QStringLiteral("n"),
        QStringLiteral("256"));
    const QCommandLineOption verboseOpt(QStringLiteral("verbose"), QStringLiteral("Print one line per request."));
    const QCommandLineOption readyFileOpt(QStringLiteral("ready-file"),
                                          QStringLiteral("Also write the base URL to this file once listening."),
                                          QStringLiteral("file"));
    for (const auto* o :
         {&portOpt,        &hostOpt,     &certOpt,      &keyOpt,         &noTlsOpt,     &dataOpt,           &stateOpt,
          &logOpt,         &codeOpt,     &fixedCodeOpt, &faultOpt,       &generateOpt,  &generateUserOpt,   &pdfSizeOpt,
          &tokenLengthOpt, &tokenTtlOpt, &listLimitOpt, &pedidoDatesOpt, &maxHeaderOpt, &maxConnectionsOpt, &verboseOpt,
          &readyFileOpt})
        parser.addOption(*o);
    parser.process(app);

    bool ok = false;
    const int port = parser.value(portOpt).toInt(&ok);
    if (!ok || port < 0 || port > 65535) return fail(QStringLiteral("bad --port"));
    QHostAddress host;
    const QString hostText = parser.value(hostOpt);
    if (hostText == QLatin1String("localhost")) host = QHostAddress(QHostAddress::LocalHost);
    else if (!host.setAddress(hostText)) return fail(QStringLiteral("bad --host"));
    if (!host.isLoopback()) return fail(QStringLiteral("--host must be a loopback address"));

    BackendOptions options;
    options.dataFile = parser.value(dataOpt);
    options.stateFile = parser.value(stateOpt);
    options.codeFile = parser.value(codeOpt);
    options.fixedCode = parser.value(fixedCodeOpt);
    options.generateCount = parser.value(generateOpt).toInt(&ok);
    if (!ok || options.generateCount < 0) return fail(QStringLiteral("bad --generate"));
    options.generateUser = parser.value(generateUserOpt);
    if (!parseSize(parser.value(pdfSizeOpt), &options.pdfSize)) return fail(QStringLiteral("bad --pdf-size"));
    options.tokenLength = parser.value(tokenLengthOpt).toInt(&ok);
    if (!ok || options.tokenLength < 16) return fail(QStringLiteral("bad --token-length (16 or more)"));
    options.tokenTtlSeconds = parser.value(tokenTtlOpt).toLongLong(&ok);
    if (!ok || options.tokenTtlSeconds < 0) return fail(QStringLiteral("bad --token-ttl"));
    options.listLimit = parser.value(listLimitOpt).toInt(&ok);
    if (!ok || options.listLimit < 0) return fail(QStringLiteral("bad --list-limit"));
    options.filterPedidosByDate = parser.isSet(pedidoDatesOpt);
    options.verbose = parser.isSet(verboseOpt);
    if (!options.fixedCode.isEmpty() && options.fixedCode.size() != 6)
        return fail(QStringLiteral("--fixed-code must have six digits"));

    HttpServerLimits limits;
    if (!parseSize(parser.value(maxHeaderOpt), &limits.maxHeaderBytes) || limits.maxHeaderBytes < 1024)
        return fail(QStringLiteral("bad --max-header-bytes"));
    limits.maxConnections = parser.value(maxConnectionsOpt).toInt(&ok);
    if (!ok || limits.maxConnections < 1) return fail(QStringLiteral("bad --max-connections"));

    FaultRegistry faults;
    for (const QString& spec : parser.values(faultOpt)) {
        Fault f;
        QString error;
        if (!Fault::fromSpec(spec, &f, &error)) return fail(QStringLiteral("bad --fault %1: %2").arg(spec, error));
        faults.add(f);
    }

    // Tokens, codes and the log live in folders of their owner's alone.
    for (const auto* o : {&stateOpt, &codeOpt, &logOpt, &readyFileOpt}) {
        QString error;
        if (parser.isSet(*o) && !makePrivateFolderFor(parser.value(*o), &error)) return fail(error);
    }

    RequestLog log;
    if (parser.isSet(logOpt)) {
        QString error;
        if (!log.open(parser.value(logOpt), &error))
            return fail(QStringLiteral("cannot open the request log: ") + error);
    }

    Backend backend(options, &log, &faults);
    QString error;
    if (!backend.load(&error)) return fail(error);

    HttpServer server([&backend](const HttpRequest& r) { return backend.handle(r); });
    server.setLimits(limits);
    if (!parser.isSet(noTlsOpt)) {
        if (!parser.isSet(certOpt) || !parser.isSet(keyOpt))
            return fail(QStringLiteral(
                "--cert and --key are needed (make them with tools/standin/make_test_ca.sh), or --no-tls"));
        if (!QSslSocket::supportsSsl()) return fail(QStringLiteral("no TLS backend available"));
        const QList<QSslCertificate> chain = QSslCertificate::fromPath(parser.value(certOpt), QSsl::Pem);
        if (chain.isEmpty()) return fail(QStringLiteral("cannot read the certificate ") + parser.value(certOpt));
        QFile keyFile(parser.value(keyOpt));
        QSslKey key;
        if (!keyFile.open(QIODevice::ReadOnly) || !loadKey(keyFile.readAll(), &key))
            return fail(QStringLiteral("cannot read the private key ") + parser.value(keyOpt));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(chain);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        server.setTls(tls);
    }
    if (!server.listen(host, quint16(port)))
        return fail(
            QStringLiteral("cannot listen on %1:%2: %3").arg(host.toString()).arg(port).arg(server.errorString()));

    const QString hostInUrl = host.protocol() == QAbstractSocket::IPv6Protocol
                                  ? QStringLiteral("[%1]").arg(host.toString())
                                  : host.toString();
    const QString url = QStringLiteral("%1://%2:%3/")
                            .arg(server.usesTls() ? QStringLiteral("https") : QStringLiteral("http"), hostInUrl)
                            .arg(server.serverPort());
    backend.setBaseUrl(url);

    QStringList userNames;
    for (const User& u : backend.users()) userNames << u.userName;
    std::printf("tidewatch-standin: %d documents, users %s; started in %lld ms\n", backend.documentCount(),
                userNames.join(QStringLiteral(", ")).toUtf8().constData(), qint64(startUp.elapsed()));
    for (const Fault& f : faults.all())
        std::printf("tidewatch-standin: fault %s\n",
                    QJsonDocument(f.toJson()).toJson(QJsonDocument::Compact).constData());
    if (parser.isSet(readyFileOpt) && !writePrivateFile(parser.value(readyFileOpt), url.toUtf8() + '\n', &error))
        return fail(error);
    std::printf("STANDIN_READY port=%d url=%s\n", int(server.serverPort()), url.toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
