/*
 * Reports display measures; the scale factor is relative to Android's 160 dpi baseline, so 320 dpi
 * gives 2.0.
 */
#pragma once

#include "services/core/OVSScreen.h"

namespace orvani {

class DeviceDisplay {
public:
    static float width();
    static float height();
    static float scaleFactor() { return OVSScreen::dpi() / 160.0f; }
    static float nativeScaleFactor() { return OVSScreen::dpi() / 160.0f; }
    static int statusBarHeightInPixels() { return 0; }
};

} // namespace orvani
