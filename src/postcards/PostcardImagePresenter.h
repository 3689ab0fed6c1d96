#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"
#include "progression/PostcardTriggerResolver.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class BoxCollider2D;
class Camera;
class CameraTarget;
class SpriteRenderer;
class Texture;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

class ICutsceneSource;
class MetagameItemPresenter;
class Order;
class ParallelGaussianBlur;
class Postcard;

// The current postcard's scene behind the lobby: a still perspective camera in front of a container
// that moves to pan and zoom, following an invisible target that input and the game steer.
class PostcardImagePresenter : public engine::Component {
public:
    enum class Mode { Focusing = 0, PlayerControl = 1, OrderComplete = 2 };

    static constexpr double DoubleClickTime = 0.25;
    static constexpr float DoubleClickDistance = 50; // screen pixels
    static constexpr float PinchInputCooldown = 0.05f;
    // While a drag is held the vertical limit widens by this times the horizontal margin, scaled by
    // world units per pixel, as the scene's design has it.
    static constexpr float DragVerticalMarginFactor = 2;

    engine::Transform* target = nullptr;
    engine::Camera* metagameCamera = nullptr;
    engine::Transform* postcardContainer = nullptr;
    engine::BoxCollider2D* dragCollider = nullptr;
    ParallelGaussianBlur* parallelGaussianBlur = nullptr;
    engine::SpriteRenderer* foreground = nullptr;
    // Rasterises the snapshot.
    engine::CameraTarget* cameraTarget = nullptr;
    std::array<int, 2> postcardDimensions { 1080, 1440 };
    float zoomOnScreenEnter = 0.95f;
    float maxZoomInZ = 0.5f;
    float zoomSpeed = 250;
    float focusOnOrderMoveTime = 0, focusOnOrderZoomTime = 0;
    float playerTouchMoveTime = 0, playerTouchZoomTime = 0;
    float orderCompleteMoveTime = 0, orderCompleteZoomTime = 0;
    float delayBeforeSequenceStart = 0.3f, delayBeforeItemAnimation = 1, delayAfterItemAnimation = 1;

    engine::Event<PostcardImagePresenter&> ItemAnimationStart;
    engine::Event<PostcardImagePresenter&> ItemAnimationComplete;

    void Initialize(std::shared_ptr<const Postcard> postcard, const ICutsceneSource& cutscenes);
    void Populate();
    // The foreground shows only with a sprite.
    void SetForeground(std::shared_ptr<engine::Sprite> sprite);
    void SetViewTarget(const Order& order);
    // Plays the reveal of an order's or scene change's props; false when none is listed under it.
    bool SetOrderComplete(const std::string& id);
    void SetInteractable(bool on);
    // Seconds the move back to the height fit needs.
    float ResetPosition();
    // A quarter-screen snapshot of the scene, blurred; the caller owns it.
    std::shared_ptr<engine::Texture> GetBlurredImage();

    // Pointer input on the drag area; screen pixels from the bottom-left.
    void OnPointerDown(int pointerId, engine::Vector2 screen);
    void OnPointerUp(int pointerId, engine::Vector2 screen);
    void OnDrag(int pointerId, engine::Vector2 screen);

    engine::Camera* Camera() const { return metagameCamera; }
    engine::Transform* PostcardContainer() const { return postcardContainer; }
    float ZoomValue() const { return zoomValue_; }
    Mode CurrentMode() const { return mode_; }
    const PostcardTriggerResolver* Resolver() const { return resolver_ ? &*resolver_ : nullptr; }
    const std::map<std::string, std::vector<MetagameItemPresenter*>>& GetItemPresenters() const { return index_; }
    bool PositionIsReset() const;
    bool IsDraggingOrZooming() const { return dragging_; }
    engine::Vector3 HeightFitPosition() const { return heightFitPosition_; }
    engine::Vector3 WidthFitPosition() const { return widthFitPosition_; }

protected:
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Touch {
        int id;
        engine::Vector2 position;
    };

    std::unordered_set<std::string> ResolvedChanges() const;
    bool AllReached(const MetagameItemPresenter& item, const std::unordered_set<std::string>& resolved,
        const std::string& revealing) const;
    void ClampTarget();
    engine::Vector3 WorldAtContainerDepth(engine::Vector2 screen) const;
    engine::Task<> RevealSequence(std::vector<MetagameItemPresenter*> revealed, float zoomTime);

    std::shared_ptr<const Postcard> postcard_;
    const ICutsceneSource* cutscenes_ = nullptr;
    std::optional<PostcardTriggerResolver> resolver_;
    std::map<std::string, std::vector<MetagameItemPresenter*>> index_;
    engine::Vector3 heightFitPosition_;
    engine::Vector3 widthFitPosition_;
    Mode mode_ = Mode::Focusing;
    engine::Vector2 positionVelocity_;
    float zoomVelocity_ = 0;
    float currentMoveTime_ = 0;
    float currentZoomTime_ = 0;
    std::vector<Touch> touches_;
    bool dragging_ = false;
    engine::Vector2 startOfDragPosition_;
    float inputCooldown_ = 0;
    double lastReleaseTime_ = -1e9;
    engine::Vector3 lastReleasePosition_;
    float startPinchDistance_ = 0;
    float previousPinchDistance_ = 0;
    float deltaPinchDistance_ = 0;
    float zoomValue_ = 0;
    // The target lives apart from the scene; it goes with it unless a scene unload took it first.
    engine::Handle<engine::GameObject> targetObject_;
    engine::TaskScope scope_;
};

} // namespace lumvale
