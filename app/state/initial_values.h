// The initial-value rules of the cells and the record types that cells hold. Cells hold records
// by std::shared_ptr, so the records are only declared here; the rules that build a default
// record live in initial_values.cpp, where the records are complete.
#pragma once

#include "state/cell.h"
#include "state/text_controller.h"

#include <QString>

#include <memory>

namespace tw {
struct AccessRequestsObject;
struct BrokenBoxSubmissionModel;
struct CapturedDeepSeaSpeciesModel;
struct Communication;
struct CrewDetailsModel;
struct DocumentDetailsModel;
struct DocumentImportModel;
struct DropdownMenuOption;
struct ExpansionPanelListObject;
struct GeneralDocumentsObject;
struct GeneralNotificationsObject;
struct GeneralOrderObject;
struct PersonObject;
struct ReportedCaptureModel;
struct SharedDocumentsResultsObject;
}  // namespace tw

namespace tw::state {

template <auto value>
auto constant() {
    return value;
}
inline QString emptyText() { return QString(); }
inline QString loginText() { return QStringLiteral("Login"); }
inline QString emailText() { return QStringLiteral("EMAIL"); }
inline OptionalDate noDate() { return std::nullopt; }
inline std::shared_ptr<TextController> newController() { return std::make_shared<TextController>(); }
SharedList<std::shared_ptr<TextController>> tenNewControllers();

std::shared_ptr<GeneralDocumentsObject> defaultGeneralDocumentsObject();
std::shared_ptr<GeneralOrderObject> defaultGeneralOrderObject();
std::shared_ptr<GeneralNotificationsObject> defaultGeneralNotificationsObject();
std::shared_ptr<BrokenBoxSubmissionModel> defaultBrokenBoxSubmission();
std::shared_ptr<ReportedCaptureModel> defaultReportedCapture();
SharedList<std::shared_ptr<DropdownMenuOption>> deepSeaSpeciesOptions();
SharedList<std::shared_ptr<DropdownMenuOption>> captureZoneOptions();

}  // namespace tw::state
