#pragma once

// Small hand-made document rows for the kit's list tests.

#include "model/general_documents_object.h"
#include "state/cell.h"

#include <QStringList>

#include <memory>

namespace tw::kit_test {

using Row = std::shared_ptr<GeneralDocumentsObject>;

inline Row document(const QString& type, bool own, const QString& state, int shared, int shareable,
                    const QString& issued) {
    auto row = std::make_shared<GeneralDocumentsObject>();
    row->docTipo = type;
    row->docFlagUtilizadorTitular = own ? 1 : 0;
    row->docEstado = state;
    row->docFlagPartilhada = shared;
    row->docFlagPartilhavel = shareable;
    row->docDataEmissao = issued;
    row->titNome = QStringLiteral("Holder of ") + type;
    return row;
}

inline QStringList types(const state::RowList<GeneralDocumentsObject>& rows) {
    QStringList out;
    for (const auto& row : *rows) out << row->docTipo;
    return out;
}

}  // namespace tw::kit_test
