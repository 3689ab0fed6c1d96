#pragma once

namespace lumvale {

// Ends the order lesson when the player completes the first story order from the lobby's popup
// instead of on the board; answered by the tutorials, composed in the game.
class IOrderTutorialCompletion {
public:
    virtual ~IOrderTutorialCompletion() = default;
    virtual void CompleteOrderTutorial() = 0;
};

} // namespace lumvale
