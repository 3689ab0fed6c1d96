#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "screenkit/BezierPath.h"
#include "screenkit/UIFollowPathControlPoint.h"

#include <cstdint>
#include <vector>

namespace lumvale {

// Places a target element on the path through its control-point objects at the parameter `time`,
// which an animation or code changes; moving a control point re-bakes the path.
class UIFollowPath : public engine::Component {
public:
    std::int32_t pixelsPerUnit = 1;
    engine::Transform* target = nullptr;
    float time = 0;

    std::vector<UIFollowPathControlPoint*>& ControlPoints() { return controlPoints_; }
    const BezierPath& Path() const { return path_; }
    void UpdatePath();
    void UpdateTarget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<UIFollowPathControlPoint*> controlPoints_;
    BezierPath path_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace lumvale
