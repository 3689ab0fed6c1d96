/*
 * Defines the conditions that a rewarded-video offer is tested against, behind one interface:
 * IsTrue gives the answer, TypeName and Text describe the rule. A rule is built with the values it
 * compares and is then asked. When it fails, GetFailReasonFromRule gives the analytics word; the
 * two limit rules and the cost rule supply one through FailReason, while the others keep the empty
 * default. Services passed by reference or raw pointer are not owned, so they must outlive the
 * rule.
 */
#pragma once

#include "board/Collectable.h"
#include "board/PlayerSave.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumvale {

class Item;
class LocalStoragePrefs;
class LumvaleAdManager;
class PlayerModel;

// One condition of a rewarded-video offer. The text form names the rule and the values it read,
// for debug lines.
class AdShowRule {
public:
    // Being nested in AdShowRule, this struct may call the protected FailReason of a rule, which
    // outside code cannot.
    struct FailReasons {
        static constexpr const char* OverallLimitExceeded = "overall_limit_exceeded";
        // "{0}" is filled with the determiner's limit-reason word.
        static constexpr const char* TypeLimitExceeded = "{0}_limit_exceeded";
        static constexpr const char* CostThresholdExceeded = "cost_threshold_exceeded";

        // The analytics reason of a failed rule; empty for rules without one.
        static std::string GetFailReasonFromRule(const AdShowRule& rule);
    };

    virtual ~AdShowRule() = default;
    // A rule that does not override this never passes. It is not const, since checking may change
    // state: the item rule can roll and store a chance.
    virtual bool IsTrue() { return false; }
    virtual std::string TypeName() const = 0;
    virtual std::string Text() = 0;

protected:
    // An override may return a text that still holds a placeholder, as the type limit rule does
    // with "{0}".
    virtual std::string FailReason() const { return {}; }
};

class EnabledOnGameServerRewardedVideosRule final : public AdShowRule {
public:
    bool IsTrue() override;
    std::string TypeName() const override { return "EnabledOnGameServerRewardedVideosRule"; }
    std::string Text() override;
};

class PlacementEnabledRewardedVideoRule final : public AdShowRule {
public:
    explicit PlacementEnabledRewardedVideoRule(std::string placementType);
    bool IsTrue() override;
    std::string TypeName() const override { return "PlacementEnabledRewardedVideoRule"; }
    std::string Text() override;

private:
    std::string placementType_;
};

class PrecachedRewardedVideoRule final : public AdShowRule {
public:
    // Null when the facade's ads manager is not the game's.
    explicit PrecachedRewardedVideoRule(LumvaleAdManager* ads);
    bool IsTrue() override;
    std::string TypeName() const override { return "PrecachedRewardedVideoRule"; }
    std::string Text() override;

private:
    // Borrowed and possibly null, so it has to be tested before use.
    LumvaleAdManager* ads_;
};

// The item rolls its chance once, here when it has none yet; the roll stays in its saved data.
class ItemProbabilityRewardedVideoRule final : public AdShowRule {
public:
    ItemProbabilityRewardedVideoRule(std::shared_ptr<Item> item, float probability);
    bool IsTrue() override;
    std::string TypeName() const override { return "ItemProbabilityRewardedVideoRule"; }
    std::string Text() override;

private:
    // Shared ownership keeps the item alive for as long as the rule, which needs it for the stored
    // roll.
    std::shared_ptr<Item> item_;
    float probability_;
};

class TypeRewardedVideoLimitRule final : public AdShowRule {
public:
    TypeRewardedVideoLimitRule(std::string placementType, std::int32_t limit, LocalStoragePrefs& prefs);
    bool IsTrue() override;
    std::string TypeName() const override { return "TypeRewardedVideoLimitRule"; }
    std::string Text() override;

protected:
    std::string FailReason() const override { return FailReasons::TypeLimitExceeded; }

private:
    std::int32_t Watched() const;

    std::string placementType_;
    std::int32_t limit_;
    // A reference member, so the rule can be neither default-built nor reassigned, and the prefs
    // must stay alive behind it.
    LocalStoragePrefs& prefs_;
};

class OverallRewardedVideoLimitRule final : public AdShowRule {
public:
    OverallRewardedVideoLimitRule(std::int32_t limit, LocalStoragePrefs& prefs);
    bool IsTrue() override;
    std::string TypeName() const override { return "OverallRewardedVideoLimitRule"; }
    std::string Text() override;

protected:
    std::string FailReason() const override { return FailReasons::OverallLimitExceeded; }

private:
    std::int32_t limit_;
    LocalStoragePrefs& prefs_;
};

class CurrencyCostRewardedVideoRule final : public AdShowRule {
public:
    CurrencyCostRewardedVideoRule(Collectable cost, std::int32_t limit);
    // A cost equal to the limit still passes: with limit_ 20, an amount of 20 is true and 21 is
    // false. The comparison looks at the amount alone, whatever currency it is in.
    bool IsTrue() override { return cost_.Amount <= limit_; }
    std::string TypeName() const override { return "CurrencyCostRewardedVideoRule"; }
    std::string Text() override;

protected:
    std::string FailReason() const override { return FailReasons::CostThresholdExceeded; }

private:
    Collectable cost_;
    std::int32_t limit_;
};

class TutorialRewardedVideosRule final : public AdShowRule {
public:
    TutorialRewardedVideosRule(TutorialType kind, PlayerModel& playerModel);
    bool IsTrue() override;
    std::string TypeName() const override { return "TutorialRewardedVideosRule"; }
    std::string Text() override;

private:
    TutorialType kind_;
    PlayerModel& playerModel_;
};

} // namespace lumvale
