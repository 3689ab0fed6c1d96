#pragma once

#include "platform/core/Event.h"

#include <string>

namespace lumvale {

// The lobby as the screens of the HUD see it: the main screen leaves it for the board when Play is
// pressed, and the reward screens tell it from the game screen. The lobby itself lives with the
// postcards.
class IMetagameLobby {
public:
    struct GameScreenTransitionArgs {
        std::string screenSource;
    };

    // Held while the board's rewards play out over the lobby and game screens.
    static constexpr const char* MetagameInputString = "metagame_input";

    virtual ~IMetagameLobby() = default;

    virtual bool IsLoaded() const = 0;

    engine::Event<IMetagameLobby&, const GameScreenTransitionArgs&> ClickedPlay;
    engine::Event<> StartRefresh;
    engine::Event<> Loaded;
};

} // namespace lumvale
