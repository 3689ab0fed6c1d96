#pragma once

#include "hud/IAboveTopBar.h"
#include "screenkit/UIScreen.h"

namespace lumvale {

// A screen whose template says whether it lies above the top bar.
template <class T> class BaseScreen : public UIScreen<T>, public IAboveTopBar {
public:
    // Designer setting.
    bool aboveTopBar = false;

    bool AboveTopBar() const override { return aboveTopBar; }
};

} // namespace lumvale
