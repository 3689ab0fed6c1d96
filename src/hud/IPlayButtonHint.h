#pragma once

namespace lumvale {

// The hint over the lobby's Play, run above the HUD: the lobby lets it run while it is on top and
// ready, and holds it otherwise.
class IPlayButtonHint {
public:
    virtual ~IPlayButtonHint() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

} // namespace lumvale
