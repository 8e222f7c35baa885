#pragma once

namespace tw::state {
class Store;
}

namespace tw::settings {

// The expired-files period: the value in force and the one the slider was last dragged to.
class ExpiredFilesDeletionModel {
public:
    virtual ~ExpiredFilesDeletionModel() = default;
    virtual void setSliderValue(state::Store& ref, double value) = 0;
    virtual void setSliderTempValue(state::Store& ref, double value) = 0;
};

class ExpiredFilesDeletionMethodImp : public ExpiredFilesDeletionModel {
public:
    void setSliderValue(state::Store& ref, double value) override;
    void setSliderTempValue(state::Store& ref, double value) override;
};

}  // namespace tw::settings
