#include "state/initial_values.h"

#include "model/broken_box_submission_model.h"
#include "model/general_documents_object.h"
#include "model/general_notifications_object.h"
#include "model/general_order_object.h"
#include "model/reported_capture_model.h"
#include "state/dropdown_menu_option.h"

namespace tw::state {

namespace {
SharedList<std::shared_ptr<DropdownMenuOption>> optionsOf(std::initializer_list<DropdownMenuOption> options) {
    auto list = newList<std::shared_ptr<DropdownMenuOption>>();
    for (const auto& option : options) list->push_back(std::make_shared<DropdownMenuOption>(option));
    return list;
}
const QString kData = QStringLiteral("data");
const QString kHeading = QStringLiteral("sep");
}  // namespace

SharedList<std::shared_ptr<TextController>> tenNewControllers() {
    auto list = newList<std::shared_ptr<TextController>>();
    for (int i = 0; i < 10; ++i) list->push_back(newController());
    return list;
}

// Each record's defaults are its initial value: empty texts, zeros, a report in state -1.
std::shared_ptr<GeneralDocumentsObject> defaultGeneralDocumentsObject() {
    return std::make_shared<GeneralDocumentsObject>();
}
std::shared_ptr<GeneralOrderObject> defaultGeneralOrderObject() { return std::make_shared<GeneralOrderObject>(); }
std::shared_ptr<GeneralNotificationsObject> defaultGeneralNotificationsObject() {
    return std::make_shared<GeneralNotificationsObject>();
}
std::shared_ptr<BrokenBoxSubmissionModel> defaultBrokenBoxSubmission() {
    return std::make_shared<BrokenBoxSubmissionModel>();
}
std::shared_ptr<ReportedCaptureModel> defaultReportedCapture() { return std::make_shared<ReportedCaptureModel>(); }

SharedList<std::shared_ptr<DropdownMenuOption>> deepSeaSpeciesOptions() {
    return optionsOf({
        {QStringLiteral("ALC | Celindra"), kData},
        {QStringLiteral("APH | Peixe-espada intermédio"), kData},
        {QStringLiteral("GSK | Tubarão da Gronelândia"), kData},
        {QStringLiteral("NNN | Enguia-de-espinhos-nariz-arrebitado"), kData},
        {QStringLiteral("REB | Peixe vermelho da fundura"), kData},
        {QStringLiteral("ZUC | Cardeal"), kData},
    });
}

SharedList<std::shared_ptr<DropdownMenuOption>> captureZoneOptions() {
    return optionsOf({
        {QStringLiteral("águas ocidentais sul"), kHeading},
        {QStringLiteral("ICES/CIEM VIII"), kData},
        {QStringLiteral("ICES/CIEM IX"), kData},
        {QStringLiteral("CECAF 34.11"), kData},
        {QStringLiteral("águas internacionais das zonas cecaf"), kHeading},
        {QStringLiteral("34.11"), kData},
        {QStringLiteral("34.1.2"), kData},
        {QStringLiteral("águas ocidentais norte"), kHeading},
        {QStringLiteral("ICES/CIEM V (excluíndo Va)"), kData},
        {QStringLiteral("exclusivamente ICS/CIEM Vb, VI e VII"), kData},
        {QStringLiteral("águas do mar do norte"), kHeading},
        {QStringLiteral("ICES/CIEM IIIa"), kData},
        {QStringLiteral("ICES/CIEM IV"), kData},
        {QStringLiteral("águas da união"), kHeading},
        {QStringLiteral("ICES/CIEM IIa"), kData},
    });
}

}  // namespace tw::state
