#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class RectTransform;

// Drags its content inside the viewport; after release the content keeps moving and slows down
// (inertia), and springs back inside the viewport (elastic) or stops at its edges (clamped).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the velocity left after one second
    Vector2 velocity;
    // Raised whenever the content moved: by a drag, its inertia or anything else.
    UIEvent<Vector2> onValueChanged;

    // 0 at the left/bottom end, 1 at the right/top end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity = { 0, 0 }; }
    bool Dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform& View() const;
    // How far the content must move to be back inside the viewport on each axis.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    // Where the content was when onValueChanged last reported, so moves made by others (a tween)
    // are reported too.
    Vector2 reportedPosition_;
    float dragScale_ = 1;
};

} // namespace engine
