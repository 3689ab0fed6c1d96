#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

namespace lumvale {

// One control point of a UIFollowPath, with mirrored handles; reports when it moves or its handles change.
class UIFollowPathControlPoint : public engine::Component {
public:
    engine::Event<> OnChanged;

    engine::Vector3 InHandle() const { return inHandle_; }
    engine::Vector3 OutHandle() const { return outHandle_; }
    engine::Vector3 GlobalInHandlePosition() const;
    engine::Vector3 GlobalOutHandlePosition() const;
    // Each sets one handle and mirrors the other.
    void SetInHandle(engine::Vector3 handle);
    void SetOutHandle(engine::Vector3 handle);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 inHandle_ { -1, 0, 0 };
    engine::Vector3 outHandle_ { 1, 0, 0 };
    engine::Vector3 cachedPosition_;
};

} // namespace lumvale
