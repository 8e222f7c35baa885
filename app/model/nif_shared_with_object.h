#pragma once

#include <QString>

namespace tw {

// One recipient's outcome after sharing or revoking.
struct NifSharedWithObject {
    QString nif;
    QString resultText;                // in the current language
    quint32 resultColor = 0xFF000000;  // ARGB
};

}  // namespace tw
