#include "UI/navigationDrawer/thirdPartyDocuments/camera_settings.h"

#include "utils/console.h"

#include <QProcess>
#include <QStandardPaths>

namespace tw::thirdparty {

bool openCameraPrivacySettings() {
    // GNOME's settings open on their camera page; other desktops leave the camera to the system.
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (settings.isEmpty()) return false;
    if (!QProcess::startDetached(settings, {QStringLiteral("camera")})) {
        console::printLine(QStringLiteral("The camera settings could not be opened"));
        return false;
    }
    return true;
}

}  // namespace tw::thirdparty
