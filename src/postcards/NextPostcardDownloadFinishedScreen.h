#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"
#include "platform/scene/Handle.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace engine {
class Label;
}

namespace lumvale {

class UIScreenWithoutIntent;

struct NextPostcardDownloadFinishedScreenIntent {
    // The screen on top when the download finished: the lobby, the game screen or a popup.
    UIScreenWithoutIntent* SourceScreen = nullptr;
};

// The next postcard's art has finished downloading. Its button leaves the board for the lobby
// once the board is on top again.
class NextPostcardDownloadFinishedScreen : public UIScreen<NextPostcardDownloadFinishedScreenIntent> {
public:
    static constexpr const char* MetagameScreenFinishedDownloadLabelText
        = "The party has finished downloading and is ready to play.";
    static constexpr const char* GameScreenFinishedDownloadLabelText
        = "The party has finished downloading and is ready to play. Head to the Home screen to continue the story!";

    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Handle<engine::Label> label;

    void OnGoToPostcardClick();

protected:
    void OnScreenLoading() override;

private:
    static engine::Task<> GoToPostcard(
        NextPostcardDownloadFinishedScreen* self, INavigation* navigation, engine::CancellationToken token);
    // Waits a frame at a time while a board screen is in the stack; pops to the root once it is on top.
    static engine::Task<> PopToRootAsync(INavigation* navigation, engine::CancellationToken token);

    bool leaving_ = false;
};

} // namespace lumvale
