#pragma once

#include "platform/render/Input.h"

#include <optional>
#include <vector>

namespace engine {

// Which orientations the screen may turn to on its own.
struct AutorotateSettings {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
    bool operator==(const AutorotateSettings&) const = default;
};

// Requests to turn the screen. The game only records them; the desktop backend takes the pending
// ones each frame (its window stays upright).
class OrientationRequests {
public:
    struct Request {
        std::optional<ScreenOrientation> orientation;
        std::optional<AutorotateSettings> autorotate;
    };

    static OrientationRequests& Current();

    void SetOrientation(ScreenOrientation orientation);
    void SetAutorotate(AutorotateSettings allowed);
    ScreenOrientation Orientation() const { return orientation_; }
    const AutorotateSettings& Autorotate() const { return autorotate_; }

    const std::vector<Request>& Pending() const { return pending_; }
    // The pending requests in the order made; none remain afterwards.
    std::vector<Request> TakePending();

private:
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    AutorotateSettings autorotate_;
    std::vector<Request> pending_;
};

} // namespace engine
