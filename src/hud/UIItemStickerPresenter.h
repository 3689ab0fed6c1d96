#pragma once

#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Image;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

// One item's sticker: the item's icon in a socket whose background follows the discovery level
// (empty, ready to collect, filled with a sticker picture, or the item being inspected). The album
// collects a ready sticker; the item lines of the info popup show them as they are.
class UIItemStickerPresenter : public engine::Component {
public:
    struct Data {
        Data() = default;
        Data(std::string itemId, bool ignoreDiscoveryLevel, bool ignoreReadyForCollectionState, bool isBeingInspected,
            engine::Transform& parent)
            : ItemId(std::move(itemId))
            , IgnoreDiscoveryLevel(ignoreDiscoveryLevel)
            , IgnoreReadyForCollectionState(ignoreReadyForCollectionState)
            , IsBeingInspected(isBeingInspected)
            , Parent(&parent)
        { }
        std::string ItemId;
        bool IgnoreDiscoveryLevel = false;
        bool IgnoreReadyForCollectionState = false;
        bool IsBeingInspected = false;
        engine::Transform* Parent = nullptr;
        bool ShowInfoPopup = false;
        std::string SourceId;
        std::string ButtonId;
    };

    static constexpr int DefaultSortingOrderDuringCollect = 100;

    // The stock sticker at a side length, placed under data.Parent and populated.
    static UIItemStickerPresenter& Create(const Data& data, const UIItemPresenter::Services& services, float size);

    engine::Event<UIItemStickerPresenter&, const std::string&> Clicked;

    // Set by the template.
    engine::Transform* itemContainer = nullptr;
    engine::GameObject* stickerEmptyBackground = nullptr;
    engine::GameObject* stickerReadyToCollectBackground = nullptr;
    engine::GameObject* stickerFilledBackground = nullptr;
    engine::GameObject* stickerCurrentItemBackground = nullptr;
    engine::Image* stickerImage = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> stickerSprites;
    float paddingInSocket = 0;
    float paddingOnSticker = 0;
    std::shared_ptr<engine::AnimationClip> collectAnimation;
    std::shared_ptr<engine::AnimationClip> readyToCollectAnimation;
    engine::Animation* stickerAnimationPlayer = nullptr;
    int sortingOrderDuringCollectAnimation = DefaultSortingOrderDuringCollect;

    void Initialize(const Data& data, const UIItemPresenter::Services& services);
    void Populate(const std::string& itemId);
    void SetState(UIItemState state);
    // Fills the sticker and plays its collect clip drawn above its neighbours.
    void Collect();
    void PlayReadyToCollectAnimation();

    UIItemState State() const { return currentState_; }
    const std::string& ItemId() const { return itemId_; }
    UIItemPresenter* Icon() const { return icon_; }
    bool IsCollecting() const { return collecting_; }

protected:
    void OnEnable() override;

private:
    static engine::Task<> CollectRoutine(UIItemStickerPresenter* self);

    Data data_;
    UIItemPresenter::Services services_;
    std::string itemId_;
    UIItemPresenter* icon_ = nullptr;
    engine::Subscription iconClicked_;
    UIItemState currentState_ = UIItemState::Normal;
    bool collecting_ = false;
    engine::TaskScope routines_;
};

} // namespace lumvale
