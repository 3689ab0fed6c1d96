#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace lumvale {

// Where the postcard's container goes to frame a scene object.
class MetagameItemPositionMarker : public engine::Component {
public:
    engine::Vector3 Position() const { return GetTransform().Position(); }
};

} // namespace lumvale
