/*
 * Declares a two-branch family of analytics events, one for currencies and one for items, over a
 * common base that holds the shared arguments. A caller picks the leaf class for what moved and
 * passes the details to its constructor, which fills the Event inherited through MergeEvent. The
 * classes add no data members and no methods of their own, so they differ only in the name and
 * payload they write. Most parameters are optional strings told apart by position alone, so the
 * compiler does not notice two swapped arguments.
 */
#pragma once

#include "shell/MergeEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumvale {

// The base of the currency and item transactions. "type", "subtypeid", "balance" and
// "transaction_id" are always written, none included; the others only when given.
class TransactionEvent : public MergeEvent {
protected:
    // Protected, so that only derived classes can build on it: by itself it gives the event no
    // name.
    TransactionEvent(std::optional<std::string> screenName, std::int32_t amount, std::optional<std::string> payloadType,
        std::optional<std::string> payloadSubtype, std::optional<std::string> payloadSubtypeId,
        std::optional<std::string> balance, std::optional<std::string> transactionId, std::optional<std::string> source,
        std::optional<std::string> button, std::optional<std::string> subGame, std::optional<bool> rewarded);
};

// "Currency_Transaction".
class CurrencyTransactionEvent : public TransactionEvent {
public:
    // The item type and item id describe what the currency was exchanged for or came with, as the
    // caller sees it; they are passed to AddPayload even when none.
    CurrencyTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
        std::optional<std::string> itemId);
};

// Coins ("SC").
class CoinsTransactionEvent : public CurrencyTransactionEvent {
public:
    // Callers do not pass the currency: the constructor adds it, along with the balance type. The
    // itemType argument does not change either of them.
    CoinsTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
        std::optional<std::string> itemId);
};

// Gems ("HC").
class GemsTransactionEvent : public CurrencyTransactionEvent {
public:
    // Takes the same arguments in the same order as the coins event, so only the class name at the
    // call site decides which currency is reported.
    GemsTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemType,
        std::optional<std::string> itemId);
};

// "Item_Transaction".
class ItemTransactionEvent : public TransactionEvent {
public:
    // Public, but an event built directly from this class carries no item type entry from these
    // constructors; the leaf classes supply it.
    ItemTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId);
};

// Energy gained or spent.
class EnergyTransactionEvent : public ItemTransactionEvent {
public:
    // There is no itemType parameter because the constructor fixes it to energy; itemId is still
    // the caller's.
    EnergyTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId);
};

// Energy filled up by an order task's reward.
class EnergyRefreshTransactionEvent : public ItemTransactionEvent {
public:
    // Takes only what varies between refills. Transaction type and subtype are fixed, and there is
    // no way to give a source, button, subgame or rewarded flag.
    EnergyRefreshTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance);
};

// Experience; the amount is written with two decimals as the argument value.
class ExperienceItemTransactionEvent : public ItemTransactionEvent {
public:
    // The amount is a float here, unlike the integer in the sibling classes, and currentLevel sits
    // between it and the payload type. An integer amount converts silently, so 3 is written as
    // 3.00.
    ExperienceItemTransactionEvent(std::optional<std::string> screenName, float amount, std::int32_t currentLevel,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> balance,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button,
        std::optional<std::string> subGame, std::optional<bool> rewarded, std::optional<std::string> itemId);
};

// Gift bags received.
class GiftBagItemEvent : public ItemTransactionEvent {
public:
    // No balance, item id, source or button can be given; the transaction id is the last argument.
    GiftBagItemEvent(std::optional<std::string> screenName, std::int32_t amount, std::optional<std::string> payloadType,
        std::optional<std::string> payloadSubtype, std::optional<std::string> payloadSubtypeId,
        std::optional<std::string> transactionId);
};

// An inventory slot bought.
class InventoryItemTransaction : public ItemTransactionEvent {
public:
    // The order differs from ItemTransactionEvent: the item id precedes the balance and the
    // transaction id.
    InventoryItemTransaction(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> itemId,
        std::optional<std::string> balance, std::optional<std::string> transactionId);
};

// A board item gained or paid.
class BoardItemTransactionEvent : public ItemTransactionEvent {
public:
    // There is no balance parameter, and the item id precedes the transaction id. Source and
    // button are optional and are left out of the payload when none.
    BoardItemTransactionEvent(std::optional<std::string> screenName, std::int32_t amount,
        std::optional<std::string> payloadType, std::optional<std::string> payloadSubtype,
        std::optional<std::string> payloadSubtypeId, std::optional<std::string> itemId,
        std::optional<std::string> transactionId, std::optional<std::string> source, std::optional<std::string> button);
};

} // namespace lumvale
