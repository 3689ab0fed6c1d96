#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

// The server demands a newer version: the popup only leads to the store page and stays until the
// app is left.
class ForceUpdatePopup : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void OpenStore();
    // Neither the back key nor any close control removes it.
    void Close() override { }
    std::optional<orvani::analytics::Event> ScreenShownEvent() override;
};

} // namespace lumvale
