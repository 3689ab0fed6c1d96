/*
 * Builds and runs a pile of cards that follows the player's stocked items. Build makes the objects
 * and Initialize must then supply the model and services and lay out the cards already in stock.
 * From there Update subscribes to stock and reward events, which push and fill cards, while a tap
 * on the top card moves its item to the board and pops the card. Each such change sets new targets
 * in moves_, and Update eases the cards towards them frame by frame.
 */
#include "hud/ItemStackPresenter.h"

#include "board/Board.h"
#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/IBoardCamera.h"
#include "board/Item.h"
#include "hud/AnimationExtensions.h"
#include "hud/HideableElement.h"
#include "hud/HudMessage.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/IFunnelAttributes.h"

#include <algorithm>

namespace lumvale {

ItemStackPresenter& ItemStackPresenter::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("ItemStack", &parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Leaves 40 units more than a card in each direction, 210 by 250 for a card of 170 by 210.
    rect.SetSizeDelta({ ItemStackCardPresenter::Width + 40, ItemStackCardPresenter::Height + 40 });
    root.AddComponent<engine::Animation>().playAutomatically = false;
    auto& stack = root.AddComponent<ItemStackPresenter>();
    stack.animation = root.GetComponent<engine::Animation>();
    stack.offAnimation = engine::ClipLibrary::Get("Hud/SlotOff");
    stack.openAnimation = engine::ClipLibrary::Get("Hud/SlotOpen");
    stack.closeAnimation = engine::ClipLibrary::Get("Board/OverlayHide");

    auto& cards = engine::GameObject::Create("CardContainer", &root.GetTransform());
    cards.AddComponent<engine::RectTransform>().Stretch();
    stack.cardContainer = &cards.GetTransform();

    auto& badge = engine::GameObject::Create("Quantity", &cards.GetTransform());
    auto& badgeRect = badge.AddComponent<engine::RectTransform>();
    badgeRect.SetAnchors({ 1, 1 }, { 1, 1 });
    badgeRect.SetSizeDelta({ 64, 64 });
    badgeRect.SetAnchoredPosition({ -20, -20 });
    auto& badgeBack = badge.AddComponent<engine::Image>();
    badgeBack.color = Theme::Palette::Badge();
    // The badge overlaps the top card's corner, so neither it nor its label may catch taps meant
    // for the card.
    badgeBack.raycastTarget = false;
    auto& count = engine::GameObject::Create("Label", &badge.GetTransform());
    count.AddComponent<engine::RectTransform>().Stretch();
    stack.quantityLabel = &count.AddComponent<engine::Label>();
    stack.quantityLabel->SetFontSize(Theme::Type::Label);
    stack.quantityLabel->SetStyle(engine::FontStyle::Bold);
    stack.quantityLabel->SetAlignment(engine::TextAlignment::Center);
    stack.quantityLabel->raycastTarget = false;
    stack.quantityContainer = &badge;
    // Stays hidden until UpdateQuantityLabel finds at least one stocked item.
    badge.SetActive(false);

    stack.gridIsFullMessage = &BuildHudMessage(root.GetTransform(), "GridIsFullMessage", "The board is full");
    static_cast<engine::RectTransform&>(stack.gridIsFullMessage->GetTransform()).SetAnchoredPosition({ -200, 0 });
    // The whole pile is the lesson's target; taps still land on the top card's own button.
    auto& handle = root.AddComponent<OrvaniButton>();
    // This button covers the whole pile only as a tutorial handle, so it shows no press or hover
    // change of its own.
    handle.transition = engine::Selectable::Transition::None;
    AddTutorialTarget(handle, TutorialButtons::StackItemPosition);
    return stack;
}

void ItemStackPresenter::Initialize(PlayerModel& playerModel, BoardLogic& boardLogic,
    ItemCollectionConfig& itemCollection, const IBoardCamera& camera, IFunnelAttributes& funnel,
    PlayerModel::IAnalytics& analytics, const UIItemPresenter::Services& services)
{
    playerModel_ = &playerModel;
    boardLogic_ = &boardLogic;
    itemCollection_ = &itemCollection;
    camera_ = &camera;
    funnel_ = &funnel;
    analytics_ = &analytics;
    services_ = services;
    const auto count = playerModel.ItemStockItemsCount();
    if (count == 0) {
        AnimationExtensions::PlayAnimationClip(*animation, offAnimation);
        UpdateQuantityLabel();
        return;
    }
    // One card is pushed per stocked item, but only the last is filled. With three items the third
    // card shows the top one and the two below stay empty; PopulateCard then sets the badge and
    // the fan for all three.
    for (std::int32_t i = 0; i < count; ++i)
        PushCard();
    if (const auto top = playerModel.PeekStockedItem())
        PopulateCard(*top);
    AnimationExtensions::PlayAnimationClip(*animation, openAnimation);
}

void ItemStackPresenter::ListenTo(ItemStackCardPresenter& card)
{
    topCardClicked_
        = card.Clicked.Subscribe([this](ItemStackCardPresenter&, const std::string& itemId) { OnClick(itemId); });
}

// Puts an empty card on top and makes it the one that is listened to and aimed at by flying items.
// It neither fills the card nor updates the badge or the fan; PopulateCard does that.
void ItemStackPresenter::PushCard()
{
    // The old top gives up its icon because only the top card may show one. On an empty pile there
    // is no such card, and the pile itself is opened instead.
    if (!cardPresenterStack_.empty())
        TopCard().ClearItemContainer();
    else
        AnimationExtensions::PlayAnimationClip(*animation, openAnimation);
    auto& card = ItemStackCardPresenter::Create(*cardContainer, services_);
    ListenTo(card);
    itemCollection_->SetItemRewardPosition(card.FlyingItemTarget());
    cardPresenterStack_.push_back(&card);
    // The new card was added after the badge in the same container, so the badge is moved behind
    // it in sibling order again.
    quantityContainer->GetTransform().SetAsLastSibling();
}

void ItemStackPresenter::PopulateCard(const ItemData& itemData)
{
    if (cardPresenterStack_.empty())
        return;
    TopCard().Populate(itemData);
    UpdateQuantityLabel();
    UpdateCardRotations();
    UpdateCardOffset();
}

// Starts a turn for each card from its present angle, so a change in mid-turn goes on without a
// jump. Index 0 is the top card: with 5 degrees per card the angles run 0, 5, 10 and so on, and
// stop at 25 from index 5 down.
void ItemStackPresenter::UpdateCardRotations()
{
    const float most = rotationPerCard * static_cast<float>(maximumCardCount);
    for (std::size_t index = 0; index < cardPresenterStack_.size(); ++index) {
        auto& card = *cardPresenterStack_[cardPresenterStack_.size() - 1 - index];
        auto& move = MoveOf(card);
        const auto current = card.GetTransform().LocalEulerAngles();
        // Angles above 180 are read as negative so the card turns the short way: 355 becomes -5,
        // and a turn to 5 covers 10 degrees, not 350.
        move.fromAngle = current.z > 180 ? current.z - 360 : current.z;
        move.toAngle = std::min(rotationPerCard * static_cast<float>(index), most);
        move.angleElapsed = 0;
    }
}

// Works like the rotations, but downwards: the top card goes to 0, the next to -5, and from index
// 5 on they share -25.
void ItemStackPresenter::UpdateCardOffset()
{
    const float most = verticalOffset * static_cast<float>(maximumCardCount);
    for (std::size_t index = 0; index < cardPresenterStack_.size(); ++index) {
        auto& card = *cardPresenterStack_[cardPresenterStack_.size() - 1 - index];
        auto& move = MoveOf(card);
        move.fromOffset = card.GetTransform().LocalPosition().y;
        move.toOffset = -std::min(verticalOffset * static_cast<float>(index), most);
        move.offsetElapsed = 0;
    }
}

// Finds the card's entry or adds one. The reference points into moves_, so it holds only until the
// next call that adds an entry or until one is erased.
ItemStackPresenter::CardMove& ItemStackPresenter::MoveOf(ItemStackCardPresenter& card)
{
    for (auto& move : moves_)
        if (move.card == &card)
            return move;
    return moves_.emplace_back(CardMove { &card });
}

void ItemStackPresenter::AdvanceMoves(float deltaSeconds)
{
    for (auto& move : moves_) {
        move.angleElapsed += deltaSeconds;
        move.offsetElapsed += deltaSeconds;
        const auto along = [this](float elapsed) {
            // A duration of zero or less puts the card at its target at once and avoids dividing
            // by zero. Otherwise, 0.25 s into a 0.5 s move gives 0.5, so a turn from 0 to 10
            // stands at 5.
            return transitionDuration <= 0 ? 1.0f : std::clamp(elapsed / transitionDuration, 0.0f, 1.0f);
        };
        auto& transform = move.card->GetTransform();
        const auto angles = transform.LocalEulerAngles();
        transform.SetLocalEulerAngles(
            { angles.x, angles.y, move.fromAngle + (move.toAngle - move.fromAngle) * along(move.angleElapsed) });
        // Finished moves stay in the list and keep writing their end pose, so a position set on a
        // card elsewhere is overwritten on the next Update.
        transform.SetLocalPosition(
            { 0, move.fromOffset + (move.toOffset - move.fromOffset) * along(move.offsetElapsed), 0 });
    }
}

void ItemStackPresenter::UpdateQuantityLabel()
{
    // Before Initialize there is no model; the count is then 0 and the badge stays hidden.
    const auto count = playerModel_ ? playerModel_->ItemStockItemsCount() : 0;
    quantityContainer->SetActive(count >= 1);
    quantityLabel->SetText(std::to_string(count));
}

void ItemStackPresenter::OnItemAddedToTheStack(bool onTheTop, bool immediate)
{
    // A card may already stand for the added item. With three cards and three stocked items
    // nothing is done; with two cards one is missing and the code goes on.
    if (static_cast<std::int32_t>(cardPresenterStack_.size()) >= playerModel_->ItemStockItemsCount())
        return;
    if (onTheTop) {
        PushCard();
        // Otherwise the new top card waits empty for the item's flight.
        if (immediate)
            if (const auto top = playerModel_->PeekStockedItem())
                PopulateCard(*top);
        return;
    }
    if (cardPresenterStack_.empty())
        itemCollection_->SetItemRewardPosition(cardContainer->Position());
    // An item that does not go on top gets no card yet. The card is owed and is pushed when a
    // flying item lands.
    ++cardsToPush_;
}

// The event is shared by all rewards, so landings that are not board items are filtered out by
// type. Each landing settles at most one owed card. If the card was pushed when the item was
// added, none may be owed and the landing just fills the top card.
void ItemStackPresenter::RewardOnSingleItemReachedDestination(const Reward&, const Reward::FlyingItemData& data)
{
    if (!dynamic_cast<const Reward::FlyingBoardItemData*>(&data))
        return;
    if (cardsToPush_ > 0) {
        PushCard();
        --cardsToPush_;
    }
    if (const auto top = playerModel_->PeekStockedItem())
        PopulateCard(*top);
}

void ItemStackPresenter::OnClick(const std::string&)
{
    if (!playerModel_ || playerModel_->ItemStockItemsCount() == 0)
        return;
    // The free cell is looked up before the stock is touched, so a full board shows its message
    // and the item stays in the stack.
    const auto free = boardLogic_->GetBoard().TryGetFirstEmptySlot();
    if (!free) {
        gridIsFullMessage->ShowThenHide();
        return;
    }
    auto record = playerModel_->PopStockedItem();
    if (!record)
        return;
    auto cause = std::make_shared<Item::SpawnedFromItemStack>();
    cause->StackPosition = camera_->PointerWorldPosition();
    // The id is copied here because the record is moved into the command on the next line and the
    // analytics event still needs it.
    const auto id = record->Id;
    CreateItemCommand create(*free, std::move(*record), std::move(cause), 0);
    if (boardLogic_->ExecuteCommand(create, true))
        if (const auto& placed = boardLogic_->GetBoard().Item(*free))
            placed->TakeFromStack();
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(ItemStackMoveEvent(id, playerModel_->ItemStockItemsCount() + 1).ToEvent());
    // The first placement from the stack in the install's life is a funnel step.
    if (funnel_->GetAttribute(FunnelAttribute) == 0) {
        analytics_->LogUserFunnel("Game_Screen", std::string(FunnelAttribute) + "_1", analytics_->FunnelTime(), {});
        funnel_->SetAttribute(FunnelAttribute, 1);
    }
    PopCard();
}

// Needs the stock to be popped first, since the item it peeks at is shown on the card that becomes
// the top.
void ItemStackPresenter::PopCard()
{
    if (cardPresenterStack_.empty())
        return;
    auto* card = cardPresenterStack_.back();
    cardPresenterStack_.pop_back();
    // AdvanceMoves follows the card pointer on every frame, so the entry must go before the card
    // destroys itself at the end of its closing clip.
    std::erase_if(moves_, [card](const CardMove& move) { return move.card == card; });
    topCardClicked_.Reset();
    card->CloseAndDestroy();
    if (cardPresenterStack_.empty()) {
        AnimationExtensions::PlayAnimationClip(*animation, closeAnimation);
    } else {
        ListenTo(TopCard());
        itemCollection_->SetItemRewardPosition(TopCard().FlyingItemTarget());
        if (const auto top = playerModel_->PeekStockedItem())
            TopCard().Populate(*top);
    }
    UpdateQuantityLabel();
    UpdateCardOffset();
    UpdateCardRotations();
}

void ItemStackPresenter::Update()
{
    // Runs ahead of the early return, so cards move even while the player record is still loading.
    AdvanceMoves(engine::FrameLoop::Current().GetClock().DeltaTime());
    // Follows the stock once the player record has loaded, while the stack is enabled.
    if (itemAdded_ || !playerModel_ || !playerModel_->IsLoaded())
        return;
    // itemAdded_ also serves as the sign that both subscriptions are in place, so later frames do
    // not subscribe again.
    itemAdded_ = playerModel_->ItemAddedToTheStack.Subscribe(
        [this](bool onTheTop, bool immediate) { OnItemAddedToTheStack(onTheTop, immediate); });
    itemReached_ = Reward::SingleItemReachedDestination().Subscribe(
        [this](const Reward& sender, const Reward::FlyingItemData& data) {
            RewardOnSingleItemReachedDestination(sender, data);
        });
}

void ItemStackPresenter::OnDisable()
{
    // With itemAdded_ empty, the next Update subscribes to both events afresh.
    itemAdded_.Reset();
    itemReached_.Reset();
}

} // namespace lumvale
