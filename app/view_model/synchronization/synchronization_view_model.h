// The synchronisation hub's counts, last-sync date and route, changed only through here. Holds
// nothing; make one where needed.
#pragma once

#include "state/store.h"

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
