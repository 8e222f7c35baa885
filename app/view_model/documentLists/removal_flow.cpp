#include "view_model/documentLists/removal_flow.h"

#include "l10n/documents_texts.h"
#include "l10n/sharing_texts.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"
#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"

#include <algorithm>
#include <iterator>

namespace tw::documents {

namespace {

// What is read again once the documents are gone.
enum class Reload {
    ThisList,
    Ships,
    Holders,
    // The crew's members, and (not awaited) the holders: a crew member is a holder too.
    CrewmatesAndHolders,
};

// How a removal ends, by whether its reload succeeded.
struct RemovalEnd {
    const state::Cell<bool>* flag;
    const state::Cell<bool>* alsoFlag;
    l10n::TextPair text;
    bool toggleTabBar;
    int backSteps;
};

struct RemovalRule {
    kit::ListScreen screen;
    RemovalSource source;
    // The removal left the list's subject (ship, holder, crew member) without documents.
    bool subjectGone;
    // The lists that keep their own subject drop their ticks before the reload; the others after.
    bool clearFirst;
    Reload reload;
    // Null where the failed reload says nothing.
    const char* reloadFailedLine;
    RemovalEnd reloaded;
    RemovalEnd notReloaded;
    const char* notRemovedLine;
    l10n::TextPair notRemovedText;
};

using enum kit::ListScreen;
using enum RemovalSource;
using enum Reload;
namespace d = l10n::documents;
namespace s = l10n::sharing;
using namespace cells;

const char* const kShipLine = "Error removing ship document:";
const char* const kOwnLine = "Error removing maritime document:";
const char* const kCrewLine = "Error removing crew documents document:";

// One row a line of fields: the list, where it is asked from, subject gone, ticks dropped first,
// the reload and its failure's line; then the end when reloaded; the end when not; the removal's
// own failure line and text.
// clang-format off
const RemovalRule kRules[] = {
    {ShipDocumentsList, OneDocument, false, true, ThisList, nullptr,
     {&refreshFlagShipDocumentsDetails, nullptr, d::kRemovedShipDocument, false, 1},
     {&refreshFlagShipDocumentsDetails, nullptr, d::kRemovedShipDocumentReloadFailed, true, 1},
     kShipLine, d::kNotRemovedShip},
    {ShipDocumentsList, OneDocument, true, true, Ships, "Error on getShipDocumentsBD:",
     {&refreshFlagShipDocuments, nullptr, d::kRemovedShip, true, 2},
     {&refreshFlagShipDocuments, nullptr, d::kRemovedShipReloadFailed, true, 2},
     kShipLine, d::kNotRemovedShip},
    {OwnDocumentsList, OneDocument, false, false, ThisList, "Error on getMaritimeDocumentsBD:",
     {&refreshFlagMaritimeDocuments, nullptr, d::kRemoved, false, 1},
     {&refreshFlagMaritimeDocuments, nullptr, d::kRemovedReloadFailed, false, 1},
     kOwnLine, d::kNotRemoved},
    {HolderDocumentsList, OneDocument, false, false, ThisList, "Error on getOtherDocumentsBD:",
     {&refreshFlagOtherDocumentsDetails, nullptr, d::kRemoved, false, 1},
     {&refreshFlagOtherDocumentsDetails, nullptr, d::kRemovedReloadFailed, false, 1},
     "Error removing document:", d::kNotRemoved},
    {HolderDocumentsList, OneDocument, true, false, Holders, "Error on getOtherDocumentsBD:",
     {&refreshFlagOtherDocuments, nullptr, d::kRemoved, true, 2},
     {&refreshFlagOtherDocumentsDetails, nullptr, d::kRemovedReloadFailed, true, 2},
     "Error removing document:", d::kNotRemoved},
    {CrewMemberDocumentsList, OneDocument, false, true, ThisList, nullptr,
     {&refreshFlagCrewDocumentsDetailsDetails, nullptr, d::kRemoved, true, 1},
     {&refreshFlagCrewDocumentsDetailsDetails, nullptr, d::kRemovedReloadFailed, true, 1},
     kCrewLine, d::kNotRemoved},
    {CrewMemberDocumentsList, OneDocument, true, true, CrewmatesAndHolders, "Error on getCrewmatesBD:",
     {&refreshFlagCrewDocumentsDetails, nullptr, d::kRemovedCrewmate, true, 2},
     {&refreshFlagCrewDocumentsDetails, nullptr, d::kRemovedCrewmateReloadFailed, true, 2},
     kCrewLine, d::kNotRemoved},
    {ShipDocumentsList, Selection, false, true, ThisList, "Error on getShipDocumentsDetailsBD:",
     {&refreshFlagShipDocumentsDetails, nullptr, s::kRemovedDocuments, true, 0},
     {&refreshFlagShipDocumentsDetails, nullptr, s::kRemovedDocumentsReloadFailed, true, 0},
     kShipLine, s::kNotRemoved},
    {ShipDocumentsList, Selection, true, true, Ships, "Error on getShipDocumentsBD:",
     {&refreshFlagShipDocuments, nullptr, d::kRemovedShip, false, 1},
     {&refreshFlagShipDocuments, nullptr, d::kRemovedShipReloadFailed, false, 1},
     kShipLine, s::kNotRemoved},
    {OwnDocumentsList, Selection, false, false, ThisList, "Error on getMaritimeDocumentsBD:",
     {&refreshFlagMaritimeDocuments, nullptr, s::kRemovedDocuments, true, 0},
     {&refreshFlagMaritimeDocuments, nullptr, s::kRemovedDocumentsReloadFailed, true, 0},
     kOwnLine, s::kNotRemoved},
    {HolderDocumentsList, Selection, false, false, ThisList, "Error on getHolderDocumentsBD:",
     {&refreshFlagOtherDocumentsDetails, nullptr, s::kRemovedDocuments, true, 0},
     {&refreshFlagOtherDocumentsDetails, nullptr, s::kRemovedDocumentsReloadFailed, true, 0},
     "Error removing other document:", s::kNotRemoved},
    // When the holders cannot be read again, the holder's screen stays as it is.
    {HolderDocumentsList, Selection, true, false, Holders, "Error on getOtherDocumentsBD:",
     {&refreshFlagOtherDocuments, nullptr, s::kRemovedDocuments, false, 1},
     {&refreshFlagOtherDocumentsDetails, nullptr, s::kRemovedDocumentsReloadFailed, false, 0},
     "Error removing other document:", s::kNotRemoved},
    {CrewMemberDocumentsList, Selection, false, true, ThisList, "Error on getCrewmatesDocumentsBD:",
     {&refreshFlagCrewDocumentsDetailsDetails, nullptr, s::kRemovedDocuments, true, 0},
     {&refreshFlagCrewDocumentsDetailsDetails, nullptr, s::kRemovedDocumentsReloadFailed, true, 0},
     kCrewLine, s::kNotRemoved},
    // The holders' list redraws from what it holds when the crew's members could not be read.
    {CrewMemberDocumentsList, Selection, true, true, CrewmatesAndHolders, "Error on getCrewmatesBD:",
     {&refreshFlagCrewDocumentsDetails, nullptr, d::kRemovedCrewmate, false, 1},
     {&refreshFlagCrewDocumentsDetails, &refreshFlagOtherDocuments, d::kRemovedCrewmateReloadFailed, false, 1},
     kCrewLine, s::kNotRemoved},
};
// clang-format on

// The own documents go in one transaction and leave no subject behind.
const RemovalRule& ruleOf(kit::ListScreen screen, RemovalSource source, bool subjectGone) {
    const auto found = std::find_if(std::begin(kRules), std::end(kRules), [&](const RemovalRule& rule) {
        return rule.screen == screen && rule.source == source &&
               rule.subjectGone == (subjectGone && screen != OwnDocumentsList);
    });
    Q_ASSERT(found != std::end(kRules));
    return *found;
}

// The view model lives in this frame until its removal ends: the removal reads its member after
// each wait.
QCoro::Task<bool> removeFromStore(state::Store& store, kit::ListScreen screen, Documents documents) {
    switch (screen) {
    case ShipDocumentsList: {
        ShipDocumentsDetailsImp model;
        auto removing = model.removeDocumentsFromBD(store, std::move(documents));
        co_return co_await removing;
    }
    case HolderDocumentsList: {
        OtherDocumentsImp model;
        auto removing = model.removeDocumentsFromBD(std::move(documents));
        co_return co_await removing;
    }
    case CrewMemberDocumentsList: {
        CrewDocumentsDetailsDetailsImp model;
        auto removing = model.removeDocumentsFromBD(std::move(documents));
        co_return co_await removing;
    }
    default: {
        MaritimeDocumentsImp model;
        auto removing = model.removeDocumentsFromBD(std::move(documents));
        co_await removing;
        co_return false;
    }
    }
}

// Nobody waits for this reload.
QCoro::Task<> reloadHolders(state::Store& store) {
    const state::StoreGuard alive(&store);
    try {
        auto reading = SubjectListImp(Subjects::Holders).load(store);
        co_await reading;
        if (alive) store.toggle(refreshFlagOtherDocuments);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getOtherDocumentsBD:") + errorText(std::current_exception()));
    }
}

QCoro::Task<> reload(state::Store& store, kit::ListScreen screen, Reload what) {
    switch (what) {
    case ThisList: {
        auto reading = DocumentListImp(screen).loadDocuments(store);
        co_await reading;
        break;
    }
    case Ships: {
        auto reading = SubjectListImp(Subjects::Ships).load(store);
        co_await reading;
        break;
    }
    case Holders: {
        auto reading = SubjectListImp(Subjects::Holders).load(store);
        co_await reading;
        break;
    }
    case CrewmatesAndHolders: {
        detached(reloadHolders(store));
        auto reading = crew::CrewDocumentsDetailsImp().getCrewmatesBD(store);
        co_await reading;
        break;
    }
    }
}

}  // namespace

QCoro::Task<RemovalOutcome> removeListDocuments(state::Store& store, kit::ListScreen screen, RemovalSource source,
                                                Documents documents) {
    const state::StoreGuard alive(&store);
    bool subjectGone = false;
    try {
        auto removing = removeFromStore(store, screen, std::move(documents));
        subjectGone = co_await removing;
    } catch (...) {
        const RemovalRule& rule = ruleOf(screen, source, false);
        console::printLine(QString::fromUtf8(rule.notRemovedLine) + errorText(std::current_exception()));
        co_return RemovalOutcome{rule.notRemovedText, false, false, 0};
    }
    if (!alive) co_return RemovalOutcome{};
    const RemovalRule& rule = ruleOf(screen, source, subjectGone);
    DocumentListImp list(screen);
    if (rule.clearFirst) list.clearAllItemsChecked(store);
    bool reloaded = true;
    try {
        auto reading = reload(store, screen, rule.reload);
        co_await reading;
    } catch (...) {
        reloaded = false;
        if (rule.reloadFailedLine)
            console::printLine(QString::fromUtf8(rule.reloadFailedLine) + errorText(std::current_exception()));
    }
    if (!alive) co_return RemovalOutcome{};
    const RemovalEnd& end = reloaded ? rule.reloaded : rule.notReloaded;
    store.toggle(*end.flag);
    if (end.alsoFlag) store.toggle(*end.alsoFlag);
    if (!rule.clearFirst) list.clearAllItemsChecked(store);
    if (end.toggleTabBar) BottomNavModelImp().modifyBottNavHidden(store);
    co_return RemovalOutcome{end.text, true, reloaded, end.backSteps};
}

}  // namespace tw::documents
