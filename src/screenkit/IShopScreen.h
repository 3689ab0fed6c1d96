#pragma once

namespace lumvale {

// Marks the shop's screens, whatever their design, for code below the shop that must recognise one.
class IShopScreen {
public:
    virtual ~IShopScreen() = default;
};

} // namespace lumvale
