#include "ui_items/dispatch/sheet_cells.h"

#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_screen.h"

namespace tw::kit {

namespace {

SheetCells documentTypeCells(int screen) {
    SheetCells cells;
    withDocumentList(screen, [&](const auto& list) {
        cells.cell1 = list.types.refreshFlag;
        cells.cell2 = list.types.searchBool;
        cells.cell3 = list.types.buttonBool;
        cells.cell4 = list.types.all;
        cells.cell12 = list.full;
        cells.cell13 = list.types.ticked;
    });
    return cells;
}

SheetCells listFilterCells(int screen) {
    SheetCells s;
    auto fill = [&](const auto& status, const auto& mine, const auto& third, const auto& date, const auto& text,
                    const auto& controller, const auto& full) {
        s.cell5 = &status;
        s.cell6 = &mine;
        s.cell7 = &third;
        s.cell8 = &date;
        s.cell11 = &text;
        s.cell12 = &full;
        s.cell14 = &controller;
    };
    switch (screen) {
    case CrewMemberDocumentsList:
        fill(cells::documentStateFilterModalCrewDocumentsDetailsDetails,
             cells::myDocumentsFilterModalCrewDocumentsDetailsDetails,
             cells::thirdPartyDocumentsFilterCrewDocumentsDetailsDetails,
             cells::pickedDateFilterModalCrewDocumentsDetailsDetails,
             cells::searchFieldInputCrewDocumentsDetailsDetails,
             cells::searchFieldInputControllerCrewDocumentsDetailsDetails, cells::listCrewDocumentsDetailsDetails);
        break;
    case OwnDocumentsList:
        fill(cells::documentStateFilterModalMaritimeDocuments, cells::myDocumentsFilterModalMaritimeDocuments,
             cells::thirdPartyDocumentsFilterModalMaritimeDocuments, cells::pickedDateFilterModalMaritimeDocuments,
             cells::searchFieldInputMaritimeDocuments, cells::searchFieldInputControllerMaritimeDocuments,
             cells::listMaritimeDocuments);
        break;
    case HolderDocumentsList:
        fill(cells::documentStateFilterModalOtherDocuments, cells::myDocumentsFilterModalOtherDocuments,
             cells::thirdPartyDocumentsFilterModalOtherDocuments, cells::pickedDateFilterModalOtherDocuments,
             cells::searchFieldInputOtherDocuments, cells::searchFieldInputControllerOtherDocuments,
             cells::listOtherDocumentsDetails);
        break;
    case ShipDocumentsList:
        fill(cells::documentStateFilterModalShipDocumentsDetails, cells::myDocumentsFilterModalShipDocumentsDetails,
             cells::thirdPartyDocumentsFilterModalShipDocumentsDetails,
             cells::pickedDateFilterModalShipDocumentsDetails, cells::searchFieldInputShipDocumentsDetails,
             cells::searchFieldInputControllerShipDocumentsDetails, cells::listShipDocumentsDetails);
        break;
    default: break;
    }
    return s;
}

SheetCells synchronisationFilterCells(int screen) {
    SheetCells s;
    auto fill = [&](const auto& second, const auto& issue, const auto& text, const auto& controller) {
        s.cell9 = &second;
        s.cell10 = &issue;
        s.cell11 = &text;
        s.cell14 = &controller;
    };
    switch (screen) {
    case DocumentsToUpdateList:
        fill(cells::pickedDateOfUpdateFilterModalDocumentsToUpdate,
             cells::pickedDateOfIssueFilterModalDocumentsToUpdate, cells::searchFieldInputDocumentsToUpdate,
             cells::searchFieldInputControllerDocumentsToUpdate);
        break;
    case DocumentsSharedList:
        fill(cells::pickedDateOfShareFilterModalDocumentsShared, cells::pickedDateOfIssueFilterModalDocumentsShared,
             cells::searchFieldInputDocumentsShared, cells::searchFieldInputControllerDocumentsShared);
        break;
    case DocumentsInvalidList:
        fill(cells::pickedDateOfExpirationFilterModalDocumentsInvalid,
             cells::pickedDateOfIssueFilterModalDocumentsInvalid, cells::searchFieldInputDocumentsInvalid,
             cells::searchFieldInputControllerDocumentsInvalid);
        break;
    default: break;
    }
    return s;
}

}  // namespace

SheetCells sheetCells(Sheet sheet, int screenNumber) {
    switch (sheet) {
    case Sheet::DocumentTypes: return documentTypeCells(screenNumber);
    case Sheet::ListFilter: return listFilterCells(screenNumber);
    case Sheet::SynchronisationFilter: return synchronisationFilterCells(screenNumber);
    default: return {};
    }
}

}  // namespace tw::kit
