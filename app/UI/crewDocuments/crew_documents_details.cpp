#include "UI/crewDocuments/crew_documents_details.h"

#include "UI/maritimeDocuments/document_list_screen.h"
#include "l10n/crew_texts.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/look.h"
#include "utils/convert.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"

namespace tw::crew {

CrewDocumentsDetails::CrewDocumentsDetails(state::Store& store, QWidget* parent)
    : RecordListScreen(store, {.barNumber = 1, .onSearch = [this](const QString& text) { searchElement(text); }},
                       parent) {
    start(cells::listCrewDocumentsDetails, cells::tempListCrewDocumentsDetails, cells::refreshFlagCrewDocumentsDetails,
          [this](const PersonObject& member, int i) {
              return kit::DocumentItemFields{.rowNumber = 1,
                                             .layout = 2,
                                             .firstText = MyConvert::formatNif(member.nif),
                                             .secondText = member.name,
                                             .onTap = [this, i] { openCrewmate(i); }};
          });
}

QCoro::Task<> CrewDocumentsDetails::fetch(state::Store& store) {
    co_await CrewDocumentsDetailsImp().getCrewmatesBD(store);
}

QWidget* CrewDocumentsDetails::pageWithoutRows(bool none) {
    return showingMessage(none ? l10n::crew::kNoCrewmates : l10n::documents::kNoMatches);
}

void CrewDocumentsDetails::searchElement(const QString& text) {
    CrewDocumentsDetailsImp().setTempList(store_,
                                          kit::searchCrewMembers(store_.read(cells::listCrewDocumentsDetails), text));
}

void CrewDocumentsDetails::openCrewmate(int position) {
    const auto shown = store_.read(cells::tempListCrewDocumentsDetails);
    if (position < 0 || position >= int(shown->size())) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerCrewDocuments(store_);
    CrewDocumentsDetailsImp().setCrewmateNif(store_, shown->at(size_t(position))->nif);
    if (auto* navigator = ui::Navigator::of(this))
        navigator->push(new documents::DocumentListScreen(kit::CrewMemberDocumentsList, store_));
}

}  // namespace tw::crew
