#pragma once

#include <QString>

namespace tw {

// Every document record answers its document type under one name, so that the document-type
// checklist reads it from whichever record its list holds.
struct TypedDocument {
    QString docTipo;

    virtual ~TypedDocument() = default;
};

}  // namespace tw
