/*
 * Sets the edges of a rectangle through its two corner offsets; the single-edge setters read the
 * other axis back and keep it, and each call returns the same rectangle for chaining.
 */
#include "hud/UIRectExtensions.h"

namespace lumvale {

engine::RectTransform& UIRectExtensions::Left(engine::RectTransform& rect, float x)
{
    rect.SetOffsetMin({ x, rect.OffsetMin().y });
    return rect;
}

engine::RectTransform& UIRectExtensions::Right(engine::RectTransform& rect, float x)
{
    // Negated because the upper corner's offset points outward: an inset of 12 is stored as -12.
    rect.SetOffsetMax({ -x, rect.OffsetMax().y });
    return rect;
}

engine::RectTransform& UIRectExtensions::Top(engine::RectTransform& rect, float y)
{
    rect.SetOffsetMax({ rect.OffsetMax().x, -y });
    return rect;
}

engine::RectTransform& UIRectExtensions::Bottom(engine::RectTransform& rect, float y)
{
    rect.SetOffsetMin({ rect.OffsetMin().x, y });
    return rect;
}

engine::RectTransform& UIRectExtensions::SetPaddingOnAllSides(engine::RectTransform& rect, float padding)
{
    rect.SetOffsetMax({ padding, -padding });
    rect.SetOffsetMin({ -padding, padding });
    return rect;
}

} // namespace lumvale
