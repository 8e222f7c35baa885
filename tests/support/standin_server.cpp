#include "standin_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace tw::test {

QString StandinLogEntry::header(const QString& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

bool StandinLogEntry::hasHeader(const QString& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList StandinLogEntry::headerNames() const {
    QStringList names;
    for (const auto& h : headers) names << h.first;
    return names;
}

StandinServer::StandinServer() : StandinServer(Options{}) {}

StandinServer::StandinServer(const QStringList& arguments) : StandinServer(Options{arguments, {}, 30000}) {}

StandinServer::StandinServer(const Options& options) {
    if (!start(options)) stop();
}

StandinServer::~StandinServer() { stop(); }

QString StandinServer::sourceDir() {
    const QByteArray fromEnv = qgetenv("TIDEWATCH_SOURCE_DIR");
    if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);
    // tests/support/standin_server.cpp -> the source root.
    QDir dir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
    dir.cdUp();
    dir.cdUp();
    return dir.absolutePath();
}

bool StandinServer::start(const Options& options) {
    if (options.workDir.isEmpty()) {
        const QByteArray root = qgetenv("TIDEWATCH_TEST_ROOT");
        const QString base = root.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(root);
        tempDir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/standin-XXXXXX"));
        if (!tempDir_->isValid()) {
            error_ = QStringLiteral("cannot make a temporary folder: ") + tempDir_->errorString();
            return false;
        }
        workDir_ = tempDir_->path();
    } else {
        workDir_ = options.workDir;
        QDir().mkpath(workDir_);
    }

    tlsFolder_ = options.tlsFolder;
    if (tlsFolder_.isEmpty()) {
        tlsFolder_ = workDir_ + QStringLiteral("/tls");
        error_ = makeCertificates(tlsFolder_);
        if (!error_.isEmpty()) return false;
    }

    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tidewatch-standin");
    const QByteArray override = qgetenv("TIDEWATCH_STANDIN_BIN");
    if (!override.isEmpty()) program = QString::fromLocal8Bit(override);
    if (!QFileInfo(program).isExecutable()) {
        error_ = QStringLiteral("no stand-in program at %1 (build the target tidewatch-standin)").arg(program);
        return false;
    }
    const QString certificate = tlsFolder_ + u'/' + options.certificate;
    QStringList args = {QStringLiteral("--port"),        QString::number(options.port),
                        QStringLiteral("--cert"),        certificate + QStringLiteral(".pem"),
                        QStringLiteral("--key"),         certificate + QStringLiteral(".key"),
                        QStringLiteral("--request-log"), requestLogFile(),
                        QStringLiteral("--code-file"),   codeFile()};
    args += options.arguments;

    QFile::remove(workDir_ + QStringLiteral("/standin.out"));
    process_ = std::make_unique<QProcess>();
    // Output goes to files: nobody has to drain a pipe while a test does not turn the event loop.
    process_->setStandardOutputFile(workDir_ + QStringLiteral("/standin.out"));
    process_->setStandardErrorFile(workDir_ + QStringLiteral("/standin.err"));
    process_->start(program, args);
    if (!process_->waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_->errorString());
        return false;
    }

    QDeadlineTimer deadline(options.readyTimeoutMs);
    const QRegularExpression ready(QStringLiteral("^STANDIN_READY port=(\\d+) url=(\\S+)$"),
                                   QRegularExpression::MultilineOption);
    while (!deadline.hasExpired()) {
        const QRegularExpressionMatch m = ready.match(output());
        if (m.hasMatch()) {
            port_ = quint16(m.captured(1).toUInt());
            baseUrlText_ = m.captured(2);
            return true;
        }
        if (process_->state() == QProcess::NotRunning || process_->waitForFinished(20)) {
            QFile err(workDir_ + QStringLiteral("/standin.err"));
            err.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("the stand-in ended before it was ready: ") + QString::fromLocal8Bit(err.readAll());
            return false;
        }
    }
    error_ = QStringLiteral("the stand-in was not ready within %1 ms").arg(options.readyTimeoutMs);
    return false;
}

QString StandinServer::makeCertificates(const QString& folder, bool refused) {
    const QString script = sourceDir() + QStringLiteral("/tools/standin/make_test_ca.sh");
    if (!QFile::exists(script)) return QStringLiteral("no %1 (set TIDEWATCH_SOURCE_DIR)").arg(script);
    QProcess ca;
    ca.setProcessChannelMode(QProcess::MergedChannels);
    ca.start(QStringLiteral("bash"), QStringList{script} +
                                         (refused ? QStringList{QStringLiteral("--refused")} : QStringList()) +
                                         QStringList{folder});
    if (!ca.waitForFinished(60000) || ca.exitStatus() != QProcess::NormalExit || ca.exitCode() != 0)
        return QStringLiteral("make_test_ca.sh failed: ") + QString::fromLocal8Bit(ca.readAll());
    return {};
}

void StandinServer::stop() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

bool StandinServer::isRunning() const { return process_ && process_->state() == QProcess::Running && port_ != 0; }

QString StandinServer::caFile() const { return tlsFolder_ + QStringLiteral("/ca.pem"); }
QString StandinServer::requestLogFile() const { return workDir_ + QStringLiteral("/requests.jsonl"); }
QString StandinServer::codeFile() const { return workDir_ + QStringLiteral("/code.txt"); }

QString StandinServer::output() const {
    QFile file(workDir_ + QStringLiteral("/standin.out"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString StandinServer::lastCode() const {
    QFile file(codeFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QList<StandinLogEntry> StandinServer::requestLog() const {
    QList<StandinLogEntry> entries;
    QFile file(requestLogFile());
    if (!file.open(QIODevice::ReadOnly)) return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty()) continue;  // an empty or partly written line
        StandinLogEntry e;
        e.seq = o.value(QStringLiteral("seq")).toInteger();
        e.time = o.value(QStringLiteral("time")).toString();
        e.method = o.value(QStringLiteral("method")).toString();
        e.path = o.value(QStringLiteral("path")).toString();
        e.query = o.value(QStringLiteral("query")).toString();
        e.endpoint = o.value(QStringLiteral("endpoint")).toString();
        e.status = o.value(QStringLiteral("status")).toInt();
        e.statusMessage = o.value(QStringLiteral("statusmessage")).toString();
        e.bodySize = o.value(QStringLiteral("bodySize")).toInteger();
        e.peerPort = o.value(QStringLiteral("peerPort")).toInt();
        e.fault = o.value(QStringLiteral("fault")).toObject();
        for (const QJsonValue& h : o.value(QStringLiteral("headers")).toArray()) {
            const QJsonArray pair = h.toArray();
            e.headers.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        entries.append(e);
    }
    return entries;
}

QList<StandinLogEntry> StandinServer::requestLog(const QString& endpoint) const {
    QList<StandinLogEntry> entries = requestLog();
    entries.removeIf([&](const StandinLogEntry& e) { return e.endpoint != endpoint; });
    return entries;
}

QSslConfiguration StandinServer::sslConfiguration() const {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(QSslCertificate::fromPath(caFile(), QSsl::Pem));
    return config;
}

QNetworkRequest StandinServer::request(const QString& relativePath) const {
    QNetworkRequest request(QUrl(baseUrlText_ + relativePath));
    request.setSslConfiguration(sslConfiguration());
    return request;
}

QJsonObject StandinServer::control(const QByteArray& method, const QString& what, const QJsonObject& body,
                                   int* status) const {
    if (status) *status = 0;
    if (!isRunning()) return {};
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req = request(QStringLiteral("__control/") + what);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = manager.sendCustomRequest(req, method, payload);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        return {};
    }
    if (status) *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

bool StandinServer::setFault(const QString& endpoint, QJsonObject fault) const {
    fault[QStringLiteral("endpoint")] = endpoint;
    int status = 0;
    control("POST", QStringLiteral("faults"), fault, &status);
    return status == 200;
}

bool StandinServer::clearFaults(const QString& endpoint) const {
    int status = 0;
    control("DELETE", endpoint.isEmpty() ? QStringLiteral("faults") : QStringLiteral("faults?endpoint=") + endpoint, {},
            &status);
    return status == 200;
}

bool StandinServer::expireTokens(const QString& userName) const {
    int status = 0;
    QJsonObject body;
    if (!userName.isEmpty()) body[QStringLiteral("user")] = userName;
    control("POST", QStringLiteral("expireTokens"), body, &status);
    return status == 200;
}

bool StandinServer::advanceClock(qint64 seconds) const {
    int status = 0;
    control("POST", QStringLiteral("advanceClock"), {{QStringLiteral("seconds"), double(seconds)}}, &status);
    return status == 200;
}

QJsonObject StandinServer::bumpVersion(const QString& docNum, const QString& date) const {
    QJsonObject body{{QStringLiteral("docNum"), docNum}};
    if (!date.isEmpty()) body[QStringLiteral("date")] = date;
    return control("POST", QStringLiteral("bumpVersion"), body);
}

bool StandinServer::resetState(bool keepTokens) const {
    int status = 0;
    QJsonObject body;
    if (keepTokens) body[QStringLiteral("keepTokens")] = true;
    control("POST", QStringLiteral("reset"), body, &status);
    return status == 200;
}

bool StandinServer::clearRequestLog() const {
    int status = 0;
    control("POST", QStringLiteral("clearLog"), {}, &status);
    return status == 200;
}

void StandinServer::exportEnvironment() const {
    qputenv(kBaseUrlVariable, baseUrlText_.toUtf8());
    qputenv(kCaFileVariable, QFile::encodeName(caFile()));
}

void StandinServer::clearEnvironment() {
    qunsetenv(kBaseUrlVariable);
    qunsetenv(kCaFileVariable);
}

}  // namespace tw::test
