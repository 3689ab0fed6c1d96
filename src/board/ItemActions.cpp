// The player actions, prices, producer state queries and information text of an item.
#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemBubbleAbility.h"
#include "board/ItemLockAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/MergeRandom.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace lumvale {

namespace {
// The tap producer as its concrete class. A dynamic_cast of null is null, as is one to a class the
// object does not have, so callers need a single test for both cases. The three helpers below work
// the same way.
const ItemActiveProducerAbility* ActiveOf(const Item& item)
{
    return dynamic_cast<const ItemActiveProducerAbility*>(item.ActiveProducer);
}
const ItemPassiveProducerAbility* PassiveOf(const Item& item)
{
    return dynamic_cast<const ItemPassiveProducerAbility*>(item.PassiveProducer);
}
// Gives a mutable lock from a const item: the constness of the item covers its pointer, not the
// ability behind it. StartUnlock and SkipUnlock rely on this to change the lock.
ItemLockAbility* LockOf(const Item& item)
{
    return dynamic_cast<ItemLockAbility*>(item.Lock);
}
ItemBubbleAbility* BubbleOf(const Item& item)
{
    return dynamic_cast<ItemBubbleAbility*>(item.Bubble);
}

// Knows the five English vowel letters only. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which the bytes of a non-ASCII name can be where
// char is signed.
bool IsVowel(char c)
{
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
        return true;
    default:
        return false;
    }
}

// A duration inside a description: coloured, then fixed-width.
std::string TimeText(float seconds)
{
    return engine::Format("<mspace=20>{0}</mspace>",
        engine::Format("<color=#4be8ffff>{0}</color>", Item::GetTimeStringFromSeconds(seconds)));
}

// The lower-case currency name of a price, as the texts name it.
std::string CurrencyName(ResourceType type)
{
    // Every type except Coins reads as "gems", so this fits prices in those two currencies.
    return type == ResourceType::Coins ? "coins" : "gems";
}
} // namespace

// Throws std::logic_error when the item's factory has no services, so callers use the reference
// untested. The optional pointers inside it still need their own null test.
const ItemAbilityServices& Item::ActionServices() const
{
    return RequireAbilityServices(*this);
}

// ---- Producer state ------------------------------------------------------------------------------

bool Item::ActiveProducerHasCharge() const
{
    // An item without a tap producer answers false; the queries below do the same for their own
    // kind.
    const auto* producer = ActiveOf(*this);
    return producer && producer->Rechargeable().HasCharge();
}

bool Item::PassiveProducerHasCharge() const
{
    const auto* producer = PassiveOf(*this);
    return producer && producer->Rechargeable().HasCharge();
}

bool Item::IsActiveProducerCharging() const
{
    const auto* producer = ActiveOf(*this);
    return producer && producer->Rechargeable().IsCharging();
}

bool Item::IsPassiveProducerCharging() const
{
    const auto* producer = PassiveOf(*this);
    return producer && producer->Rechargeable().Charging();
}

// The shortest wait in seconds among the producers that are charging: 40 and 25 give 25. With none
// charging it is infinity, which GetTimeStringFromSeconds shows as zero, so other callers must be
// ready for a value that is not finite.
float Item::MinCooldown() const
{
    float cooldown = std::numeric_limits<float>::infinity();
    if (IsActiveProducerCharging())
        cooldown = std::min(cooldown, ActiveOf(*this)->Rechargeable().Cooldown());
    if (IsPassiveProducerCharging())
        cooldown = std::min(cooldown, PassiveOf(*this)->Rechargeable().Cooldown());
    return cooldown;
}

// ---- Prices --------------------------------------------------------------------------------------

lumvale::Collectable Item::ChargeSkipCost() const
{
    const auto* active = ActiveOf(*this);
    const auto* passive = PassiveOf(*this);
    const float infinity = std::numeric_limits<float>::infinity();
    // A producer that is not charging counts as an infinite wait, so the price comes from the one
    // that is ready soonest. Tap 30 and passive 20 choose the passive price; tap 30 with an idle
    // passive producer chooses the tap price. On a tie, also when both are idle, the tap producer
    // wins.
    const float a = active && active->Rechargeable().IsCharging() ? active->Rechargeable().Cooldown() : infinity;
    const float b = passive && passive->Rechargeable().Charging() ? passive->Rechargeable().Cooldown() : infinity;
    lumvale::Collectable price;
    if (active && (a <= b || !passive))
        price = active->Rechargeable().ChargeSkipCost();
    else if (passive)
        price = passive->Rechargeable().ChargeSkipCost();
    // Until the free skip has been used the amount is zero, but the currency stays, so payment and
    // logging run the same way as for a paid skip.
    if (!ActionServices().playerModel.FreeProducerSkipDone())
        price.Amount = 0;
    return price;
}

CollectableConfig Item::UnBubbleCost() const
{
    // An item with no configured cost gets a price of zero gems, so the callers need no separate
    // case for a missing price.
    return Config().BreakBubbleCost.value_or(CollectableConfig { ResourceType::Gems, 0 });
}

CollectableConfig Item::UnlockImmovableCost() const
{
    // Both kinds of lock share BreakBubbleCost; changing it in an item's config moves the price of
    // each.
    return UnBubbleCost();
}

lumvale::Collectable Item::UnlockSkipCost() const
{
    const auto* lock = LockOf(*this);
    // An item that is no chest gets a default price instead of an error; the actions test for the
    // lock themselves.
    return lock ? lock->UnlockSkipCost() : lumvale::Collectable {};
}

// ---- Steps ---------------------------------------------------------------------------------------

void Item::TriggerOutOfCurrencyAndOpenShop(
    const std::string& rewardType, const std::string& action, ResourceType resourceType, const std::string& button)
{
    const auto& services = ActionServices();
    // The live ops trigger goes out before the shop opens. The two are independent: when one
    // service is null the other still runs.
    if (services.liveOps)
        services.liveOps->Trigger("out_of_currency", { { "currency", rewardType }, { "action", action } });
    if (services.screens)
        services.screens->OpenShopScreen(
            IItemScreens::ShopIntent { resourceType, "Game_Screen", "Game_Screen", button });
}

// Only reports; it takes nothing from the player. The balance is logged as the caller passes it.
// rewardedVideo has three states: true when an advert stood in for the price, false when the price
// was paid, and unset for an immovable item.
void Item::LogSpending(const lumvale::Collectable& price, const std::string& itemType,
    std::optional<bool> rewardedVideo, std::int32_t balance)
{
    auto* analytics = ActionServices().analytics;
    if (!analytics)
        return;
    AdditionalAnalyticsEventData data("Game_Screen", "in_game", "", "");
    data.ItemType = itemType;
    data.ItemId = id_;
    data.RewardedVideo = rewardedVideo;
    analytics->LogCollectable(price, data, std::to_string(balance), true);
}

void Item::LogFunnelEventIfNeeded(const std::string& attribute, std::int32_t funnelCountLimit)
{
    const auto& services = ActionServices();
    if (!services.funnel)
        return;
    // The attribute holds how many steps were logged, and its name is also the prefix of the step.
    // With "chest_cooldown_skip" and a limit of 3, a count of 0 sends "chest_cooldown_skip1" and
    // stores 1; once the count is 3 nothing more is sent.
    const auto count = services.funnel->GetAttribute(attribute);
    if (count >= funnelCountLimit)
        return;
    if (services.analytics)
        services.analytics->LogUserFunnel("Game_Screen", attribute + std::to_string(count + 1),
            services.analytics->FunnelTime(), { { "item_id1", id_ } });
    // Counted even when there is no analytics service, so the steps passed without one are not
    // sent later.
    services.funnel->SetAttribute(attribute, count + 1);
}

// ---- Chest ---------------------------------------------------------------------------------------

void Item::StartUnlock()
{
    auto* lock = LockOf(*this);
    if (!lock) {
        engine::Log::Error("Item::StartUnlock: \"" + id_ + "\" is not a chest");
        return;
    }
    const auto& services = ActionServices();
    // The order matters: the lock changes first, the board applies the result next, and only then
    // is the cloud save asked for. UnlockStarted comes after all three, so its listeners find the
    // countdown already begun.
    lock->Use();
    services.boardLogic.ApplyResult();
    if (services.gameSave)
        services.gameSave->SaveToCloud();
    UnlockStarted.Invoke();
    if (services.analytics)
        services.analytics->LogAdditionalUserFunnel(
            "Game_Screen", "unlock", "unlock_chest", PricePayload(*this, UnlockSkipCost()));
}

// False both for an item that is no chest and for a player who cannot pay; only the second case
// opens the shop.
bool Item::SkipUnlock()
{
    auto* lock = LockOf(*this);
    if (!lock) {
        engine::Log::Error("Item::SkipUnlock: \"" + id_ + "\" is not a chest");
        return false;
    }
    auto& player = ActionServices().playerModel;
    // Taken once and kept, because the lock's state changes in SpeedUp while the log below must
    // show the price that was paid.
    const auto price = UnlockSkipCost();
    if (!player.CanSpendResource(price)) {
        TriggerOutOfCurrencyAndOpenShop(
            ResourceTypeHelper::ToRewardType(price.Type), "chest_skip", price.Type, "skip_chest");
        return false;
    }
    // The lock is sped up inside the payment's callback, so the charge and its effect belong to
    // one step. The callback ignores the balance it is given; the log uses the one PayFor returns.
    const auto balance = PayFor(price, ChestSkipAction, [lock](std::int32_t) { lock->SpeedUp(); });
    LogSpending(price, "chest_skip", false, balance);
    LogFunnelEventIfNeeded("chest_cooldown_skip", 3);
    UnlockSkipped.Invoke();
    return true;
}

// ---- Producers -----------------------------------------------------------------------------------

bool Item::TrySkipCharge()
{
    // Nothing may be charged while no producer is waiting, so this test comes before any price is
    // worked out.
    if (!IsCharging())
        return false;
    auto& player = ActionServices().playerModel;
    const auto price = ChargeSkipCost();
    if (!player.CanSpendResource(price)) {
        TriggerOutOfCurrencyAndOpenShop(
            ResourceTypeHelper::ToRewardType(price.Type), "producer_skip", price.Type, "skip_producer");
        return false;
    }
    // The free skip's marks go into the payment's write (RecordPayment).
    PayFor(price, ProducerSkipAction, [this](std::int32_t balance) { SkipCharge(balance, "producer_skip", false); });
    return true;
}

bool Item::TrySkipChargeForRewardedVideo()
{
    if (!IsCharging())
        return false;
    const auto& player = ActionServices().playerModel;
    const auto price = ChargeSkipCost();
    // An advert takes nothing from the player, so there is no check of funds and no PayFor. The
    // log gets the present balance in the currency of the price that the advert replaces.
    const auto balance = price.Type == ResourceType::Gems ? player.Gems.Value() : player.Coins.Value();
    SkipCharge(balance, "producer_skip", true);
    return true;
}

void Item::SkipCharge(std::int32_t balance, const std::string& itemType, bool rewardedVideo)
{
    LogFunnelEventIfNeeded("producer_cooldown_skip_", 3);
    // Logged before the skip, because ChargeSkipCost chooses its producer by the cooldowns that
    // the calls below change.
    LogSpending(ChargeSkipCost(), itemType, rewardedVideo, balance);
    // One price covers both producers. With 30 seconds left on the tap producer and 20 on the
    // passive one, the passive price is charged and both are skipped.
    if (auto* active = dynamic_cast<ItemActiveProducerAbility*>(ActiveProducer))
        active->Rechargeable().SkipCharge();
    if (auto* passive = dynamic_cast<ItemPassiveProducerAbility*>(PassiveProducer))
        if (passive->Rechargeable().Charging())
            passive->Rechargeable().SkipCharge();
    // Refills and spawns show in this frame.
    Tick();
}

// ---- Bubble and immovable ------------------------------------------------------------------------

bool Item::TryUnBubble()
{
    if (!IsBubble())
        return false;
    auto& player = ActionServices().playerModel;
    const auto price = UnBubbleCost();
    if (!player.CanSpendResource(price)) {
        TriggerOutOfCurrencyAndOpenShop(
            ResourceTypeHelper::ToRewardType(price.Currency), "bubble_unlock", price.Currency, "bubble");
        return false;
    }
    // UnBubble does the logging itself with the balance handed to the callback, so the paid way
    // and the advert way share it and the returned balance is not needed here.
    PayFor(lumvale::Collectable(price), BubbleUnlockAction,
        [this](std::int32_t balance) { UnBubble(balance, "bubble_unlock", false); });
    return true;
}

bool Item::TryUnBubbleForRewardedVideo()
{
    if (!IsBubble())
        return false;
    const auto& player = ActionServices().playerModel;
    const auto price = UnBubbleCost();
    const auto balance = price.Currency == ResourceType::Gems ? player.Gems.Value() : player.Coins.Value();
    UnBubble(balance, "bubble_unlock", true);
    return true;
}

void Item::UnBubble(std::int32_t balance, const std::string& itemType, bool rewardedVideo)
{
    LogSpending(lumvale::Collectable(UnBubbleCost()), itemType, rewardedVideo, balance);
    // Held: freeing replaces the abilities.
    auto abilities = abilities_;
    Bubble->Use();
}

bool Item::UnlockImmovable()
{
    if (!IsImmovable())
        return false;
    const auto& services = ActionServices();
    auto& player = services.playerModel;
    const auto price = UnlockImmovableCost();
    if (!player.CanSpendResource(price)) {
        TriggerOutOfCurrencyAndOpenShop(
            ResourceTypeHelper::ToRewardType(price.Currency), "item_unlock", price.Currency, "unlock_item");
        return false;
    }
    // The callback holds price by reference, so it must run before PayFor returns; it cannot be
    // stored for later in this form.
    PayFor(lumvale::Collectable(price), ItemUnlockAction, [this, &price](std::int32_t balance) {
        LogSpending(lumvale::Collectable(price), "item_unlock", std::nullopt, balance);
        // As in UnBubble, the copy keeps the ability alive while its own Use runs, since that call
        // can replace the item's abilities.
        auto abilities = abilities_;
        Immovable->Use();
    });
    // Its own key, after the board's: a load that finds the unlock unfinished discovers it again.
    DiscoverUnlocked();
    if (services.analytics)
        services.analytics->LogUnlockItem(id_, "purchase");
    return true;
}

void Item::SetRewardedVideoProbability(float probability)
{
    const auto& next = ActionServices().nextRandom;
    const double draw = next ? next() : MergeRandom::Current().NextDouble();
    // Rolled here and stored, so the description keeps giving the same answer until the next roll.
    // A probability of 0.25 allows the video for a draw of 0.2 and refuses it for 0.6; with draws
    // in [0, 1), a probability of 1 always allows it.
    data_.AllowedToShowRewardedVideo = static_cast<double>(probability) >= draw;
}

// ---- Texts ---------------------------------------------------------------------------------------

std::string Item::GetTimeStringFromSeconds(float seconds)
{
    // Nothing to wait for (or no wait known) reads as zero.
    const auto total = std::isfinite(seconds) && seconds > 0 && seconds < 1e15f ? static_cast<std::int64_t>(seconds)
                                                                                : std::int64_t { 0 };
    // The fraction is cut off, not rounded: 3725.9 becomes 3725, which gives 1 hour, 125 / 60 = 2
    // minutes and 5 seconds, or "01h 02m 05s". Days are not split off, so 90000 reads "25h 00m
    // 00s". The upper bound above keeps the cast inside the range of int64_t, beyond which it is
    // undefined.
    return engine::Format("{0:00}h {1:00}m {2:00}s", total / 3600, total % 3600 / 60, total % 60);
}

// The tests run from the strongest state to the weakest and the first match wins, so an immovable
// item says nothing of being a chest or a producer. A new state has to be placed with that order
// in mind.
std::string Item::GetDescription() const
{
    const auto* texts = ActionServices().texts;
    // The English sentence is the lookup key and is translated with its placeholders still in it.
    // Formatting first would make a different key for each amount or time.
    auto text = [texts](const std::string& english) { return texts ? texts->Localize(english) : english; };
    const auto& config = Config();
    // An unset and an empty MergeInto both mean the top level. The merge text at the end relies on
    // this when it dereferences MergeInto.
    const bool maxLevel = !config.MergeInto || config.MergeInto->empty();
    const bool mergeable = IsMergeable();

    if (IsImmovable())
        return engine::Format(text("This item is locked. Unlock it by merging or using {0}"),
            CurrencyName(UnlockImmovableCost().Currency));
    if (auto* bubble = BubbleOf(*this)) {
        const auto left = TimeText(static_cast<float>(bubble->SecondLeft()));
        // Before the first roll the value is unset and counts as refused, which gives the text
        // that names a price.
        if (data_.AllowedToShowRewardedVideo.value_or(false))
            return engine::Format(
                text("Unlock this bubble to get what's inside, or wait for it to disappear in {0}."), left);
        return engine::Format(text("This item is in a bubble. Wait for it to pop in {0}, or unlock it by using {1}"),
            left, CurrencyName(UnBubbleCost().Currency));
    }
    // A collectable item without a configured amount falls through to the texts below, since there
    // is nothing to put in the sentence.
    if (IsCollectable() && config.Collectable) {
        const auto amount = config.Collectable->Amount;
        const std::string resource(ToString(config.Collectable->Currency));
        if (maxLevel)
            return engine::Format(
                text("Tap to collect {0} {1}. This item is at max level and cannot be merged"), amount, resource);
        return engine::Format(text("Tap to collect {0} {1} or merge for more"), amount, resource);
    }
    if (auto* lock = LockOf(*this)) {
        if (lock->IsOpened())
            return text("Tap to produce items");
        if (lock->IsOpening())
            return engine::Format(text("Opening in {0}"), TimeText(static_cast<float>(lock->SecondLeft())));
        // The countdown has not started here, so the full configured time is shown rather than a
        // time left.
        const auto countdown = TimeText(static_cast<float>(lock->Config().TimeToCountdown));
        if (mergeable)
            return engine::Format(text("Double tap or press 'Unlock' to open in {0}. Merge to upgrade."), countdown);
        return engine::Format(
            text("Double tap or press 'Unlock' to open in {0}. This item is at max level."), countdown);
    }
    if (IsProducer()) {
        if (HasCharge())
            return maxLevel ? text("Tap to produce. This item is at max level")
                            : text("Tap to produce or merge to upgrade");
        // With two producers waiting this is the shorter wait, the moment the next items can come.
        const auto wait = TimeText(MinCooldown());
        if (mergeable)
            return engine::Format(text("Wait {0} for more items, or merge to upgrade"), wait);
        return engine::Format(text("Wait {0} for more items"), wait);
    }
    if (IsGiftBag())
        return text("Tap to produce items");
    if (!maxLevel) {
        const auto name = texts ? texts->GetItemName(*config.MergeInto) : *config.MergeInto;
        // The emptiness test comes first because front() on an empty string is undefined. "Apple"
        // gets "an", "Rose" gets "a", and so does an empty name. The choice goes by the letter of
        // the localized name, not by its sound.
        const std::string article = !name.empty() && IsVowel(name.front()) ? "an" : "a";
        return engine::Format(text("Merge to create {0} {1}"), article, name);
    }
    return text("This item is at max level and cannot be merged");
}

} // namespace lumvale
