// The deep-sea capture report: its species cards, the entry dialog's cells and rules, the submit
// and the save that runs after the PIN.
#pragma once

#include "model/captured_deep_sea_species_model.h"
#include "model/reported_capture_model.h"
#include "state/cell.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tw::state {
class Store;
}

namespace tw::communications {

// The four texts of one species card.
struct SpeciesValues {
    QString species;
    QString zone;
    QString onBoard;
    QString unload;
};

// The kilogram rule of the dialog's quantity fields: the message of a refused text, nothing for
// an accepted one. A decimal comma counts as the point it stands for.
std::optional<QString> kilogramError(const QString& text);

// A typed quantity as it is kept: a decimal comma, as Portuguese writes it, becomes a point.
QString kilogramValue(const QString& typed);

// Where a submitted report goes next.
enum class SubmitOutcome {
    ConfirmPin,  // connected: the PIN confirms and stores it
    NoInternet,  // stored as pending; the no-internet screen offers to try again
    NotKept,     // the keyring refused the user's id, or no connection and the pending report could not
                 // be stored: nothing was handed on
    Stopped,     // the connection could not be checked: the report waits in its cell
};

class ReportCapturesModel {
public:
    virtual ~ReportCapturesModel() = default;
    virtual void setReportedCaptureGenericObject(state::Store& ref, std::shared_ptr<ReportedCaptureModel> report) = 0;
    virtual void setSwitchPersonalOther(state::Store& ref, bool value) = 0;
    virtual void addDeepSeaSpeciesCard(state::Store& ref, std::shared_ptr<CapturedDeepSeaSpeciesModel> card) = 0;
    // Writes the texts into the card at deepSeaSpeciesCardBeingEditedIndex.
    virtual void editDeepSeaSpeciesCard(state::Store& ref, const SpeciesValues& values) = 0;
    virtual void removeDeepSeaSpeciesCard(state::Store& ref,
                                          const std::shared_ptr<CapturedDeepSeaSpeciesModel>& card) = 0;
    virtual bool verifyCardDuplication(state::Store& ref, const SpeciesValues& values) = 0;
    virtual bool checkIfFieldValuesRemainUnchanged(state::Store& ref, const SpeciesValues& values) = 0;
    virtual void setDeepSeaSpeciesCapturesDialogMode(state::Store& ref, int mode) = 0;
    virtual void setDeepSeaSpeciesCardBeingEditedIndex(state::Store& ref, int index) = 0;
    virtual void setSpeciesNameOldValue(state::Store& ref, const QString& value) = 0;
    virtual void setCaptureZoneOldValue(state::Store& ref, const QString& value) = 0;
    virtual void setOnBoardQuantityOldValue(state::Store& ref, const QString& value) = 0;
    virtual void setUnloadQuantityOldValue(state::Store& ref, const QString& value) = 0;
    virtual void setOnBoardQuantityTextControllerValue(state::Store& ref, const QString& value) = 0;
    virtual void setUnloadQuantityTextControllerValue(state::Store& ref, const QString& value) = 0;
    virtual void clearCapturedDeepSeaSpeciesDialogTextControllers(state::Store& ref) = 0;
    // Builds the report from the form's texts (draft), holds it for the PIN with its cards and
    // checks the connection; without one it stores the report as pending.
    virtual QCoro::Task<SubmitOutcome> submitReport(state::Store& ref, ReportedCaptureModel draft) = 0;
    // Stores a new report with the cards of the form in one batch (its id is then the row's) and
    // the cards start empty; a report already stored (pending) gets its row's state and
    // communication date updated instead. Fails with the database's error, nothing written.
    virtual QCoro::Task<> saveReportedCaptureFormSubmissionToDB(state::Store& ref,
                                                                std::shared_ptr<ReportedCaptureModel> report) = 0;
};

class ReportCapturesImp final : public ReportCapturesModel {
public:
    void setReportedCaptureGenericObject(state::Store& ref, std::shared_ptr<ReportedCaptureModel> report) override;
    void setSwitchPersonalOther(state::Store& ref, bool value) override;
    void addDeepSeaSpeciesCard(state::Store& ref, std::shared_ptr<CapturedDeepSeaSpeciesModel> card) override;
    void editDeepSeaSpeciesCard(state::Store& ref, const SpeciesValues& values) override;
    void removeDeepSeaSpeciesCard(state::Store& ref, const std::shared_ptr<CapturedDeepSeaSpeciesModel>& card) override;
    bool verifyCardDuplication(state::Store& ref, const SpeciesValues& values) override;
    bool checkIfFieldValuesRemainUnchanged(state::Store& ref, const SpeciesValues& values) override;
    void setDeepSeaSpeciesCapturesDialogMode(state::Store& ref, int mode) override;
    void setDeepSeaSpeciesCardBeingEditedIndex(state::Store& ref, int index) override;
    void setSpeciesNameOldValue(state::Store& ref, const QString& value) override;
    void setCaptureZoneOldValue(state::Store& ref, const QString& value) override;
    void setOnBoardQuantityOldValue(state::Store& ref, const QString& value) override;
    void setUnloadQuantityOldValue(state::Store& ref, const QString& value) override;
    void setOnBoardQuantityTextControllerValue(state::Store& ref, const QString& value) override;
    void setUnloadQuantityTextControllerValue(state::Store& ref, const QString& value) override;
    void clearCapturedDeepSeaSpeciesDialogTextControllers(state::Store& ref) override;
    QCoro::Task<SubmitOutcome> submitReport(state::Store& ref, ReportedCaptureModel draft) override;
    QCoro::Task<> saveReportedCaptureFormSubmissionToDB(state::Store& ref,
                                                        std::shared_ptr<ReportedCaptureModel> report) override;
};

}  // namespace tw::communications
