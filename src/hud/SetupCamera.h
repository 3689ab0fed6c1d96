#pragma once

#include "board/IBoardCamera.h"
#include "platform/scene/Component.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace lumvale {

// The board camera: orthographic, half as high as the main canvas, so one world unit is one canvas
// unit and board positions can be compared with canvas points. Follows the screen every frame.
class SetupCamera final : public engine::Component, public IBoardCamera {
public:
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;

    // The active board camera of the scene; the host draws world renderers through it.
    static SetupCamera* Current();

    // Screen pixels as the input gives them (y down) to a board world point with z 0.
    engine::Vector3 ScreenToWorld(float x, float yDown) const;
    Vector3 PointerWorldPosition() const override;
    // Matches the camera to the screen and the canvas height.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

} // namespace lumvale
