#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

class MetagameItemPositionMarker;
class PolygonShapeToMesh;

// A prop of the postcard scene that appears (or goes away) once the story orders or scene
// changes it names are reached.
class MetagameItemPresenter : public engine::Component {
public:
    enum class ItemType { StartsInvisibleAndGetsAdded = 0, StartsVisibleAndGetsRemoved = 1 };

    // One or more ids separated by ",".
    std::string Id;
    ItemType itemType = ItemType::StartsInvisibleAndGetsAdded;
    engine::GameObject* mainContainer = nullptr;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> idleAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;
    std::shared_ptr<engine::AnimationClip> offAnimation;
    MetagameItemPositionMarker* postcardContainerPositionMarker = nullptr;
    engine::Transform* orderButtonPoint = nullptr;
    // The outline the prop's sparkles emit from, or none.
    PolygonShapeToMesh* shapeOutline = nullptr;

    // The trimmed parts of an id list; none for an empty text.
    static std::vector<std::string> ParseIds(std::string_view text);

    // The state without animation: shown when awarded for an added prop, when not for a removed one.
    void Initialize(bool awarded);
    // The one-way transition of the prop.
    void Collect();
    void Show();
    void Hide();
    void SetOn();
    void SetOff();

    bool HasId() const;
    bool HasId(const std::string& id) const;
    const std::vector<std::string>& GetIds() const;
    bool HasOrderButtonPosition() const { return orderButtonPoint != nullptr; }
    engine::Transform& OrderButtonPosition() const;
    bool HasPositionMarker() const { return postcardContainerPositionMarker != nullptr; }
    engine::Vector3 PostcardContainerPosition() const;

protected:
    void Awake() override;

private:
    void PlayThenQueue(
        const std::shared_ptr<engine::AnimationClip>& first, const std::shared_ptr<engine::AnimationClip>& then);

    mutable std::vector<std::string> ids_;
    mutable bool parsed_ = false;
    engine::Animation* animation_ = nullptr;
};

} // namespace lumvale
