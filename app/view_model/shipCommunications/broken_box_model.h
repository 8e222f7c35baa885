// The view model of the broken blue-box report and of the ship picker that both ship reports use.
#pragma once

#include "model/broken_box_submission_model.h"
#include "model/general_documents_object.h"
#include "state/store.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tw::communications {

class BrokenBoxModel {
public:
    virtual ~BrokenBoxModel() = default;

    // The ship picker.
    virtual QCoro::Task<> getMyShipsBD(state::Store& ref) = 0;
    virtual void setListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                               state::RowList<GeneralDocumentsObject> list) = 0;
    virtual void setTempListMyShipsBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                   state::RowList<GeneralDocumentsObject> list) = 0;
    virtual void setItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref, const QString& registration,
                                                               int position) = 0;
    virtual void setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(state::Store& ref,
                                                                           const QString& registration) = 0;
    virtual void setButtonBoolBrokenBoxShipLicenseNumberModal(state::Store& ref, bool value) = 0;
    virtual void setSelectedTabIndexBrokenBoxShipLicenseNumberModal(state::Store& ref, int tab) = 0;
    virtual void clearItemCheckedBrokenBoxShipLicenseNumberModal(state::Store& ref) = 0;
    virtual void resetBrokenBoxShipLicenseNumberModal(state::Store& ref) = 0;

    // The report.
    virtual void setSwitchPersonalOther(state::Store& ref, bool value) = 0;
    virtual void setBrokenBoxGenericObject(state::Store& ref, std::shared_ptr<BrokenBoxSubmissionModel> report) = 0;
    virtual QCoro::Task<> saveBrokenBoxFormSubmissionToDB(std::shared_ptr<BrokenBoxSubmissionModel> report) = 0;
};

}  // namespace tw::communications
