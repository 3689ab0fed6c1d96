/*
 * Gathers a frame's input and keeps track of which Input is current. Events arrive through Push
 * after BeginFrame has emptied the last frame's, and each registered Input remembers the one it
 * replaced.
 */
#include "platform/render/Input.h"

#include <algorithm>

namespace engine {

namespace {

Input*& CurrentInput()
{
    static Input* current = nullptr;
    return current;
}

} // namespace

Input::Input()
    : previous_(CurrentInput())
{
    CurrentInput() = this;
}

Input::Input(Detached)
    : registered_(false)
{ }

Input::~Input()
{
    if (registered_ && CurrentInput() == this)
        CurrentInput() = previous_;
}

const Input& Input::Current()
{
    // Built detached, since the public constructor would make this placeholder the current input.
    static const Input none { Detached {} };
    return CurrentInput() ? *CurrentInput() : none;
}

// The held state and pointer position stay, because a resting finger sends no new event.
void Input::BeginFrame()
{
    events_.clear();
    backDown_ = false;
    typed_.clear();
    returnDown_ = false;
    pressed_ = false;
    released_ = false;
    focusChange_.reset();
    pauseChange_.reset();
}

void Input::Push(const PointerEvent& event)
{
    events_.push_back(event);
    // Other pointers appear only in Events. A press and release within one frame set both flags
    // and leave held_ false.
    if (event.pointerId != 0)
        return;
    x_ = event.x;
    y_ = event.y;
    if (event.type == PointerEvent::Type::Down) {
        held_ = true;
        pressed_ = true;
    } else if (event.type == PointerEvent::Type::Up) {
        held_ = false;
        released_ = true;
    }
}

Rect ScreenMetrics::SafeArea() const
{
    const Rect screen { 0, 0, static_cast<float>(width), static_cast<float>(height) };
    if (!safeArea)
        return screen;
    // An all-zero report is passed on as it is: it means "not known", not "no room".
    if (*safeArea == Rect {})
        return *safeArea;
    return Rect::Intersect(*safeArea, screen);
}

void ScreenMetrics::SetInsets(float top, float bottom)
{
    const float h = static_cast<float>(height);
    top = std::clamp(top, 0.0f, h);
    // The bottom gets only what the top leaves, so the height cannot go negative: 1920 less 100
    // and 50 leaves 1770, starting at y = 50.
    bottom = std::clamp(bottom, 0.0f, h - top);
    safeArea = Rect { 0, bottom, static_cast<float>(width), h - top - bottom };
}

} // namespace engine
