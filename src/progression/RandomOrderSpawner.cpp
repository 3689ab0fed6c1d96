/*
 * Decides when a random order joins the album and which one it is. A session start or a completed
 * order leads to TryAddNextRandomOrder, which serves prioritised experts first and otherwise rolls
 * a chance under the caps. An unlocked expert takes a shorter path straight to AddRandomOrder.
 * Each path ends there, where the order is appended, announced, saved, and reported to analytics.
 * The album is the shared state: active orders are read from it each time, so an order just added
 * already counts in the next check.
 */
#include "progression/RandomOrderSpawner.h"

#include "board/UnixTimestamp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "services/core/SDK.h"
#include "shell/MergeRemoteConfig.h"

#include <algorithm>
#include <unordered_set>

namespace lumvale {

float SharedOrderRandom::Value()
{
    return engine::Random::Shared().Value();
}

int SharedOrderRandom::Range(int minInclusive, int maxExclusive)
{
    return engine::Random::Shared().Range(minInclusive, maxExclusive);
}

// The subscription is made through album_, which is declared earlier and so already initialised.
// Its handler holds this, so the spawner has to stay at the same address while it is subscribed.
RandomOrderSpawner::RandomOrderSpawner(PostcardAlbum& album, const IRandomOrderExperts& experts,
    ItemRegistry& itemRegistry, IQuestAnalytics& analytics, IOrderRandom& random)
    : album_(album)
    , experts_(experts)
    , itemRegistry_(itemRegistry)
    , analytics_(analytics)
    , random_(random)
    , orderCompleted_(album_.OrderCompleted.Subscribe([this](Order& order) { OnOrderCompleted(order); }))
{ }

std::int32_t RandomOrderSpawner::TotalOrderCount() const
{
    // Without a current postcard there are no story orders, and the random ones alone make up the
    // total.
    const auto& postcard = album_.CurrentPostcard();
    const auto story = postcard ? postcard->GetCurrentStoryOrders().size() : 0;
    return static_cast<std::int32_t>(album_.RandomOrders().size() + story);
}

bool RandomOrderSpawner::CanAddRandomOrder() const
{
    // With a cap of 3, three active random orders still pass and a fourth can be added; with four
    // the test fails. The total cap works the same way, and both have to pass.
    return static_cast<std::int32_t>(album_.RandomOrders().size()) <= MergeRemoteConfig::MaxCountOfRandomOrders()
        && TotalOrderCount() <= MergeRemoteConfig::MaxTotalOrderCount();
}

bool RandomOrderSpawner::IsCurrentPostcardCompleted() const
{
    // No postcard counts as not completed, so the chances for an unfinished postcard apply.
    const auto& postcard = album_.CurrentPostcard();
    return postcard && postcard->IsCompleted();
}

float RandomOrderSpawner::GetRandomOrderChance(const Order& order) const
{
    // Value() goes up to 1 and the roll accepts equality, so a chance of 1 cannot lose the roll. A
    // suitable config is still needed for an order to appear.
    if (TotalOrderCount() == 0)
        return 1.0f;
    const auto completed = IsCurrentPostcardCompleted();
    if (order.Data().Type == OrderType::Random)
        return completed ? MergeRemoteConfig::RandomOrderCompletedPostcardCompletedNewOrderChance()
                         : MergeRemoteConfig::RandomOrderCompletedNewOrderChance();
    return completed ? MergeRemoteConfig::StoryOrderCompletedPostcardCompletedNewOrderChance()
                     : MergeRemoteConfig::StoryOrderCompletedNewOrderChance();
}

bool RandomOrderSpawner::HasActiveOrder(const std::string& expertId) const
{
    // Looks at the saved records rather than the Order objects; each record must carry its Config,
    // which is read unchecked.
    const auto& records = album_.Data().RandomOrders;
    return std::any_of(records.begin(), records.end(),
        [&](const std::shared_ptr<OrderData>& record) { return record->Config->Expert == expertId; });
}

bool RandomOrderSpawner::TryAddNextRandomOrder(float chance, bool calledFromPopUp)
{
    // One prioritised order is enough to finish the call: the caps are not checked, no number is
    // drawn and the chance goes unused.
    if (AddPrioritizedOrders(calledFromPopUp))
        return true;

    auto text = engine::Format("Trying to add random order with chance = {0}", chance);
    if (!CanAddRandomOrder()) {
        orvani::SDK::Log(text);
        return false;
    }
    const auto value = random_.Value();
    text += "\nNo restrictions to add new Random Order. Throwing the coin";
    // Equality wins, which is what makes a chance of 1 certain even when the draw is exactly 1.
    if (value <= chance) {
        text += "\nChance is enough to generate Random Order";
        if (const auto* config = GetNextRandomOrder()) {
            text += "\nRandom Order added successfully!";
            AddRandomOrder(*config, calledFromPopUp);
            orvani::SDK::Log(text);
            return true;
        }
        text += "\nFail to find suitable Random Order";
    }
    text += engine::Format("\nBad luck: rndValue({0}) <= chance({1}) is FALSE", value, chance);
    orvani::SDK::Log(text);
    return false;
}

// The caps do not hold back a prioritised expert: the story is waiting for its items.
bool RandomOrderSpawner::AddPrioritizedOrders(bool calledFromPopUp)
{
    const auto& list = album_.Data().PrioritizedTaskOrders;
    const auto& postcard = album_.CurrentPostcard();
    if (!list || list->empty() || !postcard)
        return false;

    // Several entries may name the same expert, and each expert gets at most one active order. For
    // entries X, Y, X with Y already active, the list becomes just X. It is complete before the
    // first order is added, so additions do not change which experts are served.
    std::vector<std::string> expertIds;
    std::unordered_set<std::string> seen;
    for (const auto& entry : *list)
        if (seen.insert(entry->ExpertId).second && !HasActiveOrder(entry->ExpertId))
            expertIds.push_back(entry->ExpertId);

    const auto* config = postcard->Config();
    bool added = false;
    for (const auto& expertId : expertIds) {
        std::vector<const OrderConfig*> configs;
        if (config)
            for (const auto& orderConfig : config->RandomOrders)
                if (orderConfig.Expert == expertId)
                    configs.push_back(&orderConfig);
        if (configs.empty()) {
            engine::Log::Error("Misconfiguration on server, trying to create " + expertId
                + " order but there is no any random orders for this expert");
            break;
        }
        const auto* picked = GetNextOrderConfig(configs, expertId);
        if (!picked) {
            // Its sequence is used up with nothing to repeat; the others may still get theirs.
            engine::Log::Warning("Expert " + expertId + " is prioritised but has no further random order");
            continue;
        }
        // The pick comes from the configuration alone, so whether the expert is unlocked still has
        // to be checked before adding.
        if (!experts_.IsUnlocked(picked->Expert)) {
            engine::Log::Error("Misconfiguration on server, trying to create " + picked->Expert + " while its locked");
            continue;
        }
        AddRandomOrder(*picked, calledFromPopUp);
        added = true;
    }
    return added;
}

const OrderConfig* RandomOrderSpawner::GetNextRandomOrder()
{
    const auto& postcard = album_.CurrentPostcard();
    const auto* config = postcard ? postcard->Config() : nullptr;
    if (!config)
        return nullptr;
    // An expert with an active order contributes no candidates, which keeps the limit of one
    // random order per expert on the chance path.
    std::vector<const OrderConfig*> candidates;
    for (const auto& orderConfig : config->RandomOrders)
        if (experts_.IsUnlocked(orderConfig.Expert) && !HasActiveOrder(orderConfig.Expert))
            candidates.push_back(&orderConfig);
    if (candidates.empty())
        return nullptr;

    // Drawing a config, then taking its expert, weighs each expert by its number of candidates.
    const auto& expertId
        = candidates[static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates.size())))]->Expert;
    std::vector<const OrderConfig*> ofExpert;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(ofExpert),
        [&](const OrderConfig* candidate) { return candidate->Expert == expertId; });
    return GetNextOrderConfig(std::move(ofExpert), expertId);
}

// Picks the next config in the expert's sequence. With positions 1, 2 and 3, an index of 1 gives
// the config at 2, while an index of 3 means the sequence is finished and one of the repeatable
// configs is drawn at random. The result is null for an empty list, for a finished sequence with
// nothing repeatable, or when no higher position exists.
const OrderConfig* RandomOrderSpawner::GetNextOrderConfig(
    std::vector<const OrderConfig*> expertOrders, const std::string& expertId)
{
    if (expertOrders.empty())
        return nullptr;
    // Both lookups below rely on ascending positions: back() has to be the highest, and the first
    // match has to be the nearest higher one.
    std::stable_sort(expertOrders.begin(), expertOrders.end(),
        [](const OrderConfig* a, const OrderConfig* b) { return a->Position < b->Position; });
    // An expert without an index is treated as standing at 0, so the first config above position 0
    // comes next.
    const auto orderIndex = experts_.GetOrderIndex(expertId).value_or(0);
    if (orderIndex == expertOrders.back()->Position) {
        std::vector<const OrderConfig*> repeatable;
        std::copy_if(expertOrders.begin(), expertOrders.end(), std::back_inserter(repeatable),
            [](const OrderConfig* candidate) { return candidate->Repeatable; });
        if (repeatable.empty())
            return nullptr;
        return repeatable[static_cast<std::size_t>(random_.Range(0, static_cast<int>(repeatable.size())))];
    }
    const auto next = std::find_if(expertOrders.begin(), expertOrders.end(),
        [&](const OrderConfig* candidate) { return candidate->Position > orderIndex; });
    return next == expertOrders.end() ? nullptr : *next;
}

Order& RandomOrderSpawner::AddRandomOrder(const OrderConfig& orderConfig, bool calledFromPopUp)
{
    // The order gets its own copy of the config, so its record does not point into the postcard's
    // configuration.
    auto& order = album_.AppendRandomOrder(
        std::make_shared<OrderData>(OrderType::Random, std::make_shared<OrderConfig>(orderConfig)));
    // Set before the event and the save, so that listeners and the stored album both see the start
    // time.
    order.Data().StartedAt = UnixTimestamp::GetTotalSeconds();
    album_.OrderAdded.Invoke(order);
    album_.Save();

    std::vector<std::string> itemIds;
    // CurrentTask is asked for only while a task is left, here and for the rewards below.
    if (!order.AllTasksCompleted())
        for (const auto& item : order.CurrentTask().RequiredItems())
            itemIds.push_back(item.Id);
    if (!itemIds.empty())
        itemRegistry_.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, itemIds);

    QuestReport event;
    event.Name = QuestReport::NewQuest;
    event.ArgumentType = QuestReport::OrderArgumentType;
    event.ArgumentValue = order.Id();
    event.ScreenName = calledFromPopUp ? QuestReport::HomeScreen : QuestReport::GameScreen;
    event.SubGame = RandomOrderSubGame;
    // An order without a payload starts from an empty map, so the details entry is present in each
    // report.
    auto payload = order.GenerateRequiredItemsLogPayload().value_or(std::map<std::string, std::string> {});
    payload[QuestReport::PayloadDetails] = "1";
    event.Payload = std::move(payload);
    if (!order.AllTasksCompleted())
        event.Rewards = order.CurrentTask().RewardConfigs().value_or(std::vector<RewardConfig> {});
    analytics_.LogQuestEvent(event);
    return order;
}

void RandomOrderSpawner::OnSessionStarted(bool firstSessionToday)
{
    // The chance depends on two things, the first session of the day and a completed postcard,
    // which gives four configured values. The order counts as added from the pop-up, so analytics
    // reports the home screen.
    const auto completed = IsCurrentPostcardCompleted();
    float chance = 0;
    if (firstSessionToday)
        chance = completed ? MergeRemoteConfig::FirstTodaySessionPostcardCompletedNewOrderChance()
                           : MergeRemoteConfig::FirstTodaySessionNewOrderChance();
    else
        chance = completed ? MergeRemoteConfig::StartSessionPostcardCompletedNewOrderChance()
                           : MergeRemoteConfig::StartSessionNewOrderChance();
    TryAddNextRandomOrder(chance, true);
}

// The first order of an expert skips the caps and the chance roll. An expert that already has an
// active order is refused with an error, which keeps to one order per expert.
void RandomOrderSpawner::OnExpertUnlocked(const std::string& expertId)
{
    if (HasActiveOrder(expertId)) {
        engine::Log::Error("Attempt to add first order of expert " + expertId + " which already has active order");
        return;
    }
    const auto& postcard = album_.CurrentPostcard();
    if (!postcard)
        return;
    const auto configs = postcard->GetExpertOrders(expertId);
    if (!configs.empty())
        AddRandomOrder(*configs.front(), true);
}

void RandomOrderSpawner::OnOrderCompleted(const Order& order)
{
    // AddRandomOrder saves the album itself, so a save is needed here only when nothing was added.
    // Either way the album is saved after a completed order.
    if (!TryAddNextRandomOrder(GetRandomOrderChance(order), order.CalledFromPopUp))
        album_.Save();
}

} // namespace lumvale
