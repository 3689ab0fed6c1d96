#pragma once

namespace lumvale {

// The sorting layer of what stands for the system's own windows (a permission prompt, the support
// desk, an advert): above every screen, the tutorial's raised targets and its pointer, so a tutorial
// never draws over them or takes the taps meant for them.
inline constexpr const char* SystemSortingLayer = "System";

} // namespace lumvale
