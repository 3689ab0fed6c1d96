#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class Order;

// Keeps a screen-space element over a point of the world as a camera sees it.
class FollowWorldSpaceObject : public engine::Component {
public:
    engine::Transform* target = nullptr;
    engine::Camera* worldCamera = nullptr;

protected:
    void LateUpdate() override;
};

// A lobby button floating over the props of a current story order: its task counter and ring,
// and an edge arrow pointing at the prop while it is off screen.
class MetagameOrderButton : public engine::Component {
public:
    static constexpr float ScreenEdge = 0.01f; // viewport margin beyond which a prop counts as off screen
    static constexpr float RingStart = 0.13f;
    static constexpr float RingSpan = 0.74f;

    // Builds the button template under a parent.
    class Factory {
    public:
        struct Settings {
            float size = 150;
        };
        Factory() = default;
        explicit Factory(Settings settings)
            : settings_(settings)
        { }
        MetagameOrderButton& Create(engine::Transform& parent, engine::Camera& mainCamera) const;

    private:
        Settings settings_;
    };

    std::string Id;
    std::shared_ptr<lumvale::Order> Order;

    engine::Button* button = nullptr;
    engine::GameObject* normalButtonContainer = nullptr;
    engine::GameObject* offScreenButtonContainer = nullptr;
    engine::Transform* offScreenButtonIcon = nullptr;
    engine::Label* taskCounterLabel = nullptr;
    engine::Image* radialProgressIcon = nullptr;
    engine::Image* radialProgressReadyToCompleteIcon = nullptr;

    engine::Event<const std::shared_ptr<lumvale::Order>&> Clicked;

    void Initialize(engine::Transform& parent, engine::Camera& mainCamera);
    // Also again to update the progress.
    void Show(std::shared_ptr<lumvale::Order> order);
    void Hide();
    void SetButtonInteractionState(bool interactable);
    void OnClick();

    float Percentage() const { return percentage_; }
    float RemapedValue() const { return remapedValue_; }
    bool IsOffScreen() const { return offScreen_; }
    engine::Animator* GetAnimator() const { return animator_; }
    FollowWorldSpaceObject* Follower() const { return follow_; }

protected:
    void LateUpdate() override;

private:
    float percentage_ = 0;
    float remapedValue_ = 0;
    bool offScreen_ = false;
    engine::Animator* animator_ = nullptr;
    FollowWorldSpaceObject* follow_ = nullptr;
    engine::Camera* mainCamera_ = nullptr;
};

} // namespace lumvale
