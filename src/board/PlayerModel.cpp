/*
 * Loads the player's record, mirrors energy, coins and gems in observable Resource objects and
 * writes the record back as it changes. A balance change raises Updated, and the handler attached
 * in BuildBalances copies the value into playerSave_, saves and reports it to live ops. Experience
 * and level have no Resource and go through SetReputation and SetLevel. DeferredSave scopes share
 * a counter and two pending flags, which fold the saves of a claim or level-up into one write.
 * Load has to run first, since Save refuses to write before it.
 */
#include "board/PlayerModel.h"

#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/ResourceController.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"
#include "services/core/SDK.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/MergeSave.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace lumvale {

namespace {

constexpr std::int32_t maxBalance = std::numeric_limits<std::int32_t>::max();

// Debug text is built only while debug logs are on.
template <class F> void DebugLog(F&& build)
{
    if (orvani::SDK::Settings().DebugLogsEnabled)
        orvani::SDK::Log(build());
}

// Saturates instead of wrapping, for sums taken in 64 bits: 2147483647 + 5 comes out as
// 2147483647.
std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), maxBalance));
}

// Experience over the level's requirement. A level that asks for no experience is complete at once,
// so a table entry with "xp" 0 never divides by zero.
double ExperienceRatio(std::int32_t experience, std::int32_t required)
{
    if (required <= 0)
        return 1.0;
    return static_cast<double>(experience) / static_cast<double>(required);
}

} // namespace

// While a scope is open, Save, WriteRecord and RequestUpload only set flags. Scopes nest through
// the counter, so the claim inside CompleteLevel does not write on its own; the outermost
// destructor does.
PlayerModel::DeferredSave::DeferredSave(PlayerModel& model)
    : model_(model)
{
    ++model_.saveDeferral_;
}

PlayerModel::DeferredSave::~DeferredSave()
{
    // The counter drops before the flush. With it still raised, the Save below would only defer
    // itself again.
    if (--model_.saveDeferral_ > 0)
        return;
    // Destructors are noexcept by default, so an exception leaving this one would end the process.
    // It is logged instead, and a write that throws also skips the upload.
    try {
        if (model_.savePending_)
            model_.Save();
        // Asked for within the scope, the upload follows the write it is for.
        if (std::exchange(model_.uploadPending_, false))
            model_.services_.gameSave.SaveToCloud();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

// ---- Resource ------------------------------------------------------------------------------------

void PlayerModel::Resource::SetValue(std::int32_t value)
{
    DebugLog([&] { return "[Resource] Set " + std::to_string(value); });
    // An unchanged value raises no event, and so causes no save and no attribute report.
    if (value == value_)
        return;
    const auto old = value_;
    // Stored before the event, so a handler that reads Value() already sees the new balance.
    value_ = value;
    Updated.Invoke(value_, old);
}

// Returns the balance after the call. The sum is taken in 64 bits and held to the int32 range:
// 2147483000 plus 1000 gives 2147483647. A negative delta is logged and changes nothing.
std::int32_t PlayerModel::Resource::Add(std::int32_t delta)
{
    DebugLog([&] { return "[Resource] Add " + std::to_string(delta); });
    if (delta < 0) {
        engine::Log::Error("Attempt to add negative delta: " + std::to_string(delta));
        return value_;
    }
    if (delta > 0)
        SetValue(ClampToInt32(static_cast<std::int64_t>(value_) + delta));
    return value_;
}

// Stops at zero instead of failing: spending 30 from a balance of 20 leaves 0. A caller that must
// not underpay has to ask CanSpend first.
std::int32_t PlayerModel::Resource::Spend(std::int32_t delta)
{
    DebugLog([&] { return "[Resource] Spend " + std::to_string(delta); });
    if (delta < 0) {
        engine::Log::Error("Attempt to spend negative delta: " + std::to_string(delta));
        return value_;
    }
    if (delta > 0)
        SetValue(static_cast<std::int32_t>(std::max<std::int64_t>(static_cast<std::int64_t>(value_) - delta, 0)));
    return value_;
}

bool PlayerModel::Resource::CanSpend(std::int32_t delta) const
{
    DebugLog([&] { return "[Resource] Can spend " + std::to_string(delta); });
    return value_ >= delta;
}

// ---- Life cycle ----------------------------------------------------------------------------------

PlayerModel::PlayerModel(const Services& services)
    : services_(services)
{ }

// Builds a new player's record in memory only; Load decides whether it is written. Energy starts
// at capacity, so regeneration has nothing to do until some is spent.
PlayerSave PlayerModel::NewRecord() const
{
    PlayerSave record;
    record.Energy = EnergyCapacity();
    record.Coins = MergeRemoteConfig::InitCoinsBalance();
    record.Gems = MergeRemoteConfig::InitGemsBalance();
    record.Reputation = 0;
    record.Level = 1;
    if (auto settings = services_.inventorySettings.SlotSettings())
        record.DefaultSlotsCount = settings->DefaultSlotsCount;
    else
        engine::Log::Error("No inventory settings: a new player starts without default inventory slots");
    // These optional lists start present but empty. The methods that change them still create them
    // on demand, for a loaded record that has none.
    record.UnlockedFeatures.emplace();
    record.CompletedTutorials.emplace();
    record.TutorialsSteps.emplace();
    record.PaidPostcards.emplace();
    return record;
}

void PlayerModel::Load()
{
    // Read as raw JSON first, with null as the default. That tells a record that is missing or
    // unreadable (null) from one that parses but does not fit PlayerSave, which is handled in the
    // catch below.
    const auto stored = MergeSave::CloudLoad<nlohmann::json>(PlayerDataKey, nullptr);
    bool fresh = stored.is_null();
    // An unreadable record stays where it is: the new player is written only once it changes.
    bool keepStoredFile = fresh && MergeSave::CloudKeyUnreadable(PlayerDataKey);
    if (!fresh) {
        try {
            playerSave_ = stored.get<PlayerSave>();
        } catch (const std::exception&) {
            // Read again through the save layer, which logs, keeps the file aside and holds back
            // writes of the new player's record until the player changes something.
            playerSave_ = MergeSave::CloudLoad<PlayerSave>(PlayerDataKey, NewRecord());
            // From here on the fallback counts as a new player: seed balances are logged and
            // pending steps are skipped, while keepStoredFile holds back the first save.
            fresh = true;
            keepStoredFile = true;
        }
    }
    // Tests stored rather than fresh, because after a failed conversion fresh is also true and
    // playerSave_ has already been filled.
    if (stored.is_null())
        playerSave_ = NewRecord();

    BuildBalances();
    // Set only once the record and the balances agree. It has to precede FinishPendingSteps, whose
    // Save would otherwise be refused.
    loaded_ = true;
    if (!fresh)
        FinishPendingSteps();

    if (fresh) {
        const AdditionalAnalyticsEventData seed("App_Start", "seed", "", "");
        for (const auto& balance :
            { Collectable(ResourceType::Gems, playerSave_.Gems), Collectable(ResourceType::Coins, playerSave_.Coins),
                Collectable(ResourceType::Energy, playerSave_.Energy) })
            services_.analytics.LogCollectable(balance, seed, std::to_string(balance.Amount), false);
        // The unreadable file stays in place until the player changes something.
        if (!keepStoredFile) {
            Save();
            services_.gameSave.SaveToCloud();
        }
    }

    // Sends the attributes in one batch at load. Later changes go out one at a time from the
    // setters and balance handlers.
    services_.liveOps.SetAttributes({
        { "level", playerSave_.Level },
        { "experience_points", ReputationProgress() },
        { "coins_balance", playerSave_.Coins },
        { "gems_balance", playerSave_.Gems },
        { "energy_balance", playerSave_.Energy },
        { "full_shop", IsGatedFeatureUnlocked(GatedFeature::Shop) ? 1 : 0 },
    });
    services_.sessionSummary.SetEnergy(playerSave_.Energy);
    // Credits the energy regenerated since the stored timestamp. It needs the balances built
    // above, because the gain is limited by the room left under capacity.
    ResolveEnergyDelta();
}

// Completes what an earlier run may have left half done: a claimed gift bag still in
// PendingGiftBag, and paid stickers whose item has not reached Full discovery. The bag is taken
// out as it is read and items at Full are skipped, so repeating the method does not grant twice.
void PlayerModel::FinishPendingSteps()
{
    bool changed = false;
    if (auto bag = std::exchange(playerSave_.PendingGiftBag, std::nullopt)) {
        engine::Log::Warning("A claimed gift bag had not reached the item stack; it is put there now");
        playerSave_.ItemStock.insert(playerSave_.ItemStock.begin(), std::move(*bag));
        changed = true;
    }
    std::vector<std::string> uncollected;
    for (const auto& id : playerSave_.PaidStickers)
        if (services_.itemRegistry.GetDiscoveryLevel(id)
            < static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Full))
            uncollected.push_back(id);
    if (!uncollected.empty()) {
        engine::Log::Warning("Paid stickers were not marked collected; marking them now");
        services_.itemRegistry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, uncollected);
    }
    // Only the gift bag changes this record; discovery levels are kept by the item registry.
    if (changed)
        Save();
}

// Writes value_ directly instead of calling SetValue, so loading raises no Updated event. Going
// through SetValue on a second load would run the handlers and save while only some balances were
// in place.
void PlayerModel::BuildBalances()
{
    balanceHandlers_.clear();
    Energy.value_ = playerSave_.Energy;
    Coins.value_ = playerSave_.Coins;
    Gems.value_ = playerSave_.Gems;
    balanceHandlers_.push_back(
        Energy.Updated.Subscribe([this](std::int32_t n, std::int32_t o) { OnEnergyUpdated(n, o); }));
    balanceHandlers_.push_back(
        Coins.Updated.Subscribe([this](std::int32_t n, std::int32_t o) { OnCoinsUpdated(n, o); }));
    balanceHandlers_.push_back(Gems.Updated.Subscribe([this](std::int32_t n, std::int32_t o) { OnGemsUpdated(n, o); }));
}

void PlayerModel::Save()
{
    if (!loaded_) {
        // Writing now would put an empty record over the player's file.
        engine::Log::Error(std::string("\"") + PlayerDataKey + "\" not saved: the player is not loaded");
        return;
    }
    // The request is remembered, not lost: the outermost DeferredSave calls Save again once the
    // counter is back at zero.
    if (saveDeferral_ > 0) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    // CloudSave may be null, in which case only the progress summary is left out; the full record
    // is written below either way.
    if (auto* cloudSave = orvani::SDK::CloudSave())
        cloudSave->SaveProgress(playerSave_.Level, playerSave_.Reputation, playerSave_.Coins, playerSave_.Gems);
    MergeSave::CloudSave(PlayerDataKey, ToOrderedJson(playerSave_));
    services_.storagePrefs.Save();
}

// Writes the record alone, without the progress summary and the preferences flush that Save adds.
// It suits changes that touch none of the summary's values, such as taking out an unclaimed order.
// Inside a DeferredSave it turns into a full Save.
void PlayerModel::WriteRecord()
{
    if (saveDeferral_ > 0) {
        savePending_ = true;
        return;
    }
    MergeSave::CloudSave(PlayerDataKey, ToOrderedJson(playerSave_));
}

void PlayerModel::Tick()
{
    // Before Load the energy and its timestamp are not the player's yet, so no time may be
    // credited against them.
    if (loaded_)
        ResolveEnergyDelta();
}

// ---- Resources by kind ---------------------------------------------------------------------------

PlayerModel::Resource* PlayerModel::Balance(ResourceType type)
{
    switch (type) {
    case ResourceType::Energy:
        return &Energy;
    case ResourceType::Coins:
        return &Coins;
    case ResourceType::Gems:
        return &Gems;
    // Reputation ends up here, as it has no Resource. Methods that support it handle it before
    // asking for a balance; the others treat null as a kind they cannot change.
    default:
        return nullptr;
    }
}

const PlayerModel::Resource* PlayerModel::Balance(ResourceType type) const
{
    // The cast lets both overloads share one switch. The non-const overload only takes an address,
    // and the result is const again for the caller.
    return const_cast<PlayerModel*>(this)->Balance(type);
}

std::int32_t PlayerModel::GetResourceValue(ResourceType type) const
{
    if (type == ResourceType::Reputation)
        return playerSave_.Reputation;
    const auto* balance = Balance(type);
    return balance ? balance->Value() : 0;
}

// Returns the balance after the call, or 0 for a kind without one. Reputation is routed to
// AddReputation, which has its own rule for the last level.
std::int32_t PlayerModel::AddResource(ResourceType type, std::int32_t amount)
{
    DebugLog([&] { return fmt::format("[Resource] Add resource {} {}", ToString(type), amount); });
    if (type == ResourceType::Reputation)
        return AddReputation(amount);
    auto* balance = Balance(type);
    return balance ? balance->Add(amount) : 0;
}

void PlayerModel::SetResourceValue(ResourceType type, std::int32_t value)
{
    if (type == ResourceType::Reputation) {
        SetReputation(value);
        return;
    }
    if (auto* balance = Balance(type))
        balance->SetValue(value);
}

// Reputation has no balance and so cannot be spent: this returns false for it, and SpendResource
// returns 0 without changing anything.
bool PlayerModel::CanSpendResource(ResourceType type, std::int32_t amount) const
{
    DebugLog([&] { return fmt::format("[Resource] Can spend resource {} {}", ToString(type), amount); });
    const auto* balance = Balance(type);
    return balance && balance->CanSpend(amount);
}

std::int32_t PlayerModel::SpendResource(ResourceType type, std::int32_t amount)
{
    DebugLog([&] { return fmt::format("[Resource] Spend resource {} {}", ToString(type), amount); });
    auto* balance = Balance(type);
    return balance ? balance->Spend(amount) : 0;
}

// ---- Energy --------------------------------------------------------------------------------------

std::int32_t PlayerModel::EnergyCapacity() const
{
    return MergeRemoteConfig::EnergyCapacity();
}

std::int64_t PlayerModel::EnergyTickInterval() const
{
    return MergeRemoteConfig::EnergyTickInterval();
}

bool PlayerModel::IsEnergyFull() const
{
    return Energy.Value() >= EnergyCapacity();
}

// Seconds until the next energy point: with an interval of 120, a timestamp of 1000 and a current
// time of 1030 it returns 90.
std::int64_t PlayerModel::EnergyCooldown() const
{
    // A negative configured interval becomes 0, since std::clamp needs its upper bound to be no
    // less than its lower one.
    const auto interval = std::max<std::int64_t>(EnergyTickInterval(), 0);
    const auto remaining = playerSave_.EnergyTimestamp + interval - UnixTimestamp::GetTotalSeconds();
    // A clock set backwards would otherwise show a wait longer than one interval, or a negative one.
    return std::clamp<std::int64_t>(remaining, 0, interval);
}

// The share of the interval already waited: 30 s remaining of 120 gives 0.75. Full energy reads as
// 1, and an interval of 0 or less as 0, which also avoids dividing by zero.
float PlayerModel::EnergyCooldownProgress() const
{
    if (IsEnergyFull())
        return 1.0f;
    const auto interval = EnergyTickInterval();
    if (interval <= 0)
        return 0.0f;
    const auto progress = 1.0 - static_cast<double>(EnergyCooldown()) / static_cast<double>(interval);
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

// Grants one energy for each whole interval since EnergyTimestamp, up to capacity. With capacity
// 100, 97 held, an interval of 120 s and 610 s passed, there are 5 ticks but room for 3, so 3 are
// added. It runs at load and on each Tick.
void PlayerModel::ResolveEnergyDelta()
{
    const auto capacity = EnergyCapacity();
    if (Energy.Value() >= capacity)
        return;
    const auto now = UnixTimestamp::GetTotalSeconds();
    if (now < playerSave_.EnergyTimestamp) {
        // The clock went back: restart the interval now instead of waiting for the old start.
        playerSave_.EnergyTimestamp = now;
        return;
    }
    const auto interval = EnergyTickInterval();
    // Integer division counts only finished intervals. A non-positive interval yields no ticks,
    // which switches regeneration off.
    const auto ticks = interval > 0 ? (now - playerSave_.EnergyTimestamp) / interval : 0;
    if (ticks < 1)
        return;
    // The early return above guarantees room of at least 1, so the clamp bounds are in order.
    const auto gain = std::clamp<std::int64_t>(ticks, 0, static_cast<std::int64_t>(capacity) - Energy.Value());
    // Moved before the energy is added, because the energy handler saves the record. Saved with
    // the old timestamp, the new energy would be credited again for the same time after a restart.
    playerSave_.EnergyTimestamp = now;
    services_.resourceController.AddResource(ResourceType::Energy, static_cast<std::int32_t>(gain), false);
}

void PlayerModel::OnEnergyUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    const auto capacity = EnergyCapacity();
    // Only the step from full to below full starts an interval. With capacity 100, going from 100
    // to 99 sets the timestamp, while 99 to 98 leaves the running interval alone.
    if (newValue < capacity && oldValue >= capacity)
        playerSave_.EnergyTimestamp = UnixTimestamp::GetTotalSeconds();
    playerSave_.Energy = newValue;
    Save();
    services_.liveOps.SetAttribute("energy_balance", newValue);

    if (auto* reminders = services_.energyReminders) {
        // Time until full at one energy per interval: capacity 100, value 10 and an interval of
        // 120 s give 90 * 120 = 10800 s. The difference is taken in 64 bits.
        const auto seconds = EnergyTickInterval() * (static_cast<std::int64_t>(capacity) - newValue);
        // At or above capacity nothing will regenerate, so there is nothing to remind of.
        if (newValue <= EnergyNotificationThreshold && seconds > 0)
            reminders->ScheduleEnergyRefreshedNotification(seconds);
        else
            reminders->ClearAllEnergyRefreshedNotifications();
    }

    // The first call logs once per player through its stored marker, the second each time the
    // balance changes to zero.
    if (newValue == 0) {
        LogFunnelStepOnce("no_more_energy", {});
        services_.analytics.LogAdditionalUserFunnel("Game_Screen", "out_of_item", "no_more_energy");
    }
}

// The funnel manager's attribute is the marker: anything but 0 means the step was logged before.
// The event name ends in "_1" without doubling an underscore, so "no_more_energy" becomes
// "no_more_energy_1" and "chest_received_" becomes "chest_received_1". The attribute itself keeps
// the name as passed in.
void PlayerModel::LogFunnelStepOnce(
    const std::string& attribute, const std::map<std::string, std::string>& extraPayload)
{
    if (services_.funnelManager.GetAttribute(attribute) != 0)
        return;
    const auto separator = attribute.ends_with('_') ? "" : "_";
    services_.analytics.LogUserFunnel(
        "Game_Screen", attribute + separator + "1", services_.analytics.FunnelTime(), extraPayload);
    services_.funnelManager.SetAttribute(attribute, 1);
}

void PlayerModel::OnCoinsUpdated(std::int32_t newValue, std::int32_t)
{
    playerSave_.Coins = newValue;
    Save();
    services_.liveOps.SetAttribute("coins_balance", newValue);
}

void PlayerModel::OnGemsUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    playerSave_.Gems = newValue;
    // Any drop counts as spending, including one made through SetResourceValue: 300 to 250 adds 50
    // to GemsSpent. Total and milestone flag are updated before Save, so they go into the same
    // write as the balance.
    if (newValue < oldValue) {
        playerSave_.GemsSpent = ClampToInt32(static_cast<std::int64_t>(playerSave_.GemsSpent) + (oldValue - newValue));
        ResolveGemsSpentUserAcquisitionEvent();
    }
    Save();
    services_.liveOps.SetAttribute("gems_balance", newValue);
}

// Reports each spending milestone once, with one bit per milestone in GemsSpentFlag. A total of
// 120 with flag 1 logs "gem_spend_100" and leaves flag 3. One large spend can pass several: from 0
// to 250 logs all three and leaves 7, after which the method returns at once.
void PlayerModel::ResolveGemsSpentUserAcquisitionEvent()
{
    auto flag = playerSave_.GemsSpentFlag;
    if (flag == 7 || playerSave_.GemsSpent < 50)
        return;
    constexpr std::pair<std::int32_t, std::int32_t> milestones[] = { { 50, 1 }, { 100, 2 }, { 200, 4 } };
    for (const auto& [milestone, bit] : milestones) {
        if (playerSave_.GemsSpent >= milestone && (flag & bit) == 0) {
            services_.analytics.LogUserAcquisition("gem_spend_" + std::to_string(milestone));
            flag |= bit;
        }
    }
    playerSave_.GemsSpentFlag = flag;
}

// Fills energy up to capacity and does nothing when it is there already. A null reward is allowed
// and only means that no transaction is logged.
void PlayerModel::RefreshEnergy(const RewardContents* reward)
{
    if (IsEnergyFull())
        return;
    // Taken before Add, because afterwards the difference is zero and the logged amount would be
    // lost.
    const auto added = EnergyCapacity() - Energy.Value();
    Energy.Add(added);
    if (reward && reward->IsAnalyticsValuesPresent()) {
        const auto& data = *reward->AdditionalAnalyticsEventData;
        services_.analytics.LogEnergyRefreshTransaction(
            data.ScreenName, added, data.SubtypeId, std::to_string(Energy.Value()));
    }
}

// ---- Experience and level ------------------------------------------------------------------------

std::optional<std::int32_t> PlayerModel::LevelReputationEntry() const
{
    // Empty when the table has no entry for the current level. IsLastLevel is defined by exactly
    // that.
    return services_.levelTable.LevelReputation(playerSave_.Level);
}

// The value is not held to the level's requirement: surplus experience stays and carries over when
// CompleteLevel subtracts the requirement. The record changes before the event, so listeners
// reading it back get the new value.
void PlayerModel::SetReputation(std::int32_t value)
{
    if (value == playerSave_.Reputation)
        return;
    const auto old = playerSave_.Reputation;
    playerSave_.Reputation = value;
    ReputationUpdated.Invoke(value, old);
    Save();
    services_.liveOps.SetAttribute("experience_points", ReputationProgress());
}

// Leaves experience alone. Progress is measured against the current level's entry, so changing the
// level also changes what the same experience is worth.
void PlayerModel::SetLevel(std::int32_t value)
{
    if (value == playerSave_.Level)
        return;
    const auto old = playerSave_.Level;
    playerSave_.Level = value;
    LevelUpdated.Invoke(value, old);
    Save();
    services_.liveOps.SetAttribute("level", value);
}

float PlayerModel::ReputationProgressFor(std::int32_t reputation) const
{
    const auto required = LevelReputationEntry();
    // No entry means no next level to reach. Progress stays at 0, which also keeps CompleteLevel
    // from running there.
    if (!required)
        return 0.0f;
    return static_cast<float>(std::clamp(ExperienceRatio(reputation, *required), 0.0, 1.0));
}

bool PlayerModel::IsLastLevel() const
{
    return !LevelReputationEntry().has_value();
}

// At the table's maximum level experience is frozen: the call returns the current value unchanged
// and logs nothing. Below it, a negative amount is logged and ignored.
std::int32_t PlayerModel::AddReputation(std::int32_t amount)
{
    if (playerSave_.Level != services_.levelTable.MaxLevel()) {
        if (amount < 0)
            engine::Log::Error("Attempt to add negative delta: " + std::to_string(amount));
        else
            SetReputation(ClampToInt32(static_cast<std::int64_t>(playerSave_.Reputation) + amount));
    }
    return playerSave_.Reputation;
}

// Completes at most one level per call and returns null when progress is not full. With 130
// experience and a requirement of 100, 30 remain for the next level; a caller expecting several
// level-ups has to call again until it gets null.
std::shared_ptr<RewardContents> PlayerModel::CompleteLevel()
{
    if (ReputationProgress() < 1.0f)
        return nullptr;
    const auto level = playerSave_.Level;
    // The entry exists here, because without one progress is 0 and the method has already
    // returned. The floor of 0 keeps a negative requirement from adding experience when it is
    // subtracted.
    const auto required = std::max(*LevelReputationEntry(), 0);
    auto reward = services_.levelTable.CreateLevelReward(level);
    // A level without a reward still goes through the claim with an empty one, so null keeps its
    // single meaning of no level-up.
    if (!reward)
        reward = std::make_shared<RewardContents>();
    reward->AdditionalAnalyticsEventData = AdditionalAnalyticsEventData("User_View", "level_up", "level_up", "");
    {
        // Experience, reward and level go into one write: a restart finds the level-up whole or not at all.
        DeferredSave deferred(*this);
        SetReputation(playerSave_.Reputation - required);
        ClaimReward(*reward, true);
        // The level changes last, so experience in the reward is logged with the level just
        // finished.
        SetLevel(level + 1);
        RequestUpload();
    }
    // Logged after the scope has closed, so both values describe the new level: its number and the
    // progress carried into it.
    services_.analytics.LogLevelUp(std::to_string(playerSave_.Level), ReputationProgress());
    services_.liveOps.Trigger("level_up", { { "level", playerSave_.Level } });
    return reward;
}

// ---- Rewards -------------------------------------------------------------------------------------

std::optional<ItemData> PlayerModel::MakeItemRecord(std::string_view id) const
{
    // An id the catalogue does not know is logged and skipped, so one bad entry does not stop the
    // rest of a reward.
    const auto* config = services_.itemCatalog.FindItemConfig(id);
    if (!config) {
        engine::Log::Error("Reward item \"" + std::string(id) + "\" is not in the item catalogue; not granted");
        return std::nullopt;
    }
    return ItemData(config);
}

// Returns nothing when the catalogue has no gift bag item, and callers then go on without a bag.
// Otherwise the content is moved into the record's gift bag ability.
std::optional<ItemData> PlayerModel::MakeGiftBagRecord(std::vector<GiftBagItemConfig> content) const
{
    auto record = MakeItemRecord(MergeRemoteConfig::GiftBagId);
    if (!record)
        return std::nullopt;
    auto* giftBag = record->GetAbility<ItemGiftBagAbilityData>();
    // The ability is added when the new record has none, then looked up again, as the first
    // pointer was null.
    if (!giftBag) {
        record->AddAbilities({ std::string(ItemAbilityData::GiftBagType) });
        giftBag = record->GetAbility<ItemGiftBagAbilityData>();
    }
    giftBag->Items = std::move(content);
    return record;
}

void PlayerModel::ClaimGiftBags(const RewardContents& reward)
{
    if (!reward.GiftBag() || !reward.GiftBags)
        return;
    for (const auto& content : *reward.GiftBags) {
        auto record = MakeGiftBagRecord(content);
        if (!record)
            continue;
        if (reward.IsAnalyticsValuesPresent())
            services_.analytics.LogGiftBagItem(
                *reward.AdditionalAnalyticsEventData, static_cast<std::int32_t>(content.size()));
        // Bags go on top of the stack, so they come out before the reward's plain items, which
        // ClaimReward adds at the bottom.
        AddStockedItem(std::move(*record), true, false);
    }
}

// Grants the parts of a reward in a fixed order, then raises RewardClaimed after its scope has
// closed. Listeners thus find the claim complete and written, unless an outer DeferredSave, as in
// CompleteLevel, still holds the write back.
void PlayerModel::ClaimReward(const RewardContents& reward, bool animate)
{
    {
        // One save for the whole claim, written when this scope ends.
        DeferredSave deferred(*this);

        ClaimGiftBags(reward);
        if (reward.EnergyRefresh)
            RefreshEnergy(&reward);
        if (reward.RefreshAllProducers)
            RefreshAllProducers();
        if (reward.InventorySlots > 0)
            playerSave_.AdditionalSlots
                = ClampToInt32(static_cast<std::int64_t>(playerSave_.AdditionalSlots) + reward.InventorySlots);

        for (const auto& collectable : reward.Collectables) {
            const auto result = services_.resourceController.AddResource(collectable.Type, collectable.Amount, animate);
            std::string balance;
            // Experience is reported as a share of the level's requirement with two decimals, not
            // as a balance: 50 of 200 gives "0.25", and a level without an entry gives "0.0".
            if (collectable.Type == ResourceType::Reputation) {
                const auto required = LevelReputationEntry();
                balance = required ? fmt::format("{:.2f}", ExperienceRatio(playerSave_.Reputation, *required)) : "0.0";
            } else {
                balance = std::to_string(result);
            }
            if (reward.IsAnalyticsValuesPresent()) {
                // A copy, because the level is filled in for experience only and the reward is
                // const and shared by the following entries.
                auto data = *reward.AdditionalAnalyticsEventData;
                if (collectable.Type == ResourceType::Reputation)
                    data.Level = playerSave_.Level;
                services_.analytics.LogCollectable(collectable, data, balance, false);
            }
        }

        services_.itemRegistry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, reward.ItemIds);

        for (const auto& [id, count] : reward.GetItemsRewardWithCount()) {
            // Gift bags are skipped because ClaimGiftBags has already stacked them with their
            // contents; going through here would add empty ones as well.
            if (count <= 0 || id == MergeRemoteConfig::GiftBagId)
                continue;
            const auto* config = services_.itemCatalog.FindItemConfig(id);
            if (!config) {
                engine::Log::Error("Reward item \"" + id + "\" is not in the item catalogue; not granted");
                continue;
            }
            // Each unit becomes its own record in the stock, so a count of 3 adds three entries
            // and raises the stack event three times.
            for (std::int32_t unit = 0; unit < count; ++unit) {
                AddStockedItem(ItemData(config), false, true);
                if (config->Lock)
                    LogFunnelStepOnce("chest_received_", { { "item_id1", id } });
            }
            if (reward.IsAnalyticsValuesPresent())
                services_.analytics.LogBoardItemTransaction(*reward.AdditionalAnalyticsEventData, count, id);
        }

        if (!reward.ExpertIds.empty())
            services_.expertManager.UnlockExperts(reward.ExpertIds);
        if (reward.IsAnalyticsValuesPresent()) {
            const auto& data = *reward.AdditionalAnalyticsEventData;
            for (const auto& expertId : reward.ExpertIds)
                services_.analytics.LogUnlockExpert(data.ScreenName, expertId, data.SubtypeId);
        }
        // Set by hand because some changes never call Save: the extra slots above, or the id that
        // ClaimPostcardReward adds before coming here. Without it, a claim made up only of those
        // would not be written.
        savePending_ = true;
    }
    RewardClaimed.Invoke();
    RequestUpload();
}

void PlayerModel::RequestUpload()
{
    if (saveDeferral_ > 0)
        uploadPending_ = true;
    else
        services_.gameSave.SaveToCloud();
}

void PlayerModel::RefreshAllProducers()
{
    services_.boardLogic.RefreshAllProducers();
}

// ---- Markers -------------------------------------------------------------------------------------

engine::DateTime PlayerModel::LastSessionStartTime() const
{
    const auto& text = playerSave_.LastSessionStartTime;
    if (!text || text->empty())
        return {};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The last %c catches trailing text. A well-formed value converts exactly 6 fields; one more
    // character makes it 7 and the text is rejected.
    if (std::sscanf(text->c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) == 6) {
        try {
            // FromParts may throw for numbers that form no real date, such as month 13. That case
            // falls through to the same error log and default value as unreadable text.
            return engine::DateTime::FromParts(year, month, day, hour, minute, second);
        } catch (const std::exception&) { }
    }
    engine::Log::Error("Unreadable LastSessionStartTime \"" + *text + "\"");
    return {};
}

void PlayerModel::SetLastSessionStartTime(engine::DateTime value)
{
    // Month first and zero-padded, in the field order LastSessionStartTime scans. Changing one
    // without the other makes stored values unreadable.
    playerSave_.LastSessionStartTime = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", value.Month(), value.Day(),
        value.Year(), value.Hour(), value.Minute(), value.Second());
    Save();
}

void PlayerModel::SetCohortDay(std::int32_t value)
{
    playerSave_.CohortDay = value;
    Save();
}

void PlayerModel::SetFreeProducerSkipDone(bool value)
{
    playerSave_.FreeProducerSkipDone = value;
    Save();
}

// ---- Inventory slots -----------------------------------------------------------------------------

void PlayerModel::SetDefaultSlotsCount(std::int32_t value)
{
    playerSave_.DefaultSlotsCount = value;
    Save();
}

void PlayerModel::SetAdditionalSlots(std::int32_t value)
{
    playerSave_.AdditionalSlots = value;
    Save();
}

std::int32_t PlayerModel::TotalSlotCount() const
{
    return ClampToInt32(static_cast<std::int64_t>(playerSave_.DefaultSlotsCount) + playerSave_.AdditionalSlots);
}

// A logistic curve over the slot count: at Midpoint the price is half of MaxCost, and with a
// positive Steepness it rises towards MaxCost. With MaxCost 100 and slotCount equal to Midpoint it
// returns 50.
std::int32_t PlayerModel::InventorySlotPrice(std::int32_t slotCount, const InventorySlotSettings& settings)
{
    const float price = settings.MaxCost
        / (1.0f + std::exp(settings.Steepness * (settings.Midpoint - static_cast<float>(slotCount))));
    // Extreme settings can give infinity or NaN, and converting those to an integer is undefined,
    // so the price becomes 0.
    if (!std::isfinite(price))
        return 0;
    // In the default rounding mode nearbyint takes halves to the even neighbour: 12.5 becomes 12
    // and 13.5 becomes 14.
    return ClampToInt32(static_cast<std::int64_t>(std::nearbyint(price)));
}

std::int32_t PlayerModel::InventorySlotPrice(std::int32_t slotCount) const
{
    // Missing settings are logged and give price 0, the same value as a truly free slot, so a
    // caller cannot tell the two apart from the result.
    auto settings = services_.inventorySettings.SlotSettings();
    if (!settings) {
        engine::Log::Error("No inventory settings: no slot price");
        return 0;
    }
    return InventorySlotPrice(slotCount, *settings);
}

// ---- Item stock ----------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::int32_t>> PlayerModel::ItemStock() const
{
    // A temporary RewardContents is used for its grouping, which turns the list of single records
    // into pairs of id and count.
    RewardContents grouped;
    for (const auto& record : playerSave_.ItemStock)
        grouped.ItemIds.push_back(record.Id);
    return grouped.GetItemsRewardWithCount();
}

// The front of the list is the top of the stack, where PeekStockedItem and PopStockedItem take
// from. Returns how many records with the same id are now in stock.
std::int32_t PlayerModel::AddStockedItem(ItemData record, bool onTheTop, bool immediate)
{
    // Copied first, because record is moved into the stock below and its Id is needed for the
    // count.
    const auto id = record.Id;
    auto& stock = playerSave_.ItemStock;
    if (onTheTop)
        stock.insert(stock.begin(), std::move(record));
    else
        stock.push_back(std::move(record));
    // Saved before the event, so listeners react to a stack that is already written or, inside a
    // DeferredSave, marked for writing.
    Save();
    ItemAddedToTheStack.Invoke(onTheTop, immediate);
    return static_cast<std::int32_t>(
        std::count_if(stock.begin(), stock.end(), [&](const ItemData& held) { return held.Id == id; }));
}

std::optional<ItemData> PlayerModel::PeekStockedItem() const
{
    if (playerSave_.ItemStock.empty())
        return std::nullopt;
    return playerSave_.ItemStock.front();
}

// Takes the top record out and saves at once, so from then on it exists only in the returned
// value. An empty stack returns nothing and saves nothing.
std::optional<ItemData> PlayerModel::PopStockedItem()
{
    if (playerSave_.ItemStock.empty())
        return std::nullopt;
    auto record = std::move(playerSave_.ItemStock.front());
    playerSave_.ItemStock.erase(playerSave_.ItemStock.begin());
    Save();
    return record;
}

// ---- Gifts ---------------------------------------------------------------------------------------

void PlayerModel::AddGift(std::vector<std::string> giftItems, std::vector<std::string> giftExperts)
{
    // Replaces a gift that is still waiting; the lists are not merged.
    playerSave_.GiftItems = std::move(giftItems);
    playerSave_.GiftExperts = std::move(giftExperts);
    Save();
}

// Turns the waiting gift into a bag, unlocks its experts and clears the gift. The bag is returned
// and also kept in PendingGiftBag until CollectGiftBag moves it to the stack; if the game ends in
// between, FinishPendingSteps does that at the next load.
std::optional<ItemData> PlayerModel::ClaimGift()
{
    // The experts' own key goes first: unlocking them again after a kill changes nothing.
    DeferredSave deferred(*this);
    // A bag still pending from an earlier claim is not replaced: it goes on the stack now.
    if (auto earlier = std::exchange(playerSave_.PendingGiftBag, std::nullopt))
        AddStockedItem(std::move(*earlier), true, true);
    std::optional<ItemData> giftBag;
    if (playerSave_.GiftItems && !playerSave_.GiftItems->empty()) {
        std::vector<GiftBagItemConfig> content;
        for (const auto& id : *playerSave_.GiftItems)
            content.push_back(GiftBagItemConfig { id, false });
        giftBag = MakeGiftBagRecord(std::move(content));
    }
    if (playerSave_.GiftExperts && !playerSave_.GiftExperts->empty())
        services_.expertManager.UnlockExperts(*playerSave_.GiftExperts);
    playerSave_.GiftItems.reset();
    playerSave_.GiftExperts.reset();
    // Stays empty when the gift held only experts, and CollectGiftBag then returns false.
    playerSave_.PendingGiftBag = giftBag;
    Save();
    return giftBag;
}

// Taking the bag out of the pending field makes a second call return false, so it cannot be
// stacked twice. The cleared field and the stacked bag reach the file in one write.
bool PlayerModel::CollectGiftBag()
{
    auto bag = std::exchange(playerSave_.PendingGiftBag, std::nullopt);
    if (!bag)
        return false;
    DeferredSave deferred(*this);
    AddStockedItem(std::move(*bag), true, false);
    return true;
}

// ---- Gated features ------------------------------------------------------------------------------

void PlayerModel::UnlockGatedFeature(const std::string& feature)
{
    if (!IsGatedFeatureUnlocked(feature)) {
        if (!playerSave_.UnlockedFeatures)
            playerSave_.UnlockedFeatures.emplace();
        // Added to the list before the event, so the record already holds the feature when
        // listeners run.
        playerSave_.UnlockedFeatures->push_back(feature);
        GatedFeatureUnlocked.Invoke(feature);
        SetGatedFeatureLiveOpsAttribute(feature, true);
        std::string name;
        if (feature == GatedFeature::Inventory)
            name = "Unlock_Inventory";
        else if (feature == GatedFeature::Shop)
            name = "Unlock_Shop";
        else if (feature == GatedFeature::AlbumButton)
            name = "Unlock_Album";
        services_.analytics.LogUnlock(name);
    }
    Save();
}

// The quiet form for several features: it raises no GatedFeatureUnlocked event, logs no unlock and
// saves once at the end.
void PlayerModel::UnlockGatedFeatures(const std::vector<std::string>& features)
{
    for (const auto& feature : features) {
        if (IsGatedFeatureUnlocked(feature))
            continue;
        if (!playerSave_.UnlockedFeatures)
            playerSave_.UnlockedFeatures.emplace();
        playerSave_.UnlockedFeatures->push_back(feature);
        SetGatedFeatureLiveOpsAttribute(feature, true);
    }
    Save();
}

// std::erase removes every occurrence of a feature, so a duplicate entry cannot keep it unlocked.
// The live-ops attribute is reset even when the feature was not in the list.
void PlayerModel::LockGatedFeatures(const std::vector<std::string>& features)
{
    for (const auto& feature : features) {
        if (playerSave_.UnlockedFeatures)
            std::erase(*playerSave_.UnlockedFeatures, feature);
        SetGatedFeatureLiveOpsAttribute(feature, false);
    }
    Save();
}

void PlayerModel::SetGatedFeatureLiveOpsAttribute(std::string_view feature, bool unlocked)
{
    if (feature == GatedFeature::Shop)
        services_.liveOps.SetAttribute("full_shop", unlocked ? 1 : 0);
}

// ---- Tutorials -----------------------------------------------------------------------------------

bool PlayerModel::IsTutorialCompleted(TutorialType kind)
{
    auto& completed = playerSave_.CompletedTutorials;
    // Creates the list when the record has none, which is why the method is not const.
    // CompleteTutorial and CompleteTutorials rely on it and use the list without a check of their
    // own.
    if (!completed)
        completed.emplace();
    return std::find(completed->begin(), completed->end(), static_cast<std::int32_t>(kind)) != completed->end();
}

void PlayerModel::CompleteTutorial(TutorialType kind)
{
    if (IsTutorialCompleted(kind))
        return;
    playerSave_.CompletedTutorials->push_back(static_cast<std::int32_t>(kind));
    Save();
}

// Saves at most once, and not at all when every tutorial was completed before. A kind listed twice
// is added once, as each test sees the entries added so far.
void PlayerModel::CompleteTutorials(const std::vector<TutorialType>& kinds)
{
    bool added = false;
    for (auto kind : kinds) {
        if (IsTutorialCompleted(kind))
            continue;
        playerSave_.CompletedTutorials->push_back(static_cast<std::int32_t>(kind));
        added = true;
    }
    if (added)
        Save();
}

// Returns -1 for a tutorial without a recorded step, which keeps it apart from step 0. Steps are
// keyed by the kind's name, completed tutorials by its number, so renaming a kind loses its stored
// step.
std::int32_t PlayerModel::GetTutorialStep(TutorialType kind)
{
    auto& steps = playerSave_.TutorialsSteps;
    if (!steps)
        steps.emplace();
    auto it = steps->find(std::string(ToString(kind)));
    return it == steps->end() ? -1 : it->second;
}

void PlayerModel::SetTutorialStep(TutorialType kind, std::int32_t step)
{
    auto& steps = playerSave_.TutorialsSteps;
    if (!steps)
        steps.emplace();
    (*steps)[std::string(ToString(kind))] = step;
    Save();
}

// ---- Grants made elsewhere ----------------------------------------------------------------------

namespace {

// Appends the id and drops the oldest from the front: with kept at 3, a, b, c plus d becomes b, c,
// d. This bounds the record's size, and only the newest ids are recognised afterwards.
template <class T> void KeepNewest(std::vector<T>& ids, T id, std::size_t kept)
{
    ids.push_back(std::move(id));
    if (ids.size() > kept)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kept));
}

} // namespace

bool PlayerModel::HasAppliedShopPurchase(const std::string& purchaseId) const
{
    const auto& ids = playerSave_.AppliedShopPurchases;
    return std::find(ids.begin(), ids.end(), purchaseId) != ids.end();
}

// Stores the id only and grants nothing, unlike the Claim methods below, which record an id and
// pay its reward in one write.
void PlayerModel::RecordShopPurchase(std::string purchaseId)
{
    KeepNewest(playerSave_.AppliedShopPurchases, std::move(purchaseId), AppliedGrantIdsKept);
    Save();
}

bool PlayerModel::HasPaidPostcardReward(const std::string& postcardId) const
{
    const auto& ids = playerSave_.PaidPostcards;
    // A record without the list counts as nothing paid.
    return ids && std::find(ids->begin(), ids->end(), postcardId) != ids->end();
}

void PlayerModel::ClaimPostcardReward(const std::string& postcardId, const RewardContents& reward, bool animate)
{
    if (HasPaidPostcardReward(postcardId)) {
        engine::Log::Error("The reward of postcard \"" + postcardId + "\" was paid before; not paid again");
        return;
    }
    if (!playerSave_.PaidPostcards)
        playerSave_.PaidPostcards.emplace();
    // This list is not trimmed by KeepNewest, so a postcard stays marked as paid however many
    // follow it.
    playerSave_.PaidPostcards->push_back(postcardId);
    // The claim's own deferred save writes the id with the reward.
    ClaimReward(reward, animate);
}

// Marks postcards as paid without paying them. Each id is tested against the list as it grows, so
// one that appears twice in the argument is added once.
void PlayerModel::RecordPaidPostcards(const std::vector<std::string>& postcardIds)
{
    if (!playerSave_.PaidPostcards)
        playerSave_.PaidPostcards.emplace();
    bool added = false;
    for (const auto& id : postcardIds)
        if (!HasPaidPostcardReward(id)) {
            playerSave_.PaidPostcards->push_back(id);
            added = true;
        }
    if (added)
        Save();
}

bool PlayerModel::HasPaidSoftUpdateReward(const std::string& offerId) const
{
    const auto& ids = playerSave_.PaidSoftUpdateRewards;
    return std::find(ids.begin(), ids.end(), offerId) != ids.end();
}

void PlayerModel::ClaimSoftUpdateReward(std::string offerId, const RewardContents& reward, bool animate)
{
    if (HasPaidSoftUpdateReward(offerId)) {
        engine::Log::Error("The soft-update reward of offer \"" + offerId + "\" was paid before; not paid again");
        return;
    }
    KeepNewest(playerSave_.PaidSoftUpdateRewards, std::move(offerId), AppliedGrantIdsKept);
    // The claim's own deferred save writes the id with the reward.
    ClaimReward(reward, animate);
}

bool PlayerModel::HasConsumedServerReward(std::int64_t rewardId) const
{
    const auto& ids = playerSave_.ConsumedServerRewards;
    return std::find(ids.begin(), ids.end(), rewardId) != ids.end();
}

void PlayerModel::RecordServerReward(std::int64_t rewardId)
{
    KeepNewest(playerSave_.ConsumedServerRewards, rewardId, AppliedGrantIdsKept);
    Save();
}

bool PlayerModel::HasAppliedGrant(const std::string& grantId) const
{
    const auto& ids = playerSave_.AppliedGrants;
    return std::find(ids.begin(), ids.end(), grantId) != ids.end();
}

void PlayerModel::RecordAppliedGrant(std::string grantId)
{
    KeepNewest(playerSave_.AppliedGrants, std::move(grantId), AppliedGrantIdsKept);
    Save();
}

bool PlayerModel::HasPaidSticker(const std::string& itemId) const
{
    const auto& ids = playerSave_.PaidStickers;
    return std::find(ids.begin(), ids.end(), itemId) != ids.end();
}

// Returns true only when the reward was paid by this call. The recorded id also serves
// FinishPendingSteps, which brings the item to Full discovery at the next load if that has not
// happened by then.
bool PlayerModel::ClaimStickerReward(std::string itemId, const RewardContents& reward, bool animate)
{
    if (HasPaidSticker(itemId)) {
        engine::Log::Error("The sticker of item \"" + itemId + "\" was paid before; not paid again");
        return false;
    }
    KeepNewest(playerSave_.PaidStickers, std::move(itemId), AppliedGrantIdsKept);
    // The claim's own deferred save writes the id with the reward.
    ClaimReward(reward, animate);
    return true;
}

// ---- Unclaimed story-order rewards ---------------------------------------------------------------

void PlayerModel::PushUnclaimedOrderData(nlohmann::json orderData)
{
    // New orders go in at the front and are popped from the back, so the oldest unclaimed order
    // comes out first.
    playerSave_.UnclaimedOrders.insert(playerSave_.UnclaimedOrders.begin(), std::move(orderData));
    Save();
}

std::optional<nlohmann::json> PlayerModel::PopUnclaimedOrderData()
{
    auto& orders = playerSave_.UnclaimedOrders;
    if (orders.empty())
        return std::nullopt;
    auto record = std::move(orders.back());
    orders.pop_back();
    WriteRecord();
    return record;
}

std::optional<nlohmann::json> PlayerModel::PeekUnclaimedOrderData() const
{
    const auto& orders = playerSave_.UnclaimedOrders;
    if (orders.empty())
        return std::nullopt;
    return orders.back();
}

// Finds an order by id and task, removes it from the list and returns it; no match is logged and
// returns nothing. The stored "task_index" counts from 1 and the argument from 0, so taskIndex 0
// matches a stored 1.
std::optional<nlohmann::json> PlayerModel::RetrieveOrderData(const std::string& orderId, std::int32_t taskIndex)
{
    auto& orders = playerSave_.UnclaimedOrders;
    auto it = std::find_if(orders.begin(), orders.end(), [&](const nlohmann::json& order) {
        // Entries are free-form JSON, so each type is checked before it is read. A malformed entry
        // is passed over instead of throwing and blocking the search.
        if (!order.is_object())
            return false;
        auto id = order.find("id");
        auto index = order.find("task_index");
        return id != order.end() && id->is_string() && id->get<std::string>() == orderId && index != order.end()
            && index->is_number_integer() && index->get<std::int64_t>() == static_cast<std::int64_t>(taskIndex) + 1;
    });
    if (it == orders.end()) {
        engine::Log::Error(
            fmt::format("Can't find any unclaimed data for order.Id == {} & taskIndex == {}", orderId, taskIndex));
        return std::nullopt;
    }
    // Moved out before the erase, which destroys the element and invalidates the iterator.
    auto record = std::move(*it);
    orders.erase(it);
    WriteRecord();
    return record;
}

} // namespace lumvale
