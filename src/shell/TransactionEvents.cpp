/*
 * Builds the analytics records for currency and item transactions through a chain of constructors.
 * The base writes the screen, the amount and the shared payload entries into the inherited Event;
 * the currency or item layer then sets the event name and passes on the item id; the leaf classes
 * add the entries that say which currency or kind of item moved. C++ runs base constructors first,
 * so the payload calls go out in that order and a later layer can replace a field an earlier one
 * assigned. The record is filled by the time the outermost constructor returns.
 */
#include "shell/TransactionEvents.h"

#include "services/analytics/AnalyticEvents.h"
#include "shell/LumvaleAnalyticEvents.h"

namespace lumvale {

using E = LumvaleAnalyticEvents;

// Event.Name is left alone here, so a class deriving directly from this one has to set it, as the
// currency and item layers do. The strings are taken by value and moved on, so none may be read
// again after it has been handed over.
TransactionEvent::TransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded)
{
    Event.ScreenName = std::move(screenName);
    Event.ArgumentType = E::TransactionAmountArgumentType;
    // There is no sign or range check: zero and negative amounts reach IntegerText as they are.
    Event.ArgumentValue = IntegerText(amount);
    Event.Subgame = std::move(subGame);
    // These four calls are unconditional: a none is handed to AddPayload as such, unlike the
    // guarded entries below, where the call itself is skipped.
    AddPayload(E::PayloadTypeValue, std::move(payloadType));
    AddPayload(E::PayloadSubtypeIdValue, std::move(payloadSubtypeId));
    AddPayload(E::PayloadBalanceValue, std::move(balance));
    AddPayload(E::PayloadTransactionIdValue, std::move(transactionId));
    // The test is for presence, not truth: a rewarded of false still gets its entry, and only
    // nullopt leaves it out.
    if (rewarded)
        AddPayload(E::RewardedPayloadValue, BoolText(*rewarded));
    if (payloadSubtype)
        AddPayload(E::PayloadSubtypeValue, std::move(payloadSubtype));
    if (source)
        AddPayload(E::PayloadSourceValue, std::move(source));
    if (button)
        AddPayload(E::PayloadButtonValue, std::move(button));
}

// The base call uses up the shared arguments but leaves itemType and itemId untouched, so both are
// still intact for the body.
CurrencyTransactionEvent::CurrencyTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
    std::optional<std::string> itemId)
    : TransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded)
{
    // Coins and gems share this name; the currency and balance type entries added by their own
    // constructors tell them apart.
    Event.Name = orvani::AnalyticEvents::CurrencyTransaction;
    // The item type comes from the caller on the currency side, whereas the item side leaves it to
    // the leaf classes.
    AddPayload(E::PayloadItemTransactionItemType, std::move(itemType));
    AddPayload(E::ItemIdNoUnderscore, std::move(itemId));
}

CoinsTransactionEvent::CoinsTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
    std::optional<std::string> itemId)
    : CurrencyTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded, std::move(itemType), std::move(itemId))
{
    // These calls run after the base has finished, so they follow the item type and item id. The
    // two entries use separate constants, so changing one value leaves the other as it was.
    AddPayload(E::TransactionsCurrencyPayloadValue, E::TransactionsCoinsCurrencyValue);
    AddPayload(E::BalanceTypePayloadValue, E::PayloadPlayerCoins);
}

GemsTransactionEvent::GemsTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
    std::optional<std::string> itemId)
    : CurrencyTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded, std::move(itemType), std::move(itemId))
{
    // Apart from these two values the class matches the coins one argument for argument; a
    // parameter added to the currency constructor has to be threaded through both.
    AddPayload(E::TransactionsCurrencyPayloadValue, E::TransactionsGemsCurrencyValue);
    AddPayload(E::BalanceTypePayloadValue, E::PayloadPlayerGems);
}

ItemTransactionEvent::ItemTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId)
    : TransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded)
{
    // No item type is written at this level, so a new leaf class must add
    // PayloadItemTransactionItemType itself, as the energy, experience, gift bag, inventory and
    // board classes do.
    Event.Name = orvani::AnalyticEvents::ItemTransaction;
    AddPayload(E::ItemIdNoUnderscore, std::move(itemId));
}

EnergyTransactionEvent::EnergyTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId)
    : ItemTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded, std::move(itemId))
{
    // Energy is both the item type and the balance type, hence one value under two keys; the item
    // id stays whatever the caller gave.
    AddPayload(E::PayloadItemTransactionItemType, E::PayloadPlayerEnergy);
    AddPayload(E::BalanceTypePayloadValue, E::PayloadPlayerEnergy);
}

// The type and subtype are fixed to the quest and task constants. The nullopt arguments stand for
// source, button, subgame and rewarded, in that order, so the base skips its guarded calls for
// them.
EnergyRefreshTransactionEvent::EnergyRefreshTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance)
    : ItemTransactionEvent(std::move(screenName), amount, E::QuestTransactionType, E::PayloadTaskValue,
        std::move(payloadSubtypeId), std::move(balance), std::string(), std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::string())
{
    // The refill has its own item type but shares its balance type with EnergyTransactionEvent.
    AddPayload(E::PayloadItemTransactionItemType, "energy_refresh");
    AddPayload(E::BalanceTypePayloadValue, E::PayloadPlayerEnergy);
}

ExperienceItemTransactionEvent::ExperienceItemTransactionEvent(std::optional<std::string> screenName, float amount,
    std::int32_t currentLevel, std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
    std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId)
    : ItemTransactionEvent(std::move(screenName), 0, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::move(source), std::move(button),
        std::move(subGame), rewarded, std::move(itemId))
{
    // This must stay in the body, after the base has stored the text for its placeholder amount of
    // 0. The base takes an integer, so sending the amount through it would drop the fraction: 12.5
    // would arrive as 12.
    Event.ArgumentValue = TwoDecimals(amount);
    AddPayload(E::BalanceTypePayloadValue, E::PayloadPlayerXp);
    // The shared constructors have no parameter for a level, so it travels in the details entry.
    AddPayload(E::PayloadDetailsValue, IntegerText(currentLevel));
    AddPayload(E::PayloadItemTransactionItemType, E::PayloadPlayerXp);
}

GiftBagItemEvent::GiftBagItemEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> transactionId)
    : ItemTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::string(), std::move(transactionId), std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::string())
{
    // Unlike the other item leaf classes, this one adds no balance type, in keeping with a
    // constructor that takes no balance.
    AddPayload(E::PayloadItemTransactionItemType, E::PayloadGiftBagValue);
}

// The item id comes before the balance here but last in the base call. Both are optional strings,
// so a mix-up between the two orders would still compile.
InventoryItemTransaction::InventoryItemTransaction(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> itemId, std::optional<std::string> balance,
    std::optional<std::string> transactionId)
    : ItemTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::move(balance), std::move(transactionId), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::move(itemId))
{
    AddPayload(E::PayloadItemTransactionItemType, E::InventorySlotsValue);
    AddPayload(E::BalanceTypePayloadValue, E::InventorySlotsValue);
}

BoardItemTransactionEvent::BoardItemTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
    std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
    std::optional<std::string> payloadSubtypeId, std::optional<std::string> itemId,
    std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button)
    : ItemTransactionEvent(std::move(screenName), amount, std::move(payloadType), std::move(payloadSubtype),
        std::move(payloadSubtypeId), std::string(), std::move(transactionId), std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::move(itemId))
{
    AddPayload(E::PayloadItemTransactionItemType, "item");
    AddPayload(E::BalanceTypePayloadValue, std::string());
    // The base was given nullopt for source and button, so they are added here and come after the
    // item id, item type and balance type instead of before them. Passing them to the base as well
    // would call AddPayload twice for the same key.
    if (source)
        AddPayload(E::PayloadSourceValue, std::move(source));
    if (button)
        AddPayload(E::PayloadButtonValue, std::move(button));
}

} // namespace lumvale
