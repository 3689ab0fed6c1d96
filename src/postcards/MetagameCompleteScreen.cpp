/*
 * Builds the party screen's object tree in code and then plays the party as one coroutine,
 * Sequence, which by turns sets animator triggers and waits for the animator to reach a named
 * state. Initialize has to supply the services before the screen loads, since OnScreenLoaded
 * starts Sequence only when they are present and otherwise closes the screen. The reward is paid
 * to the player model first, and ShowRewards then only displays it through MetagameRewardEntry
 * objects and flying items. Waits that run out are logged and passed over, so the later steps,
 * from the finish stamp to the next postcard, still run.
 */
#include "postcards/MetagameCompleteScreen.h"

#include "board/Collectable.h"
#include "board/PlayerModel.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "postcards/AlbumViews.h"
#include "postcards/PostcardAssetConfig.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"
#include "shell/AdditionalAnalyticsEventData.h"
#include "shell/LocalizationHelper.h"

#include <fmt/format.h>

#include <optional>

namespace lumvale {

namespace {

constexpr const char* RevealClip = "reveal";
constexpr const char* ClaimClip = "claim";
using albumviews::Box;
using albumviews::Text;

engine::Transform& Row(engine::Transform& parent, const std::string& name, float y)
{
    // The entries keep the 220 by 280 size BuildEntry gives them; two with the 40 gap take 480 of
    // the row's 1000 width.
    auto& row = Box(parent, name, { 1000, 280 }, { 0, y });
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 40;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    return row.GetTransform();
}

// The reward's own picture, as the reward tiles show it; a plain box when the art has none.
std::shared_ptr<engine::Sprite> IconOf(const ItemCollectionConfig* collection, const std::string& rewardType,
    const std::string& itemId, std::int32_t amount)
{
    if (!collection)
        return nullptr;
    // An item's id doubles as its icon id. Resources and the energy refresh come with an empty
    // item id, so their icon is looked up by reward type and amount.
    std::optional<std::string> iconId = itemId;
    if (itemId.empty()) {
        // A failed lookup costs only the picture: the error is logged and the entry keeps its
        // plain box, instead of the exception ending the party.
        try {
            iconId = collection->GetRewardIconId(rewardType, amount);
        } catch (const std::exception& error) {
            engine::Log::Error("No reward icon for " + rewardType + ": " + error.what());
            iconId.reset();
        }
    }
    const auto* visual = iconId ? collection->GetItemVisual(*iconId) : nullptr;
    return visual ? visual->Sprite : nullptr;
}

// Returns a finished but inactive entry; the caller decides when Reveal shows it. The reference
// points to a component of the new object under parent, which the caller does not own.
MetagameRewardEntry& BuildEntry(engine::Transform& parent, const ItemCollectionConfig* collection,
    const std::string& rewardType, const std::string& itemId, std::int32_t amount)
{
    auto& root = Box(parent, "Reward " + rewardType + " " + itemId, { 220, 280 }, {});
    root.AddComponent<engine::CanvasGroup>();
    auto& entry = root.AddComponent<MetagameRewardEntry>();
    entry.rewardType = rewardType;
    entry.itemId = itemId;
    entry.amount = amount;
    auto& icon = Box(root.GetTransform(), "Icon", { 220, 220 }, { 0, 30 }, Theme::Palette::Paper());
    auto& picture = *icon.GetComponent<engine::Image>();
    if (auto sprite = IconOf(collection, rewardType, itemId, amount)) {
        picture.sprite = std::move(sprite);
        picture.preserveAspect = true;
        // The box was created in the paper colour, which would tint the sprite; white shows the
        // picture in its own colours.
        picture.color = engine::Color::White();
    }
    auto& count = Text(
        root.GetTransform(), "Amount", { 220, 60 }, { 0, -115 }, Theme::Type::Body, "x" + std::to_string(amount));
    count.color = Theme::Palette::OnAction();
    auto& clips = root.AddComponent<engine::Animation>();
    // Both clips are started by hand, by Reveal and Claim, so neither may run by itself when the
    // entry becomes active.
    clips.playAutomatically = false;
    clips.AddClip(StockClips::NotificationOpen(), RevealClip);
    clips.AddClip(StockClips::NotificationClose(), ClaimClip);
    entry.clips = &clips;
    root.SetActive(false);
    return entry;
}

// Builds the tree once per screen and stores the parts that change later in the screen's public
// pointers, which the rest of the class uses without null checks. A part left out here has to be
// removed from that code too.
engine::GameObject& BuildMetagameCompleteScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MetagameCompleteScreen", parent, false);
    auto& screen = root.AddComponent<MetagameCompleteScreen>();
    // The back button must not close the screen while Sequence is still paying, stamping or
    // assigning.
    screen.AndroidBackClosesScreen = false;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = engine::AnimatorController::Load("MetagameCompleteScreen");
    auto& backdrop = Box(root.GetTransform(), "Backdrop", {}, {}, Theme::Palette::Stage());
    backdrop.GetComponent<engine::RectTransform>()->Stretch();
    // Takes the taps meant for the lobby below while the party runs.
    backdrop.GetComponent<engine::Image>()->raycastTarget = true;

    auto& transform = root.GetTransform();
    screen.postcardName = &Text(transform, "PostcardName", { 1000, 120 }, { 0, 760 }, Theme::Type::Figure, "");
    screen.postcardName->color = Theme::Palette::OnAction();

    auto& polaroid = Box(transform, "Polaroid", { 680, 820 }, { 0, 180 }, Theme::Palette::Card());
    polaroid.AddComponent<engine::CanvasGroup>();
    auto& picture = Box(polaroid.GetTransform(), "PartyImage", { 600, 600 }, { 0, 70 }, Theme::Palette::Party());
    screen.polaroidPartyImage = picture.GetComponent<engine::Image>();
    screen.polaroidPartyImage->preserveAspect = true;
    screen.polaroidPostcardName
        = &Text(polaroid.GetTransform(), "PolaroidPostcardName", { 620, 70 }, { 0, -290 }, Theme::Type::Body, "");
    screen.polaroidCompleteDate
        = &Text(polaroid.GetTransform(), "PolaroidCompleteDate", { 620, 60 }, { 0, -355 }, Theme::Type::Label, "");

    auto& rewards = Box(transform, "Rewards", { 1000, 620 }, { 0, -560 });
    // Starts invisible, like the next-postcard block below. The two blocks overlap, at y -560 and
    // y -620, so they are not meant to be seen together.
    rewards.AddComponent<engine::CanvasGroup>().alpha = 0;
    screen.topRewardContainer = &Row(rewards.GetTransform(), "TopRewards", 150);
    screen.bottomRewardContainer = &Row(rewards.GetTransform(), "BottomRewards", -160);

    auto& next = Box(transform, "NextPostcard", { 1000, 200 }, { 0, -620 });
    next.AddComponent<engine::CanvasGroup>().alpha = 0;
    Text(next.GetTransform(), "NextPostcardTitle", { 1000, 70 }, { 0, 50 }, Theme::Type::Body, "Next party").color
        = Theme::Palette::OnAction();
    // This text stays on screen when no next postcard gets assigned; Sequence replaces it only
    // with an assigned postcard's name.
    screen.nextPostcardName
        = &Text(next.GetTransform(), "NextPostcardName", { 1000, 90 }, { 0, -30 }, Theme::Type::Header, "Coming soon");
    screen.nextPostcardName->color = Theme::Palette::OnAction();

    auto& flash = Box(transform, "Flash", {}, {}, Theme::Palette::Flash());
    flash.GetComponent<engine::RectTransform>()->Stretch();
    flash.AddComponent<engine::CanvasGroup>().alpha = 0;
    return root;
}

} // namespace

void MetagameRewardEntry::Reveal()
{
    // The entry was built inactive, so it has to be activated before its clip is played.
    GetGameObject().SetActive(true);
    if (clips)
        clips->Play(RevealClip);
}

void MetagameRewardEntry::Claim()
{
    if (clips)
        clips->Play(ClaimClip);
}

std::shared_ptr<const ScreenTemplate> MetagameCompleteScreen::Template()
{
    return ScreenTemplate::Of<MetagameCompleteScreen>("MetagameCompleteScreen", BuildMetagameCompleteScreen);
}

void MetagameCompleteScreen::Initialize(const Reward::Factory& rewardFactory, ArtLookup art, PostcardAlbum& album,
    PlayerModel& player, const ItemCollectionConfig& collection)
{
    // Only pointers are kept, so the factory, album, player and collection must outlive the
    // screen. The animator is the one the template builder put on this same object.
    rewardFactory_ = &rewardFactory;
    collection_ = &collection;
    art_ = std::move(art);
    album_ = &album;
    player_ = &player;
    animator_ = GetComponent<engine::Animator>();
}

std::string MetagameCompleteScreen::ShortLocalDate(std::int64_t unixSeconds)
{
    // The offset is added as seconds before the split into day, month and year, so the date can
    // differ from the UTC one: 82800 is 23:00 on 1 January 1970, and with an offset of 3600 it
    // becomes 86400 and prints "1/2/1970". Month and day are not padded with zeros.
    const auto offset = engine::FrameLoop::Current().GetClock().LocalOffset();
    const auto local = engine::DateTime::FromUnixSeconds(static_cast<double>(unixSeconds + offset.count()));
    return fmt::format("{}/{}/{}", local.Month(), local.Day(), local.Year());
}

void MetagameCompleteScreen::OnScreenLoaded()
{
    UIScreen<MetagameCompleteScreenIntent>::OnScreenLoaded();
    // Closing here is early enough that input has not been disabled yet. The art lookup is not
    // tested because ShowPolaroid can do without it.
    if (!rewardFactory_ || !album_ || !player_ || !animator_ || !UIScreen<MetagameCompleteScreenIntent>::Intent) {
        engine::Log::Error("The postcard-complete screen was opened without its services or its postcard");
        Close();
        return;
    }
    Tasks().Run(Sequence());
}

engine::Task<> MetagameCompleteScreen::StartOpenAnimation()
{
    animController = animator_;
    if (!animator_)
        co_return;
    animator_->SetTrigger(AnimControllerTriggerOpen);
    // Lets the animator act on the trigger before the first check. If it were not in "Open" by
    // then, the loop below would end at once and the opening would count as finished.
    animator_->Advance(0);
    while (animator_->GetCurrentAnimatorStateInfo().IsName("Open"))
        co_await engine::Delay(AnimationPollSeconds, Tasks().Token());
}

engine::Task<> MetagameCompleteScreen::SkipOpenAnimation()
{
    animController = animator_;
    // Jumps to the very state Sequence waits for first, so the party runs the same way with or
    // without the opening.
    if (animator_)
        animator_->Play(RewardsState);
    return engine::Task<>::CompletedTask();
}

// Returns normally on a timeout as well, so callers cannot tell the two apart and must be able to
// go on from either. The state is a view and has to stay valid through the whole wait; the callers
// pass constants.
engine::Task<> MetagameCompleteScreen::WaitForState(std::string_view state, engine::CancellationToken token)
{
    const auto& clock = engine::FrameLoop::Current().GetClock();
    // Called at game time 50, the wait gives up on the first frame at or after 60. If the animator
    // is already in the state, no frame is spent.
    const auto deadline = clock.Time() + WaitTimeoutSeconds;
    while (!animator_->GetCurrentAnimatorStateInfo().IsName(state)) {
        if (clock.Time() >= deadline) {
            engine::Log::Error(fmt::format("The postcard-complete screen's animator did not reach \"{}\" in {} s; "
                                           "the party goes on without it",
                state, WaitTimeoutSeconds));
            co_return;
        }
        co_await engine::NextFrame(token);
    }
}

void MetagameCompleteScreen::ShowPolaroid()
{
    const auto& id = UIScreen<MetagameCompleteScreenIntent>::Intent->CompletedPostcardId;
    // A missing lookup, missing art and art without a complete sprite all end in the same place:
    // the image keeps the party colour from the builder.
    const auto art = art_ ? art_(id) : nullptr;
    if (art && art->CompleteSprite) {
        polaroidPartyImage->sprite = art->CompleteSprite;
        polaroidPartyImage->color = engine::Color::White();
    } else {
        engine::Log::Error("Postcard \"" + id + "\" has no complete picture; the polaroid shows a placeholder");
    }
    postcardName->SetText(LocalizationHelper::GetPostcardName(id));
}

engine::Task<> MetagameCompleteScreen::ShowRewards(std::shared_ptr<Reward> reward, engine::CancellationToken token)
{
    // With two per container, entries 0 and 1 go to the top row and all later ones to the bottom
    // row, however many there are. Callers pass the size of entries_ before adding the new entry,
    // which is that entry's index.
    const auto place = [this](std::size_t index) -> engine::Transform& {
        return static_cast<std::int32_t>(index) < itemsPerContainer ? *topRewardContainer : *bottomRewardContainer;
    };
    // Entries as listed; the bursts fly resources, then the refresh, then each distinct item.
    std::vector<MetagameRewardEntry*> resources;
    for (const auto& collectable : reward->Collectables) {
        resources.push_back(&BuildEntry(place(entries_.size()), collection_,
            ResourceTypeHelper::ToRewardType(collectable.Type), "", collectable.Amount));
        entries_.push_back(resources.back());
    }
    std::vector<MetagameRewardEntry*> items;
    for (const auto& itemId : reward->ItemIds) {
        items.push_back(
            &BuildEntry(place(entries_.size()), collection_, std::string(RewardConfig::TypeItem), itemId, 1));
        entries_.push_back(items.back());
    }
    MetagameRewardEntry* refresh = nullptr;
    if (reward->EnergyRefresh) {
        refresh = &BuildEntry(place(entries_.size()), collection_, std::string(RewardConfig::TypeEnergyRefresh), "", 1);
        entries_.push_back(refresh);
    }

    // One entry appears every 0.25 s by default, so four take one second, and the hold after the
    // loop adds another second before anything flies.
    for (auto* entry : entries_) {
        entry->Reveal();
        co_await engine::Delay(delayBetweenItemsDuration, token);
    }
    co_await engine::Delay(delayBeforeCloseDuration, token);

    // Flight order differs from entry order. For one resource, items a, b, a and a refresh, there
    // are five entries but four starts: the resource, the refresh, then one each for a and b, with
    // a leaving from its first entry.
    flightStarts_.clear();
    for (auto* entry : resources)
        flightStarts_.push_back(entry->GetTransform().Position());
    if (refresh)
        flightStarts_.push_back(refresh->GetTransform().Position());
    for (const auto& [itemId, count] : reward->GetItemsRewardWithCount())
        for (auto* entry : items)
            if (entry->itemId == itemId) {
                flightStarts_.push_back(entry->GetTransform().Position());
                break;
            }
    for (auto* entry : entries_)
        entry->Claim();

    // The flag is reset and the handler subscribed before the spawn, so a flight that ends at once
    // is not missed. The block ends the subscription as soon as the wait is over.
    itemsFlightComplete = false;
    {
        auto flown = reward->ItemsFlightComplete.Subscribe([this](const Reward&) { itemsFlightComplete = true; });
        reward->SpawnFlyingItems(flightStarts_);
        const auto& clock = engine::FrameLoop::Current().GetClock();
        const auto deadline = clock.Time() + WaitTimeoutSeconds;
        while (!itemsFlightComplete && clock.Time() < deadline)
            co_await engine::NextFrame(token);
        if (!itemsFlightComplete)
            engine::Log::Error("The postcard reward's flight did not end in time; the party goes on");
    }
}

engine::Task<> MetagameCompleteScreen::Sequence()
{
    const auto token = Tasks().Token();
    // A copy, because the id is needed again after several waits.
    const auto id = UIScreen<MetagameCompleteScreenIntent>::Intent->CompletedPostcardId;
    if (Navigation)
        Navigation->DisableInput(std::string(MetagameCompleteInputString));
    // The animator must not take the next-postcard path by default; the flag is raised further
    // down, only for an assigned postcard that is active.
    animator_->SetBool(NextPostcardIsAvailableBool, false);
    ShowPolaroid();
    co_await WaitForState(RewardsState, token);

    const auto postcard = album_->GetPostcardById(id);
    const auto* config = postcard ? postcard->Config() : nullptr;
    // An unknown postcard, or one without rewards, skips the payment and goes on with the finish
    // stamp.
    if (config && config->Rewards && !config->Rewards->empty()) {
        if (player_->HasPaidPostcardReward(id)) {
            // A run that ended after the payment and before the finish was stamped.
            engine::Log::Info("The reward of postcard \"" + id + "\" was paid before; the party shows no reward");
        } else {
            auto reward = rewardFactory_->Create(config->Rewards);
            reward->AdditionalAnalyticsEventData = AdditionalAnalyticsEventData("Home", "quest", "postcard", id);
            // Pays before anything is shown, so a run that ends during the reward display does not
            // lose the reward; the next party finds it paid and skips this branch. The analytics
            // data is attached first so that it is there when the claim is made.
            player_->ClaimPostcardReward(id, *reward, true);
            // A reward with nothing to fly is paid without any entries being shown.
            if (reward->HasFlyingItems())
                co_await ShowRewards(reward, token);
        }
    }

    // The stamp comes before the date label is filled, since the label reads the postcard's
    // complete time.
    album_->SetPostcardFinishTime();
    animator_->SetTrigger(ContinueTrigger);
    polaroidPostcardName->SetText(LocalizationHelper::GetPostcardName(id));
    if (postcard)
        polaroidCompleteDate->SetText(ShortLocalDate(postcard->Data().CompleteTime));
    co_await WaitForState(FlashState, token);

    std::optional<std::string> assigned;
    {
        // The handler writes to a local variable, so the subscription is confined to this block.
        // Only an assignment announced during the call is seen, and none leaves the optional
        // empty.
        auto subscription = album_->NextPostcardAssigned.Subscribe([&assigned](std::string next) { assigned = next; });
        album_->TryAssignNextPostcard();
    }
    animator_->SetTrigger(ContinueTrigger);
    if (assigned) {
        nextPostcardName->SetText(LocalizationHelper::GetPostcardName(*assigned));
        // A next postcard that is assigned but not active yet still shows its name, while the flag
        // stays false. No wait may come between the trigger above and this flag, or the animator
        // could go on before the flag is set.
        animator_->SetBool(NextPostcardIsAvailableBool, album_->GetPostcardStatus(*assigned) == PostcardStatus::Active);
    }
    co_await WaitForState(PhotoAddedToAlbumState, token);

    // Uses the same key as the disable at the start, and gives the input back before closing so
    // that the screen below can be used at once.
    if (Navigation)
        Navigation->EnableInput(std::string(MetagameCompleteInputString));
    Close();
}

} // namespace lumvale
