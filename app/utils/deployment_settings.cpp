#include "utils/deployment_settings.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {
QString environmentOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

DeploymentSettings readSettings() {
    DeploymentSettings settings;
    settings.baseUrl = environmentOr("TIDEWATCH_BASE_URL", QStringLiteral(TW_DEFAULT_BASE_URL));
    if (!settings.baseUrl.endsWith(u'/')) settings.baseUrl += u'/';
    settings.caFile = qEnvironmentVariable("TIDEWATCH_CA_FILE");
    settings.probeHost = environmentOr("TIDEWATCH_PROBE_HOST", QStringLiteral(TW_DEFAULT_PROBE_HOST));
    return settings;
}
}  // namespace

const DeploymentSettings& deploymentSettings() {
    static const DeploymentSettings settings = readSettings();
    return settings;
}

std::optional<QString> baseUrlRefusal(const QString& baseUrl) {
    const QUrl url(baseUrl, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty()) return std::nullopt;
    return QStringLiteral("TIDEWATCH_BASE_URL must be an https address with a host; refused: %1").arg(baseUrl);
}

std::optional<QString> trustExtraAuthority(const QString& file) {
    // Opened once and judged by what was opened: the file cannot be swapped between the check and
    // the reading. Without blocking, so that a FIFO is refused rather than waited on.
    const QString unreadable = QStringLiteral("TIDEWATCH_CA_FILE holds no readable PEM certificate: %1").arg(file);
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return unreadable;
    QFile opened;
    if (!opened.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return unreadable;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return unreadable;
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("TIDEWATCH_CA_FILE is not a regular file; refused: %1").arg(file);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral(
                   "TIDEWATCH_CA_FILE can be changed by its group or by others, who could make the "
                   "program trust any server; refused: %1")
            .arg(file);
    if (status.st_uid != ::geteuid() && status.st_uid != 0)
        return QStringLiteral(
                   "TIDEWATCH_CA_FILE belongs to another user (uid %1), who could make the program "
                   "trust any server; refused: %2")
            .arg(status.st_uid)
            .arg(file);
    const QList<QSslCertificate> certificates = QSslCertificate::fromDevice(&opened, QSsl::Pem);
    if (certificates.isEmpty()) return unreadable;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Naming any CA stops Qt from looking up the system's own as it needs them: they are named
    // too, or the extra CA would be the only one trusted.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return std::nullopt;
}

std::optional<QString> applyDeploymentSettings() {
    const QString& file = deploymentSettings().caFile;
    if (file.isEmpty()) return std::nullopt;
    return trustExtraAuthority(file);
}

}  // namespace tw
