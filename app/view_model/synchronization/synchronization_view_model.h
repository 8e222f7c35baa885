// The synchronisation hub's counts, last-sync date and route, changed only through here. Holds
// nothing; make one where needed.
#pragma once

#include "model/request_crit_object.h"
#include "model/request_details_object.h"
#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tw {

class SynchronizationViewModel {
public:
    virtual ~SynchronizationViewModel() = default;

    virtual void setNumberOfDocumentsToImport(state::Store& ref, int count) = 0;
    virtual void setNumberOfDocumentsToUpdate(state::Store& ref, int count) = 0;
    virtual void setNumberOfDocumentsShared(state::Store& ref, int count) = 0;
    virtual void setNumberOfDocumentsInvalid(state::Store& ref, int count) = 0;
    virtual void setFormattedDate(state::Store& ref, const QString& date) = 0;
    virtual void setFormattedTime(state::Store& ref, const QString& time) = 0;
    virtual void setHamburgerRoute(state::Store& ref, const QString& route) = 0;
    virtual QCoro::Task<RequestDetailsObject> getListPedidos(QPointer<QObject> context, RequestCritObject criteria) = 0;
    virtual QCoro::Task<> saveListPedidosToBD(QList<RequestDetailsModel> requests) = 0;
};

class SynchronizationViewModelImp : public SynchronizationViewModel {
public:
    // A count below 0 (a list emptied twice, a backend total out of step) is kept at 0.
    void setNumberOfDocumentsToImport(state::Store& ref, int count) override;
    void setNumberOfDocumentsToUpdate(state::Store& ref, int count) override;
    void setNumberOfDocumentsShared(state::Store& ref, int count) override;
    void setNumberOfDocumentsInvalid(state::Store& ref, int count) override;
    void setFormattedDate(state::Store& ref, const QString& date) override;
    void setFormattedTime(state::Store& ref, const QString& time) override;
    void setHamburgerRoute(state::Store& ref, const QString& route) override;
    // The user's requests of the period, as the backend answers them.
    QCoro::Task<RequestDetailsObject> getListPedidos(QPointer<QObject> context, RequestCritObject criteria) override;
    // Stores the requests in one transaction: a new number is inserted, a stored one whose state
    // changed gets its state and last-update date; nothing else of a stored request changes.
    QCoro::Task<> saveListPedidosToBD(QList<RequestDetailsModel> requests) override;
};

class BottomNavSynchronizationModel {
public:
    virtual ~BottomNavSynchronizationModel() = default;
    virtual void modifyAbsorbing(state::Store& ref) = 0;
};

class BottomNavSynchronizationModelImp final : public BottomNavSynchronizationModel {
public:
    // Negates isAbsorbingSync: every long action calls it once at its start and once at its end.
    void modifyAbsorbing(state::Store& ref) override;
};

}  // namespace tw
