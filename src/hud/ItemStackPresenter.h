/*
 * Declares the pile's view, its tuning values and the state that ties cards to the stock. Build
 * fills the public object and clip pointers, and Initialize fills the private service pointers.
 * Cards are kept in one list for order and in another for movement, and both must let go of a card
 * when it is popped.
 */
#pragma once

#include "board/ItemData.h"
#include "board/PlayerModel.h"
#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "progression/Reward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class HideableElement;
class IBoardCamera;
class IFunnelAttributes;
class ItemCollectionConfig;
class ItemStackCardPresenter;

// The player's item stock as a fanned pile of cards on the game screen. Reward items land on the
// top card; a tap on it places its item on the first free cell.
class ItemStackPresenter : public engine::Component {
public:
    static constexpr const char* FunnelAttribute = "item_stack";

    static ItemStackPresenter& Build(engine::Transform& parent);

    engine::Transform* cardContainer = nullptr;
    // Limits the spread of the fan, not the number of cards: cards five or more places below the
    // top share one pose.
    std::int32_t maximumCardCount = 5;
    // Degrees added for each place below the top.
    float rotationPerCard = 5;
    float verticalOffset = 5;
    // Seconds a card takes to reach its place; zero or less moves it at once.
    float transitionDuration = 0.5f;
    engine::GameObject* quantityContainer = nullptr;
    engine::Label* quantityLabel = nullptr;
    HideableElement* gridIsFullMessage = nullptr;
    engine::Animation* animation = nullptr;
    std::shared_ptr<engine::AnimationClip> offAnimation;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;

    void Initialize(PlayerModel& playerModel, BoardLogic& boardLogic, ItemCollectionConfig& itemCollection,
        const IBoardCamera& camera, IFunnelAttributes& funnel, PlayerModel::IAnalytics& analytics,
        const UIItemPresenter::Services& services);

    void PushCard();
    void PopulateCard(const ItemData& itemData);
    void PopCard();
    void UpdateQuantityLabel();
    void UpdateCardRotations();
    void UpdateCardOffset();
    void OnItemAddedToTheStack(bool onTheTop, bool immediate);
    void RewardOnSingleItemReachedDestination(const Reward& sender, const Reward::FlyingItemData& data);
    void OnClick(const std::string& itemId);

    // Bottom first; the last is the top card.
    const std::vector<ItemStackCardPresenter*>& Cards() const { return cardPresenterStack_; }

protected:
    // Moves the cards each frame and subscribes to the stock once the record has loaded.
    void Update() override;
    void OnDisable() override;

private:
    // A card's turn and drop towards its place in the fan, over transitionDuration.
    struct CardMove {
        ItemStackCardPresenter* card = nullptr;
        // Turn and drop keep separate clocks because UpdateCardRotations and UpdateCardOffset each
        // restart only their own.
        float fromAngle = 0, toAngle = 0, angleElapsed = 0;
        float fromOffset = 0, toOffset = 0, offsetElapsed = 0;
    };
    CardMove& MoveOf(ItemStackCardPresenter& card);
    void AdvanceMoves(float deltaSeconds);

    // The pile must not be empty; callers check that first.
    ItemStackCardPresenter& TopCard() const { return *cardPresenterStack_.back(); }
    void ListenTo(ItemStackCardPresenter& card);

    // The pointers from here to analytics_ are not owned and are null until Initialize, so what
    // they refer to must outlive their use here.
    PlayerModel* playerModel_ = nullptr;
    BoardLogic* boardLogic_ = nullptr;
    ItemCollectionConfig* itemCollection_ = nullptr;
    const IBoardCamera* camera_ = nullptr;
    IFunnelAttributes* funnel_ = nullptr;
    PlayerModel::IAnalytics* analytics_ = nullptr;
    UIItemPresenter::Services services_;
    std::vector<ItemStackCardPresenter*> cardPresenterStack_;
    std::vector<CardMove> moves_;
    // Cards still to be pushed for items added below the top, one for each landing.
    std::int32_t cardsToPush_ = 0;
    // Holds a single subscription, the one to the top card.
    engine::Subscription topCardClicked_;
    engine::Subscription itemAdded_;
    engine::Subscription itemReached_;
};

} // namespace lumvale
