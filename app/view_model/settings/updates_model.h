#pragma once

#include <QCoro/QCoroTask>

namespace tw::state {
class Store;
}

namespace tw::settings {

// The connection on which the automatic synchronisation after login may run.
class UpdatesModel {
public:
    virtual ~UpdatesModel() = default;
    virtual QCoro::Task<> setSwitchWifi(state::Store& ref, bool value) = 0;
};

class UpdatesModelImp : public UpdatesModel {
public:
    QCoro::Task<> setSwitchWifi(state::Store& ref, bool value) override;
};

}  // namespace tw::settings
