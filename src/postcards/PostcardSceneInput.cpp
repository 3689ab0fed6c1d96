/*
 * Routes each frame's pointer events to the postcard scene, remembering in held_ the pointers
 * whose press the scene accepted. Only those ids get moves and a release, so a drag begun on a
 * canvas does not reach the scene, while one begun on the scene continues even over a canvas.
 */
#include "postcards/PostcardSceneInput.h"

#include "platform/render/Input.h"
#include "platform/scene/Collider2D.h"
#include "platform/ui/UISystem.h"
#include "postcards/PostcardImagePresenter.h"

#include <algorithm>

namespace lumvale {

void PostcardSceneInput::Update()
{
    auto* ui = engine::UISystem::Current();
    if (!presenter || !ui)
        return;
    // On a screen 1920 high, an event at y 300 becomes 1620 from the bottom.
    const float height = static_cast<float>(ui->Screen().height);
    for (const auto& event : engine::Input::Current().Events()) {
        // Backends give y down; the scene works from the bottom-left.
        const engine::Vector2 point { event.x, height - event.y };
        const auto held = std::find(held_.begin(), held_.end(), event.pointerId);
        switch (event.type) {
        case engine::PointerEvent::Type::Down: {
            const bool open = presenter->dragCollider && presenter->dragCollider->IsActiveAndEnabled();
            if (held == held_.end() && open && ui->RaycastAll(point).empty()) {
                held_.push_back(event.pointerId);
                presenter->OnPointerDown(event.pointerId, point);
            }
            break;
        }
        case engine::PointerEvent::Type::Move:
            if (held != held_.end())
                presenter->OnDrag(event.pointerId, point);
            break;
        case engine::PointerEvent::Type::Up:
            if (held != held_.end()) {
                held_.erase(held);
                presenter->OnPointerUp(event.pointerId, point);
            }
            break;
        }
    }
}

void PostcardSceneInput::OnApplicationFocus(bool focused)
{
    // Presses held before focus returned are dropped without OnPointerUp; their ids need a new
    // press to count again.
    if (focused)
        held_.clear();
}

} // namespace lumvale
