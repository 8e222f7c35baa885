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

// Trusts the certificate authority of a PEM file besides the system's. A file that someone other
// than the user could have changed is refused: writable by its group or others, or owned by
// neither the user nor root (a link is judged by the file it leads to, the one read). Gives why
// the file cannot be used, and nothing once it is trusted.
std::optional<QString> trustExtraAuthority(const QString& file);

// Start-up calls this once: trusts the extra certificate authority of TIDEWATCH_CA_FILE, when
// set. Certificates are always checked. Gives why the file cannot be used, and nothing on
// success; start-up stops on a refusal, as every request would fail without the authority.
std::optional<QString> applyDeploymentSettings();

}  // namespace tw
