// The registration wizard's view model: the step, the code-delivery choice, the busy flag, the
// stored application parameters and the four backend operations of the wizard.
#pragma once

#include "model/app_parameters_object.h"
#include "model/register_details_object.h"
#include "model/register_verify_credentials_object.h"
#include "model/request_pin_details_object.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace tw::state {
class Store;
}

namespace tw::auth {

// The steps, by the value of `indexRegister`.
inline constexpr int kStepPortalQuestion = 0;
inline constexpr int kStepCredentials = 1;
inline constexpr int kStepCodeMethod = 2;
inline constexpr int kStepCode = 3;
inline constexpr int kStepPin = 4;
inline constexpr int kWizardLeft = -1;

class RegisterModel {
public:
    virtual ~RegisterModel() = default;
    virtual void setIndex(state::Store& ref, int index) = 0;
    virtual void incrementIndex(state::Store& ref) = 0;
    virtual void decrementIndex(state::Store& ref) = 0;
    virtual void setSwitchSms(state::Store& ref, bool value) = 0;
    virtual void setSwitchEmail(state::Store& ref, bool value) = 0;
    virtual void setIsLoadingButton(state::Store& ref, bool value) = 0;
    virtual QCoro::Task<AppParametersObject> getAppParametersBD() = 0;
    virtual QCoro::Task<> saveAppParametersBD(AppParametersObject parameters) = 0;
    virtual QCoro::Task<RegisterVerifyCredentialsObject> getUserVerifyCredentials(QPointer<QObject> context) = 0;
    virtual QCoro::Task<RequestPinDetailsObject> getPinDetails(QPointer<QObject> context, state::Store& ref) = 0;
    virtual QCoro::Task<RegisterDetailsObject> putAppRegister(QPointer<QObject> context) = 0;
    virtual QCoro::Task<AppParametersObject> getAppParametersService(QPointer<QObject> context) = 0;
};

class RegisterModelImp : public RegisterModel {
public:
    void setIndex(state::Store& ref, int index) override;
    void incrementIndex(state::Store& ref) override;
    void decrementIndex(state::Store& ref) override;
    void setSwitchSms(state::Store& ref, bool value) override;
    void setSwitchEmail(state::Store& ref, bool value) override;
    void setIsLoadingButton(state::Store& ref, bool value) override;
    // Fails when no complete row is stored; callers apply their defaults.
    QCoro::Task<AppParametersObject> getAppParametersBD() override;
    // Inserts the one row, or updates it in place.
    QCoro::Task<> saveAppParametersBD(AppParametersObject parameters) override;
    QCoro::Task<RegisterVerifyCredentialsObject> getUserVerifyCredentials(QPointer<QObject> context) override;
    QCoro::Task<RequestPinDetailsObject> getPinDetails(QPointer<QObject> context, state::Store& ref) override;
    QCoro::Task<RegisterDetailsObject> putAppRegister(QPointer<QObject> context) override;
    QCoro::Task<AppParametersObject> getAppParametersService(QPointer<QObject> context) override;
};

}  // namespace tw::auth
