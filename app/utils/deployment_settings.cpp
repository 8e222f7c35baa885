#include "utils/deployment_settings.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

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

std::optional<QString> applyDeploymentSettings() {
    const QString& file = deploymentSettings().caFile;
    if (file.isEmpty()) return std::nullopt;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(file, QSsl::Pem);
    if (certificates.isEmpty())
        return QStringLiteral("TIDEWATCH_CA_FILE holds no readable PEM certificate: %1").arg(file);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Naming any CA stops Qt from looking up the system's own as it needs them: they are named
    // too, or the extra CA would be the only one trusted.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return std::nullopt;
}

}  // namespace tw
