#pragma once

namespace tw::state {
class Store;
}

namespace tw::help {

// Which of the two sections of Help is open.
class HelpModel {
public:
    virtual ~HelpModel() = default;
    virtual void setBoolHelpExpandedTileIcons(state::Store& handle, bool value) = 0;
    virtual void setBoolHelpExpandedTileColors(state::Store& handle, bool value) = 0;
};

class HelpModelImp : public HelpModel {
public:
    void setBoolHelpExpandedTileIcons(state::Store& handle, bool value) override;
    void setBoolHelpExpandedTileColors(state::Store& handle, bool value) override;
};

}  // namespace tw::help
