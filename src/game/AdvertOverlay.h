#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
} // namespace engine

namespace lumvale {

// The advert the mediation SDK stand-in is playing, drawn above every screen: placeholder art, the
// seconds left and a Close button that ends it early (no reward). Hidden while nothing plays.
class AdvertOverlay final : public engine::Component {
public:
    static constexpr int SortingOrder = 32000;

    // Its own root canvas, so it sorts above the main canvas and its input blocker.
    static AdvertOverlay& Create();

    engine::GameObject* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Label* countdown = nullptr;
    engine::Button* closeButton = nullptr;

    // The countdown's text for the seconds left.
    static std::string CountdownText(double secondsLeft);

protected:
    void Start() override;
    void Update() override;
};

} // namespace lumvale
