#pragma once

#include "platform/anim/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

// Tweens of common properties; each has its component as target, so it dies with it.
Tween TweenPosition(Transform& transform, Vector3 to, float seconds);
Tween TweenLocalPosition(Transform& transform, Vector3 to, float seconds);
Tween TweenScale(Transform& transform, Vector3 to, float seconds);
// Local Euler angles in degrees, interpolated per axis from the current angles.
Tween TweenLocalRotation(Transform& transform, Vector3 toDegrees, float seconds);
Tween TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds);
Tween TweenAlpha(CanvasGroup& group, float to, float seconds);
Tween TweenAlpha(Graphic& graphic, float to, float seconds);
Tween TweenColor(Graphic& graphic, Color to, float seconds);

} // namespace engine
