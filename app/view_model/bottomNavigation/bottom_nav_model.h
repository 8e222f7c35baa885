// The shell's navigation state, changed only through here: the titles, the navigation layer of
// the shell and of each tab, and the visibility of the tab bar. Holds nothing; make one where
// needed. Nothing is clamped: callers decrement only a layer above 0.
#pragma once

#include "state/store.h"

#include <QString>

namespace tw {

class BottomNavModel {
public:
    virtual ~BottomNavModel() = default;

    virtual void setTitle(state::Store& ref, const QString& title) = 0;
    virtual void setOldTitle(state::Store& ref, const QString& title) = 0;
    virtual void setAppLayer(state::Store& ref, int layer) = 0;
    virtual void incrementAppLayer(state::Store& ref) = 0;
    virtual void decrementAppLayer(state::Store& ref) = 0;
    virtual void incrementappLayerShipDocuments(state::Store& ref) = 0;
    virtual void decrementappLayerShipDocuments(state::Store& ref) = 0;
    virtual void incrementappLayerCrewDocuments(state::Store& ref) = 0;
    virtual void decrementappLayerCrewDocuments(state::Store& ref) = 0;
    virtual void incrementappLayerMaritimeDocuments(state::Store& ref) = 0;
    virtual void decrementappLayerMaritimeDocuments(state::Store& ref) = 0;
    virtual void incrementappLayerOtherDocuments(state::Store& ref) = 0;
    virtual void decrementappLayerOtherDocuments(state::Store& ref) = 0;
    virtual void incrementappLayerOngoingOrderDocuments(state::Store& ref) = 0;
    virtual void decrementappLayerOngoingOrderDocuments(state::Store& ref) = 0;
    virtual void modifyBottNavHidden(state::Store& ref) = 0;
    virtual void modifySecondBottNavHidden(state::Store& ref) = 0;
};

}  // namespace tw
