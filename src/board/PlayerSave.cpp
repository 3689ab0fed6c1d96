/*
 * Converts the player record to and from JSON. Writing goes through ToOrderedJson, whose result
 * to_json turns into a plain json; reading goes through from_json, which fills the fields one by
 * one. Both directions spell out the same keys by hand, so a new field needs a line in each list
 * or it is lost on the next save or load. The names of the tutorial kinds and the lookup in the
 * list of unlocked features also live here.
 */
#include "board/PlayerSave.h"

#include "board/RecordJson.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

using recordjson::Read;

// A value outside the listed kinds, such as one cast from an integer, falls past the switch and
// gives an empty view. With no default case, a compiler that warns about switches can point out a
// kind added without a name.
std::string_view ToString(TutorialType type)
{
    switch (type) {
    case TutorialType::Order:
        return "Order";
    case TutorialType::Chest:
        return "Chest";
    case TutorialType::Producer:
        return "Producer";
    case TutorialType::Shop:
        return "Shop";
    case TutorialType::Inventory:
        return "Inventory";
    case TutorialType::ItemCollection:
        return "ItemCollection";
    case TutorialType::Unbubbling:
        return "Unbubbling";
    case TutorialType::LevelUp:
        return "LevelUp";
    case TutorialType::Random:
        return "Random";
    }
    return "";
}

bool PlayerSave::IsGatedFeatureUnlocked(std::string_view feature) const
{
    // The optional is tested first because an unset one must not be dereferenced; a record without
    // the list reports each feature as locked. The match is exact, including case.
    return UnlockedFeatures
        && std::find(UnlockedFeatures->begin(), UnlockedFeatures->end(), feature) != UnlockedFeatures->end();
}

namespace {
// An unset optional becomes an explicit null, so its key still appears in the document, and
// reading that null back leaves the field as it was. A list that is set but empty is written as []
// and so stays distinct from an unset one.
template <class T> nlohmann::ordered_json OrNull(const std::optional<T>& value)
{
    return value ? nlohmann::ordered_json(nlohmann::json(*value)) : nlohmann::ordered_json(nullptr);
}
} // namespace

void to_json(nlohmann::json& j, const PlayerSave& s)
{
    // The plain json sorts its members by key, so "AdditionalSlots" comes first here, while
    // ToOrderedJson starts with "Energy".
    j = nlohmann::json(ToOrderedJson(s));
}

nlohmann::ordered_json ToOrderedJson(const PlayerSave& s)
{
    auto j = nlohmann::ordered_json::object();
    j["Energy"] = s.Energy;
    j["EnergyTimestamp"] = s.EnergyTimestamp;
    j["Coins"] = s.Coins;
    j["Gems"] = s.Gems;
    j["Reputation"] = s.Reputation;
    j["Level"] = s.Level;
    j["DefaultSlotsCount"] = s.DefaultSlotsCount;
    j["AdditionalSlots"] = s.AdditionalSlots;
    // Only the top-level members keep the order of these assignments. The items pass through a
    // plain json, so the members inside each of them are sorted.
    j["ItemStock"] = nlohmann::json(s.ItemStock);
    j["LastSessionStartTime"] = OrNull(s.LastSessionStartTime);
    j["GiftItems"] = OrNull(s.GiftItems);
    j["GiftExperts"] = OrNull(s.GiftExperts);
    j["UnlockedFeatures"] = OrNull(s.UnlockedFeatures);
    j["CompletedTutorials"] = OrNull(s.CompletedTutorials);
    j["TutorialsSteps"] = OrNull(s.TutorialsSteps);
    j["FreeProducerSkipDone"] = s.FreeProducerSkipDone;
    j["UnclaimedOrders"] = nlohmann::json(s.UnclaimedOrders);
    j["CohortDay"] = s.CohortDay;
    j["GemsSpent"] = s.GemsSpent;
    j["GemsPurchased"] = s.GemsPurchased;
    j["GemsSpentFlag"] = s.GemsSpentFlag;
    j["GemsPurchasedFlag"] = s.GemsPurchasedFlag;
    j["AppliedShopPurchases"] = s.AppliedShopPurchases;
    j["ConsumedServerRewards"] = s.ConsumedServerRewards;
    j["PaidPostcards"] = OrNull(s.PaidPostcards);
    j["PaidSoftUpdateRewards"] = s.PaidSoftUpdateRewards;
    j["AppliedGrants"] = s.AppliedGrants;
    j["PaidStickers"] = s.PaidStickers;
    j["PendingGiftBag"] = OrNull(s.PendingGiftBag);
    return j;
}

void from_json(const nlohmann::json& j, PlayerSave& s)
{
    // Rejects an array or a bare number before a field is touched. The reads below write straight
    // into s, so a throw part way leaves the fields read before it already changed. Members
    // missing from j keep what s held: a fresh PlayerSave keeps its defaults, such as Level 1, a
    // used one its old values.
    if (!j.is_object())
        throw std::invalid_argument("player record is not an object");
    Read(j, "Energy", s.Energy);
    Read(j, "EnergyTimestamp", s.EnergyTimestamp);
    Read(j, "Coins", s.Coins);
    Read(j, "Gems", s.Gems);
    Read(j, "Reputation", s.Reputation);
    Read(j, "Level", s.Level);
    Read(j, "DefaultSlotsCount", s.DefaultSlotsCount);
    Read(j, "AdditionalSlots", s.AdditionalSlots);
    Read(j, "ItemStock", s.ItemStock);
    Read(j, "LastSessionStartTime", s.LastSessionStartTime);
    Read(j, "GiftItems", s.GiftItems);
    Read(j, "GiftExperts", s.GiftExperts);
    Read(j, "UnlockedFeatures", s.UnlockedFeatures);
    Read(j, "CompletedTutorials", s.CompletedTutorials);
    Read(j, "TutorialsSteps", s.TutorialsSteps);
    Read(j, "FreeProducerSkipDone", s.FreeProducerSkipDone);
    Read(j, "UnclaimedOrders", s.UnclaimedOrders);
    Read(j, "CohortDay", s.CohortDay);
    Read(j, "GemsSpent", s.GemsSpent);
    Read(j, "GemsPurchased", s.GemsPurchased);
    Read(j, "GemsSpentFlag", s.GemsSpentFlag);
    Read(j, "GemsPurchasedFlag", s.GemsPurchasedFlag);
    Read(j, "AppliedShopPurchases", s.AppliedShopPurchases);
    Read(j, "ConsumedServerRewards", s.ConsumedServerRewards);
    Read(j, "PaidPostcards", s.PaidPostcards);
    Read(j, "PaidSoftUpdateRewards", s.PaidSoftUpdateRewards);
    Read(j, "AppliedGrants", s.AppliedGrants);
    Read(j, "PaidStickers", s.PaidStickers);
    Read(j, "PendingGiftBag", s.PendingGiftBag);
}

} // namespace lumvale
