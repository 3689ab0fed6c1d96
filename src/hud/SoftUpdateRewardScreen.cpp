/*
 * Builds a transparent reward screen and runs it as one coroutine: create the reward, pay it,
 * reveal its tiles, launch the flying items, wait for them to land, close. Payment comes before
 * the show, so closing early does not lose the reward. claimed_ and flown_ record how far the
 * routine got, and OnClose reads them to launch a flight that has not started. Initialize has to
 * run before the screen loads, or the routine closes it at once.
 */
#include "hud/SoftUpdateRewardScreen.h"

#include "board/PlayerModel.h"
#include "platform/core/Awaitables.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("SoftUpdateRewardScreen", parent);
    auto& screen = root.AddComponent<SoftUpdateRewardScreen>();
    screen.Transparent = true;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Stage();
    auto& title = ScreenPieces::Text(
        root.GetTransform(), "Title", { 0, 300 }, { 900, 120 }, Theme::Type::Heading, "Your rewards");
    title.color = Theme::Palette::OnAction();

    auto& rewards = engine::GameObject::Create("Rewards", &root.GetTransform());
    auto& rect = rewards.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 1000, 220 });
    auto& row = rewards.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    // The row only places its tiles; with both controls off they keep their own width and height.
    row.childControlWidth = false;
    row.childControlHeight = false;
    screen.rewardsContainer = &rewards.GetTransform();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> SoftUpdateRewardScreen::Template()
{
    return ScreenTemplate::Of<SoftUpdateRewardScreen>("SoftUpdateRewardScreen", BuildScreen);
}

void SoftUpdateRewardScreen::Initialize(
    const Reward::Factory& rewardFactory, PlayerModel& player, const ItemCollectionConfig& collection)
{
    rewardFactory_ = &rewardFactory;
    player_ = &player;
    // The tile factory needs the collection, which is known only here, so it sits in an optional
    // until now.
    rewardTiles_.emplace(OrderRewardItemPresenter::Factory::Settings::BuiltIn(), collection);
}

void SoftUpdateRewardScreen::OnScreenLoading()
{
    UIScreen<SoftUpdateRewardScreenIntent>::OnScreenLoading();
    Tasks().Run(RewardRoutine());
}

engine::Task<> SoftUpdateRewardScreen::RewardRoutine()
{
    // This one token goes into every wait below, which ties them all to the screen's own tasks.
    const auto token = Tasks().Token();
    if (!Intent || Intent->Rewards.empty() || !rewardFactory_ || !player_) {
        Close();
        co_return;
    }
    reward_ = rewardFactory_->Create(Intent->Rewards);
    player_->ClaimSoftUpdateReward(Intent->OfferId, *reward_, true);
    claimed_ = true;
    // The reward is already paid here, so with nothing to fly the screen closes without showing
    // tiles.
    if (!reward_->HasFlyingItems()) {
        Close();
        co_return;
    }
    // All tiles are made hidden first and revealed in a second pass. An entry for which the
    // factory returns null gets no tile, though its reward is paid all the same.
    if (rewardsContainer)
        for (const auto& entry :
            OrderRewardItemPresenter::EntriesOf(*reward_, OrderRewardItemPresenter::EntryOrder::ResourcesFirst))
            if (auto* tile = rewardTiles_->Create(OrderRewardItemPresenter::Type::LargeWhiteColor, entry.rewardType,
                    entry.itemId, entry.quantity, *rewardsContainer)) {
                tile->Hide();
                rewardItems_.push_back(tile);
            }
    // The pause also follows the last tile: with the default delays, five tiles take 0.5 seconds
    // and the flight starts 1 second after that.
    for (auto* tile : rewardItems_) {
        tile->Reveal();
        co_await engine::Delay(delayBetweenItemSpawn, token);
    }
    co_await engine::Delay(delayBeforeFlyingItems, token);
    for (auto* tile : rewardItems_)
        tile->Claim();
    // The flag is cleared and the listener added before the launch, so a flight that completes
    // inside FlyReward is still noticed and the wait below ends.
    itemsFlightComplete_ = false;
    flightComplete_ = reward_->ItemsFlightComplete.Subscribe([this](const Reward&) { itemsFlightComplete_ = true; });
    FlyReward();
    co_await engine::WaitUntil([this] { return itemsFlightComplete_; }, token);
    flightComplete_ = {};
    co_await engine::Delay(delayAfterFlyingItems, token);
    Close();
}

void SoftUpdateRewardScreen::FlyReward()
{
    // Set before the launch, so OnClose will not start a second flight.
    flown_ = true;
    reward_->SpawnFlyingItems(OrderRewardItemPresenter::BurstStarts(*reward_, rewardItems_, GetTransform().Position()));
}

// claimed_ becomes true only after reward_ has been created, so testing it first also guards the
// pointer. The flight listener captures this screen and is dropped here in case the routine did
// not get that far.
void SoftUpdateRewardScreen::OnClose()
{
    // Closed before its flight (the back key), the paid reward still flies to its counters.
    if (claimed_ && !flown_ && reward_->HasFlyingItems())
        FlyReward();
    flightComplete_ = {};
    UIScreen<SoftUpdateRewardScreenIntent>::OnClose();
}

} // namespace lumvale
