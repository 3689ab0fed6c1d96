#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace lumvale {

class INavigation;
class LumvaleApplication;

// Ties one scene to the game's ads manager: the scene is marked loaded while this lives and
// unloading when it goes, the between-ads counters are registered once the start-up has pushed the
// main screen, the lobby's Play asks for its interstitial before the board opens, and a rewarded
// video the player started that cannot be displayed opens the failed-video popup. The game's own
// interstitials wait while a reward screen, a tutorial or a cutscene is on: only the board or the
// lobby, free of both, may be covered.
class GameAdverts final : public engine::Component {
public:
    GameAdverts(LumvaleApplication& application, INavigation& navigation);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool HoldsInterstitials() const;

    INavigation& navigation_;
    engine::Subscription started_;
    engine::Subscription screenPushed_;
    engine::Subscription lobbyPlay_;
    engine::Subscription failedToDisplay_;
};

} // namespace lumvale
