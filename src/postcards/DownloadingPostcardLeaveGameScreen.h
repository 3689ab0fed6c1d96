#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

// Asked before the back key quits while the next postcard downloads: Exit quits, closing returns
// to the lobby.
class DownloadingPostcardLeaveGameScreen : public UIScreen<EmptyIntent> {
public:
    static constexpr const char* MessageText = "The next party is still downloading.\nLeave the game anyway?";

    static std::shared_ptr<const ScreenTemplate> Template();

    void OnClickExit();
};

} // namespace lumvale
