#pragma once

namespace orvani {

// The screen density, with remote per-model overrides and a built-in table for models whose
// reported density is wrong.
class OVSScreen {
public:
    static float dpi();
    // Forgets the overrides and the remote-config subscription.
    static void Reset();
};

} // namespace orvani
