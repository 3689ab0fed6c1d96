/*
 * Turns mouse calls into pointer events, with a point-mirrored second pointer while a Ctrl press
 * lasts.
 */
#include "platform/render/MousePointers.h"

namespace engine {

void MousePointers::Down(Input& input, float x, float y, bool ctrl, float screenWidth, float screenHeight)
{
    input.Push({ PointerEvent::Type::Down, 0, x, y });
    // Ctrl and the screen size are fixed at the press, so later events mirror alike. On 800x600,
    // (100, 50) puts pointer 1 at (700, 550).
    mirrored_ = ctrl;
    width_ = screenWidth;
    height_ = screenHeight;
    if (mirrored_)
        input.Push({ PointerEvent::Type::Down, 1, width_ - x, height_ - y });
}

void MousePointers::Move(Input& input, float x, float y)
{
    input.Push({ PointerEvent::Type::Move, 0, x, y });
    if (mirrored_)
        input.Push({ PointerEvent::Type::Move, 1, width_ - x, height_ - y });
}

void MousePointers::Up(Input& input, float x, float y)
{
    input.Push({ PointerEvent::Type::Up, 0, x, y });
    if (mirrored_)
        input.Push({ PointerEvent::Type::Up, 1, width_ - x, height_ - y });
    mirrored_ = false;
}

} // namespace engine
