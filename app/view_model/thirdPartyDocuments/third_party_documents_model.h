// The access requests to documents of other parties, kept only in the local database, and the
// count of camera refusals of the QR scanner.
#pragma once

#include "model/access_requests_object.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace tw::state {
class Store;
}

namespace tw::thirdparty {

class ThirdPartyDocumentsModel {
public:
    virtual ~ThirdPartyDocumentsModel() = default;

    // Loads the signed-in user's requests into listAccessRequestsThirdPartyDocuments; errors fail it.
    virtual QCoro::Task<> getAccessRequestsBD(state::Store& ref) = 0;
    virtual void setListAccessRequestsThirdPartyDocuments(
        state::Store& ref, std::shared_ptr<std::vector<std::shared_ptr<AccessRequestsObject>>> list) = 0;
    // Inserts one request in one transaction; errors fail it.
    virtual QCoro::Task<> saveAccessRequestToLocalBd(AccessRequestsObject request) = 0;
    // Appends to the held list in place and negates refreshFlagThirdPartyDocuments.
    virtual void addItemToListAccessRequestsThirdPartyDocuments(state::Store& ref,
                                                                std::shared_ptr<AccessRequestsObject> request) = 0;
    virtual void setBoolExpandedTileRequests(state::Store& ref, bool value) = 0;
    virtual void incrementCounterPermissions(state::Store& ref) = 0;
    virtual void setCounterPermissions(state::Store& ref) = 0;
};

class ThirdPartyDocumentsModelImp final : public ThirdPartyDocumentsModel {
public:
    QCoro::Task<> getAccessRequestsBD(state::Store& ref) override;
    void setListAccessRequestsThirdPartyDocuments(
        state::Store& ref, std::shared_ptr<std::vector<std::shared_ptr<AccessRequestsObject>>> list) override;
    QCoro::Task<> saveAccessRequestToLocalBd(AccessRequestsObject request) override;
    void addItemToListAccessRequestsThirdPartyDocuments(state::Store& ref,
                                                        std::shared_ptr<AccessRequestsObject> request) override;
    void setBoolExpandedTileRequests(state::Store& ref, bool value) override;
    void incrementCounterPermissions(state::Store& ref) override;
    void setCounterPermissions(state::Store& ref) override;
};

}  // namespace tw::thirdparty
