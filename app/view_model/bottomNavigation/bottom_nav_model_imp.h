#pragma once

#include "view_model/bottomNavigation/bottom_nav_model.h"

namespace tw {

class BottomNavModelImp final : public BottomNavModel {
public:
    void setTitle(state::Store& ref, const QString& title) override;
    void setOldTitle(state::Store& ref, const QString& title) override;
    void setAppLayer(state::Store& ref, int layer) override;
    void incrementAppLayer(state::Store& ref) override;
    void decrementAppLayer(state::Store& ref) override;
    void incrementappLayerShipDocuments(state::Store& ref) override;
    void decrementappLayerShipDocuments(state::Store& ref) override;
    void incrementappLayerCrewDocuments(state::Store& ref) override;
    void decrementappLayerCrewDocuments(state::Store& ref) override;
    void incrementappLayerMaritimeDocuments(state::Store& ref) override;
    void decrementappLayerMaritimeDocuments(state::Store& ref) override;
    void incrementappLayerOtherDocuments(state::Store& ref) override;
    void decrementappLayerOtherDocuments(state::Store& ref) override;
    void incrementappLayerOngoingOrderDocuments(state::Store& ref) override;
    void decrementappLayerOngoingOrderDocuments(state::Store& ref) override;
    void modifyBottNavHidden(state::Store& ref) override;
    void modifySecondBottNavHidden(state::Store& ref) override;
};

}  // namespace tw
