#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// A document number and its last-update date, as the update list asks for them.
struct DocumentsInfoCompactObject {
    QString docNum;
    QString docDataUltimaAtual;

    json::Object toJson() const;
};

}  // namespace tw
