#pragma once

namespace tw::state {
class Store;
}

namespace tw::settings {

// The periods, in months, that the slider offers.
inline constexpr int kFewestExpiredFilesMonths = 1;
inline constexpr int kMostExpiredFilesMonths = 9;

// The stored period, inside the slider's range. A stored value outside it (edited by hand, or
// left by another version) would otherwise have the synchronisation remove documents the moment
// they expire, or keep them longer than any choice the settings offer.
int storedExpiredFilesPeriod();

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
