#include "UI/maritimeDocuments/maritime_documents.h"

#include "UI/root/screen_registry.h"

namespace tw::documents {

namespace {
const screens::Attachment attachMaritimeDocuments{
    screens::kMaritimeDocuments, [](state::Store& store) -> QWidget* { return new MaritimeDocuments(store); }};
}  // namespace

}  // namespace tw::documents
