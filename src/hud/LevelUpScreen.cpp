/*
 * Builds the level-up screen and runs its sequence, which starts as the screen loads and needs
 * Initialize to have run first. LevelUp locks the input, completes the level in the player model,
 * lays out a tile per reward plus one for a newly opened postcard, waits for the animator to reach
 * its rewards state, flies the rewards and then shows the Continue button. The new number appears
 * on a separate path, when the animator calls back as it leaves the level state.
 * nextPostcardIsAvailable_, worked out along the way, later decides how Close leaves the screen.
 */
#include "hud/LevelUpScreen.h"

#include "board/PlayerModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/Reward.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "shell/MergeLiveOpsAttributes.h"

namespace lumvale {

namespace {

// Shows the new level as the level's clip ends.
class LevelShownBehaviour final : public engine::StateMachineBehaviour {
public:
    explicit LevelShownBehaviour(LevelUpScreen& screen)
        : screen_(&screen)
    { }
    void OnStateExit(engine::Animator&, std::int32_t) override { screen_->OnAnimationUpdateLevelNumber(); }

private:
    // Not owned: the screen must outlive the animator that holds this behaviour.
    LevelUpScreen* screen_;
};

engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 at, float size)
{
    // The box is one and a half times the font size high, so a size of 40 gets a height of 60.
    auto& label = ScreenPieces::Text(parent, name, at, { 900, size * 1.5f }, size);
    label.color = Theme::Palette::OnAction();
    return label;
}

engine::Transform& Row(engine::Transform& parent, const std::string& name, float y)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // BuildScreen sets the two rows 220 apart, so a height of 200 leaves 20 between them.
    rect.SetSizeDelta({ 900, 200 });
    rect.SetAnchoredPosition({ 0, y });
    auto& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    return object.GetTransform();
}

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("LevelUpScreen", parent);
    auto& screen = root.AddComponent<LevelUpScreen>();
    screen.Transparent = true;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Stage();

    auto& content = engine::GameObject::Create("Content", &root.GetTransform());
    content.AddComponent<engine::RectTransform>().Stretch();
    auto& transform = content.GetTransform();
    Text(transform, "Title", { 0, 560 }, Theme::Type::Heading).SetText("Level up!");
    screen.levelNumberLabel = &Text(transform, "LevelNumber", { 0, 380 }, Theme::Type::Display);
    screen.levelMessageLabel = &Text(transform, "LevelMessage", { 0, 220 }, Theme::Type::Body);
    screen.topRewardContainer = &Row(transform, "TopRewards", 0);
    screen.bottomRewardContainer = &Row(transform, "BottomRewards", -220);

    auto& button = ControlTemplates::Button(transform, "ContinueButton", "Continue");
    static_cast<engine::RectTransform&>(button.GetTransform()).SetAnchoredPosition({ 0, -520 });
    button.onClick.AddListener([&screen] { screen.Close(); });
    // Hidden until LevelUp ends, so this button cannot close the screen while rewards are still to
    // fly.
    button.GetGameObject().SetActive(false);
    screen.continueButton = &button.GetGameObject();

    // Apart from the screen's open and close.
    auto& animator = content.AddComponent<engine::Animator>();
    animator.controller = engine::AnimatorController::Load("LevelUpScreen");
    animator.AddBehaviour("LevelUp", std::make_shared<LevelShownBehaviour>(screen));
    screen.levelAnimator = &animator;
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> LevelUpScreen::Template()
{
    return ScreenTemplate::Of<LevelUpScreen>("LevelUpScreen", BuildScreen);
}

engine::Event<>& LevelUpScreen::LevelUpdated()
{
    // One event for all instances, created on the first call, so a listener can subscribe before
    // any level-up screen exists.
    static engine::Event<> event;
    return event;
}

void LevelUpScreen::Initialize(PlayerModel& player, PostcardAlbum& album, const ItemCollectionConfig& collection)
{
    // Only addresses are kept, so the player and the album must outlive the screen. LevelUp
    // refuses to run without these and the tile factory.
    player_ = &player;
    album_ = &album;
    rewardTiles_.emplace(OrderRewardItemPresenter::Factory::Settings::BuiltIn(), collection);
}

void LevelUpScreen::OnScreenLoading()
{
    BaseScreen<EmptyIntent>::OnScreenLoading();
    // Started but not awaited: loading goes on while the sequence waits on animation and delays.
    Tasks().Run(LevelUp());
}

engine::Task<> LevelUpScreen::LevelUp()
{
    const auto token = Tasks().Token();
    if (Navigation) {
        Navigation->DisableInput(LevelUpInputKey);
        inputHeld_ = true;
    }
    // Input is already disabled here, so this early exit has to release it as well.
    if (!player_ || !album_ || !rewardTiles_) {
        engine::Log::Error("The level-up screen was opened without its player model and album");
        ReleaseInput();
        co_return;
    }
    // Written before CompleteLevel, so the label still shows the old level until the animation
    // swaps it.
    if (levelNumberLabel)
        levelNumberLabel->SetText(std::to_string(player_->Level()));

    const auto contents = player_->CompleteLevel();
    // An empty result is a level without a reward and passes quietly; only contents of another
    // type are logged. Either way reward is null and the sequence goes on without flying items.
    const auto reward = std::dynamic_pointer_cast<Reward>(contents);
    if (contents && !reward)
        engine::Log::Error("The level reward cannot fly: it is not a runtime reward");
    const bool hasReward = reward && !reward->RewardConfigs().empty();

    const auto newLevel = player_->Level();
    const auto& current = album_->CurrentPostcard();
    // The current postcard counts if it unlocks at exactly the level just reached.
    nextPostcardIsAvailable_ = current && current->Config() && current->Config()->UnlockLevel == newLevel;
    // Otherwise the next one counts, but only once the current one is passed. Reaching level 5
    // with a passed postcard from level 3 and a next one that unlocks at 5 sets the flag; with the
    // current one unfinished it stays false.
    if (!nextPostcardIsAvailable_ && album_->GetNextPostcardId()) {
        const auto* next = album_->NextPostcardPreviewConfig();
        nextPostcardIsAvailable_ = album_->GetPostcardStatus(album_->GetCurrentPostcardId()) == PostcardStatus::Passed
            && next && next->UnlockLevel == newLevel;
    }
    if (nextPostcardIsAvailable_ && current)
        MergeLiveOpsAttributes::SetAttribute("current_postcard_id", current->Id());

    const bool flies = hasReward && reward->HasFlyingItems();
    // With nothing to fly and no postcard there are no tiles, so the sequence goes straight to
    // Continue.
    if (flies || nextPostcardIsAvailable_) {
        std::vector<OrderRewardItemPresenter::Entry> entries;
        if (flies) {
            for (const auto& collectable : reward->Collectables)
                entries.push_back({ ResourceTypeHelper::ToRewardType(collectable.Type), {}, collectable.Amount });
            for (const auto& id : reward->ItemIds)
                entries.push_back({ "item", id, 1 });
            if (reward->EnergyRefresh)
                entries.push_back({ "energy_refresh", {}, 1 });
        }
        std::vector<OrderRewardItemPresenter*> flying;
        // The postcard, if there is one, takes the extra index after the last entry. With two per
        // container, two rewards fill the top row and the postcard at index 2 goes to the bottom
        // row, which also takes everything after it.
        for (std::size_t p = 0; p < entries.size() + (nextPostcardIsAvailable_ ? 1 : 0); ++p) {
            auto* row = static_cast<std::int32_t>(p) < itemsPerContainer ? topRewardContainer : bottomRewardContainer;
            if (!row)
                continue;
            auto* tile = p < entries.size()
                ? rewardTiles_->Create(OrderRewardItemPresenter::Type::LargeWhiteColor, entries[p].rewardType,
                    entries[p].itemId, entries[p].quantity, *row)
                : rewardTiles_->Create(OrderRewardItemPresenter::Type::NewPostcardLarge, "postcard", {}, 1, *row);
            if (!tile)
                continue;
            // Tiles stay hidden until the animator reaches the rewards state and they are revealed
            // one by one.
            tile->Hide();
            rewardItems_.push_back(tile);
            // The postcard tile is revealed with the others but has nothing to fly, so it is left
            // out here.
            if (p < entries.size())
                flying.push_back(tile);
        }

        // A screen without an animator does not wait; the token ends the wait if the screen's
        // tasks are cancelled.
        co_await engine::WaitUntil(
            [this] { return !levelAnimator || levelAnimator->GetCurrentAnimatorStateInfo().IsName(RewardsState); },
            token);
        // At the default delays three tiles take 3 × 0.1, and the pause of 1 after them starts the
        // flight 1.3 after the first reveal.
        for (auto* tile : rewardItems_) {
            tile->Reveal();
            co_await engine::Delay(delayBetweenItemSpawn, token);
        }
        co_await engine::Delay(delayBeforeFlyingItems, token);

        if (flies) {
            for (auto* tile : flying)
                tile->Claim();
            // The flag is cleared and the handler attached before the items are spawned; a flight
            // that completed during the spawn call would otherwise be missed and the wait below
            // would not end.
            itemsFlightComplete_ = false;
            flightComplete_
                = reward->ItemsFlightComplete.Subscribe([this](const Reward&) { itemsFlightComplete_ = true; });
            reward->SpawnFlyingItems(OrderRewardItemPresenter::BurstStarts(*reward, flying, GetTransform().Position()));
            co_await engine::WaitUntil([this] { return itemsFlightComplete_; }, token);
            flightComplete_ = {};
        }
    }
    if (levelAnimator)
        levelAnimator->SetTrigger(ContinueTrigger);
    if (continueButton)
        continueButton->SetActive(true);
    // Last, so that input returns only when the Continue button is there to receive it.
    ReleaseInput();
}

void LevelUpScreen::OnAnimationUpdateLevelNumber()
{
    // Raised before the player check, so listeners hear of it even when the labels cannot be
    // filled in.
    LevelUpdated().Invoke();
    if (!player_)
        return;
    if (levelNumberLabel)
        levelNumberLabel->SetText(std::to_string(player_->Level()));
    if (levelMessageLabel)
        levelMessageLabel->SetText("You have reached level " + std::to_string(player_->Level()) + "!");
}

void LevelUpScreen::Close()
{
    // Popping to the root also removes the screens beneath this one; without a new postcard only
    // the normal close runs.
    if (nextPostcardIsAvailable_ && Navigation)
        Navigation->PopToRoot(true);
    else
        BaseScreen<EmptyIntent>::Close();
}

void LevelUpScreen::ReleaseInput()
{
    // Both the end of LevelUp and OnClose come here. inputHeld_ lets only the first of them enable
    // the input, so each disable is matched once.
    if (inputHeld_ && Navigation)
        Navigation->EnableInput(LevelUpInputKey);
    inputHeld_ = false;
}

void LevelUpScreen::OnClose()
{
    // Closed before its rewards landed, the screen gives the input back all the same.
    ReleaseInput();
    BaseScreen<EmptyIntent>::OnClose();
}

} // namespace lumvale
