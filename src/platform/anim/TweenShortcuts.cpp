/*
 * Wraps a component property in a getter and a setter and hands both to Tweens::To. The getter
 * runs when the tween starts rather than here, so a delayed tween sets out from the value the
 * property has by then.
 */
#include "platform/anim/TweenShortcuts.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Tween TweenPosition(Transform& transform, Vector3 to, float seconds)
{
    // The lambdas hold a bare pointer, which keeps nothing alive; SetTarget below ties the tween
    // to the transform, so they are not run on a destroyed one.
    auto* t = &transform;
    return Tweens::To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, seconds)
        .SetTarget(transform);
}

Tween TweenLocalPosition(Transform& transform, Vector3 to, float seconds)
{
    auto* t = &transform;
    return Tweens::To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, seconds)
        .SetTarget(transform);
}

Tween TweenScale(Transform& transform, Vector3 to, float seconds)
{
    auto* t = &transform;
    return Tweens::To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, seconds)
        .SetTarget(transform);
}

Tween TweenLocalRotation(Transform& transform, Vector3 toDegrees, float seconds)
{
    auto* t = &transform;
    return Tweens::To(
        [t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, toDegrees, seconds)
        .SetTarget(transform);
}

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds)
{
    auto* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to, seconds)
        .SetTarget(rect);
}

Tween TweenAlpha(CanvasGroup& group, float to, float seconds)
{
    auto* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, seconds).SetTarget(group);
}

// Touches only the alpha channel, so a color change made elsewhere during the fade survives.
// TweenColor writes the whole color, alpha included, so the two compete when run on one graphic.
Tween TweenAlpha(Graphic& graphic, float to, float seconds)
{
    auto* g = &graphic;
    return Tweens::To([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, to, seconds).SetTarget(graphic);
}

Tween TweenColor(Graphic& graphic, Color to, float seconds)
{
    auto* g = &graphic;
    return Tweens::To([g] { return g->color; }, [g](Color v) { g->color = v; }, to, seconds).SetTarget(graphic);
}

} // namespace engine
