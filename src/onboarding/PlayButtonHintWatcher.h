#pragma once

#include "hud/IPlayButtonHint.h"
#include "onboarding/HintWatcher.h"

#include <cstdint>

namespace lumvale {

class HintManager;
class PostcardAlbum;

// On the first postcard with exactly one order done, pulses the lobby's Play. Starts paused; the
// lobby resumes it while it is on top.
class PlayButtonHintWatcher final : public HintWatcher, public IPlayButtonHint {
public:
    static constexpr std::int32_t HintOrderCompleteCount = 1;
    static constexpr std::int32_t HintPostcardCount = 1;

    PlayButtonHintWatcher(HintManager& manager, INavigation& navigation, PostcardAlbum& album, const Data& data);

    void Tick(bool& canProceed) override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    bool SetPlayButtonHintAnimation();
    bool IsPaused() const { return paused; }

private:
    INavigation& navigation_;
    PostcardAlbum& album_;
    float playButtonHintCooldownTime_;
};

} // namespace lumvale
