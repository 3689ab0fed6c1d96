/*
 * Shows a granted shop reward as a row of entries that appear in turn and then fly off.
 * ShopRewardScreen only starts the show: while loading it builds a ShopRewardSequence next to
 * itself, hands over the reward and its own sorting order, and closes. The sequence runs on its
 * own as a coroutine, Open, and destroys its object at the end. BuildEntry and BuildSequence make
 * the objects in code, and BuildEntry is passed in as the factory the sequence uses.
 */
#include "shop/ShopRewardScreen.h"

#include "platform/anim/Animation.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"
#include "shop/ShopWidgets.h"

namespace lumvale {

namespace {

// These names link the clips added in BuildEntry to the Play calls in Reveal and Claim.
constexpr const char* RevealClip = "reveal";
constexpr const char* ClaimClip = "claim";

// Turns a collectable's resource type into the reward type text that BuildEntry uses for the
// object name and icon. Reputation becomes the XP type; a value outside the four gives an empty
// text.
std::string RewardTypeText(ResourceType type)
{
    switch (type) {
    case ResourceType::Reputation:
        return std::string(RewardConfig::TypeXp);
    case ResourceType::Energy:
        return std::string(RewardConfig::TypeEnergy);
    case ResourceType::Coins:
        return std::string(RewardConfig::TypeCoins);
    case ResourceType::Gems:
        return std::string(RewardConfig::TypeGems);
    }
    return {};
}

} // namespace

void ShopRewardEntry::Reveal()
{
    // Open hides the entries after building them, so the object is switched on before its clip
    // plays.
    GetGameObject().SetActive(true);
    if (clips)
        clips->Play(RevealClip);
}

void ShopRewardEntry::Claim()
{
    if (clips)
        clips->Play(ClaimClip);
}

ShopRewardEntry& ShopRewardScreen::BuildEntry(engine::Transform& container, ShopRewardEntry::Type type,
    const std::string& rewardType, const std::string& itemId, std::int32_t amount)
{
    // The label hangs 20 below the icon's lower edge: size 220 puts it at -130, size 170 at -105.
    // The extra 60 in the container's height matches the label's height.
    const float size = type == ShopRewardEntry::Type::LargeWhiteColor ? 220 : 170;
    auto& root = ShopWidgets::Container(container, "Reward " + rewardType + " " + itemId, { size, size + 60 });
    auto& entry = root.AddComponent<ShopRewardEntry>();
    entry.rewardType = rewardType;
    entry.itemId = itemId;
    entry.amount = amount;
    // Resources and the energy refresh come without an item id and get their icon from the reward
    // type.
    ShopWidgets::Icon(root.GetTransform(), itemId.empty() ? ShopWidgets::ResourceIconId(rewardType) : itemId, size);
    entry.amountLabel = &ShopWidgets::Text(root.GetTransform(), "Amount", { size, 60 }, { 0, -size / 2 - 20 },
        Theme::Type::Body, "x" + ShopWidgets::Thousands(amount));
    entry.amountLabel->color = Theme::Palette::OnAction();
    auto& clips = root.AddComponent<engine::Animation>();
    // Keeps the clips still until Reveal or Claim asks for one.
    clips.playAutomatically = false;
    clips.AddClip(StockClips::NotificationOpen(), RevealClip);
    clips.AddClip(StockClips::NotificationClose(), ClaimClip);
    entry.clips = &clips;
    return entry;
}

ShopRewardSequence& ShopRewardScreen::BuildSequence(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("ShopRewardSequence", &parent);
    root.AddComponent<engine::RectTransform>().Stretch();
    // ShopRewardSequence::Initialize looks this canvas up to apply the sorting order.
    root.AddComponent<engine::Canvas>();
    auto& sequence = root.AddComponent<ShopRewardSequence>();
    auto& entries = ShopWidgets::Container(root.GetTransform(), "Entries", { 1000, 300 });
    ShopWidgets::Row(entries, 30);
    // Has to be set before Initialize, since Open destroys the sequence when it finds no
    // container.
    sequence.entryContainer = &entries.GetTransform();
    return sequence;
}

std::shared_ptr<const ScreenTemplate> ShopRewardScreen::Template()
{
    return ScreenTemplate::Of<ShopRewardScreen>(
        "ShopRewardScreen", [](engine::Transform& parent) -> engine::GameObject& {
            auto& root = CreateScreenObject("ShopRewardScreen", parent, false);
            auto& screen = root.AddComponent<ShopRewardScreen>();
            screen.Transparent = true;
            root.AddComponent<engine::Canvas>();
            return root;
        });
}

void ShopRewardScreen::Initialize(const Reward::Factory& rewardFactory)
{
    // Only the address is kept, so the factory must outlive the screen's use of it. Without this
    // call OnScreenLoading logs an error and shows nothing.
    rewardFactory_ = &rewardFactory;
}

void ShopRewardScreen::OnScreenLoading()
{
    const auto& intent = UIScreen<ShopRewardScreenIntent>::Intent;
    if (rewardFactory_ && intent) {
        auto* canvas = GetGameObject().GetComponent<engine::Canvas>();
        auto* parent = GetTransform().Parent();
        // Placed under the screen's parent, so it does not hang below the screen that closes a few
        // lines on. The screen's own transform is used only when there is no parent.
        auto& sequence = BuildSequence(parent ? *parent : GetTransform());
        sequence.Initialize(BuildEntry, *rewardFactory_, intent->Reward, canvas ? canvas->SortingOrder() : 0);
    } else {
        engine::Log::Error("The shop reward screen was opened without its reward");
    }
    // Runs in both cases, so a screen opened without a reward does not stay up.
    Close();
}

void ShopRewardSequence::Initialize(
    EntryFactory entryFactory, const Reward::Factory& rewardFactory, RewardConfig rewardConfig, int sortingOrder)
{
    // The members are filled before Open is started, because it reads the factory, the reward and
    // the container at once.
    entryFactory_ = std::move(entryFactory);
    rewardFactory_ = &rewardFactory;
    rewardConfig_ = std::move(rewardConfig);
    if (auto* canvas = GetGameObject().GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrder);
    }
    tasks_.Run(Open());
}

engine::Task<> ShopRewardSequence::Open()
{
    // A bundle record's entries come as rewards of their own.
    reward_ = rewardFactory_->Create(
        rewardConfig_.Type == RewardConfig::TypeBundle ? std::vector<RewardConfig> {} : std::vector { rewardConfig_ });
    // An energy refresh carries neither collectables nor items, so it is tested separately.
    const bool empty = reward_->Collectables.empty() && reward_->ItemIds.empty() && !reward_->EnergyRefresh;
    if (empty || !reward_->HasFlyingItems() || !entryContainer) {
        engine::Destroy(GetGameObject());
        co_return;
    }
    // Entries are added as collectables, then items, then the energy refresh. The start positions
    // for the flight are collected in this same order.
    for (const auto& collectable : reward_->Collectables)
        entries_.push_back(&entryFactory_(*entryContainer, ShopRewardEntry::Type::LargeWhiteColor,
            RewardTypeText(collectable.Type), "", collectable.Amount));
    for (const auto& [itemId, count] : reward_->GetItemsRewardWithCount())
        entries_.push_back(&entryFactory_(*entryContainer, ShopRewardEntry::Type::SmallWhiteColor,
            std::string(RewardConfig::TypeItem), itemId, count));
    if (reward_->EnergyRefresh)
        entries_.push_back(&entryFactory_(*entryContainer, ShopRewardEntry::Type::SmallWhiteColor,
            std::string(RewardConfig::TypeEnergyRefresh), "", 1));
    for (auto* entry : entries_)
        entry->GetGameObject().SetActive(false);
    const auto token = tasks_.Token();
    // Reveals one entry per revealPause. With three entries the flight starts after three such
    // pauses and one flightPause.
    for (auto* entry : entries_) {
        entry->Reveal();
        co_await engine::Delay(revealPause, token);
    }
    co_await engine::Delay(flightPause, token);
    std::vector<engine::Vector3> starts;
    for (auto* entry : entries_) {
        // The position is read before Claim starts the closing clip.
        starts.push_back(entry->GetTransform().Position());
        entry->Claim();
    }
    // The reward carries the landings the counters step on, so it stays until the last copy lands.
    bool landed = false;
    // Subscribed before the flight starts, so a completion raised during SpawnFlyingItems is not
    // missed. The handler writes to landed by reference; flown is declared later and so is
    // destroyed first.
    const auto flown = reward_->ItemsFlightComplete.Subscribe([&landed](const Reward&) { landed = true; });
    reward_->SpawnFlyingItems(starts);
    co_await engine::WaitUntil([&landed] { return landed; }, token);
    engine::Destroy(GetGameObject());
}

void ShopRewardSequence::OnDestroy()
{
    // The entries are raw pointers to components of child objects, so they are dropped here rather
    // than kept past the sequence's end.
    entries_.clear();
}

} // namespace lumvale
