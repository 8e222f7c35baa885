#pragma once

#include "model/documents_details_object.h"

#include <QStringList>

namespace tw {

// Keeps the records whose number was asked for, each number once, in the answer's order: the
// backend's answer never decides which documents are stored or replaced.
void keepAskedDocuments(DocumentsDetailsObject& answer, const QStringList& asked);

// The same, and without records whose download id is not above 0: no file can be fetched for
// them, so they are refused before anything of theirs is written.
void keepAskedDownloadableDocuments(DocumentsDetailsObject& answer, const QStringList& asked);

}  // namespace tw
