#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {
class Label;
}

namespace lumvale {

// The frame rate, measured over UpdateRate seconds of unscaled frame time whether or not it is
// shown, and drawn above everything at the top-left corner while Visible.
class FPSCounter final : public engine::Component {
public:
    // Makes the counter with its own top-most canvas in the scene.
    static FPSCounter& Create();

    float UpdateRate = 0.5f;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    std::int32_t Fps() const { return fps_; }
    const engine::Label* Text() const { return label_; }

protected:
    void Update() override;

private:
    void Show();

    engine::Label* label_ = nullptr;
    bool visible_ = false;
    std::int32_t fps_ = 0;
    std::int32_t frames_ = 0;
    double elapsed_ = 0;
};

} // namespace lumvale
