#pragma once

namespace tw::thirdparty {

// Opens the desktop's privacy settings of the camera; false where the desktop has none that an
// application can open (the camera is then granted by the system itself).
bool openCameraPrivacySettings();

}  // namespace tw::thirdparty
