#pragma once

#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

class UIScreenWithoutIntent;

struct NextPostcardDownloadFinishedScreenIntent {
    // The lobby or game screen the message is shown over.
    UIScreenWithoutIntent* SourceScreen = nullptr;
};

// The next postcard's art has finished downloading: the player can move on to it.
class NextPostcardDownloadFinishedScreen : public UIScreen<NextPostcardDownloadFinishedScreenIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();
};

} // namespace lumvale
