#include "platform/render/Input.h"

namespace engine {

void Input::BeginFrame()
{
    events_.clear();
    backDown_ = false;
    pressed_ = false;
    released_ = false;
    focusChange_.reset();
    pauseChange_.reset();
}

void Input::Push(const PointerEvent& event)
{
    events_.push_back(event);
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

} // namespace engine
