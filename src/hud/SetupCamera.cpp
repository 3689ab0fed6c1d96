#include "hud/SetupCamera.h"

#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace lumvale {

namespace {

SetupCamera*& Active()
{
    static SetupCamera* active = nullptr;
    return active;
}

} // namespace

SetupCamera* SetupCamera::Current()
{
    return Active();
}

void SetupCamera::OnEnable()
{
    Active() = this;
    Refresh();
}

void SetupCamera::OnDisable()
{
    if (Active() == this)
        Active() = nullptr;
}

void SetupCamera::Refresh()
{
    auto* ui = engine::UISystem::Current();
    if (!camera || !ui)
        return;
    const auto& screen = ui->Screen();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    camera->SetPixelSize(screen.width, screen.height);
    // The canvas takes its scale only when it is laid out, which waits for a draw or a pointer
    // probe; a camera sized from a stale scale would move the board under a held press.
    ui->Layout();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    camera->orthographicSize = static_cast<float>(screen.height) / scale / 2;
}

engine::Vector3 SetupCamera::ScreenToWorld(float x, float yDown) const
{
    if (!camera)
        return {};
    // The board camera looks straight down its axis, so a pixel is a fixed number of units; working
    // from the screen's centre keeps whole pixels whole units.
    const float width = static_cast<float>(camera->PixelWidth()), height = static_cast<float>(camera->PixelHeight());
    const float unitsPerPixel = camera->orthographicSize * 2 / height;
    const auto centre = camera->GetTransform().Position();
    return { centre.x + (x - width / 2) * unitsPerPixel, centre.y + (height / 2 - yDown) * unitsPerPixel, 0 };
}

Vector3 SetupCamera::PointerWorldPosition() const
{
    const auto& input = engine::Input::Current();
    return ScreenToWorld(input.PointerX(), input.PointerY());
}

} // namespace lumvale
