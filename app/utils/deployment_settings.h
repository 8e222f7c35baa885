#pragma once

#include <QString>

#include <optional>

namespace tw {

// The settings read once from the environment, on first use.
struct DeploymentSettings {
    QString baseUrl;    // TIDEWATCH_BASE_URL, always ending in "/"
    QString caFile;     // TIDEWATCH_CA_FILE, empty when unset
    QString probeHost;  // TIDEWATCH_PROBE_HOST
};

const DeploymentSettings& deploymentSettings();

// Why a backend root cannot be used, or nothing when it can: only an https address with a host
// is ever used, so that the secret headers never travel in clear. Start-up stops on a refusal.
std::optional<QString> baseUrlRefusal(const QString& baseUrl);

// Start-up calls this once: trusts the extra certificate authority of TIDEWATCH_CA_FILE besides
// the system's. Certificates are always checked. Gives a readable error when the file cannot be
// used, and nothing on success.
std::optional<QString> applyDeploymentSettings();

}  // namespace tw
