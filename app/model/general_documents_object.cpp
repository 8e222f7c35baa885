#include "model/general_documents_object.h"

namespace tw {

int GeneralDocumentsObject::docSharedState() const {
    if (docFlagUtilizadorTitular == 1) return docFlagPartilhada != 0 ? 1 : 0;
    return docFlagPartilhavel != 0 ? 2 : 3;
}

}  // namespace tw
