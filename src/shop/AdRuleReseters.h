#pragma once

#include <cstdint>
#include <string>

namespace lumvale {

class LocalStoragePrefs;

// Resets a watched-video count once its time window has passed. Windows are resetHours long from
// local midnight (one a day for 0 or more than 23); stamps are seconds from 1970 on the local wall
// clock.
class AdRuleReseterBase {
public:
    virtual ~AdRuleReseterBase() = default;
    virtual void ResetLimitIfNeeded() = 0;

    // True when lastResetTimestamp lies before the start of the current window; newResetTimestamp is
    // that start.
    static bool ShouldLimitBeRefreshed(
        std::int64_t lastResetTimestamp, std::int32_t resetHours, std::int64_t& newResetTimestamp);
};

class OverallVideoRuleReseter final : public AdRuleReseterBase {
public:
    OverallVideoRuleReseter(LocalStoragePrefs& prefs, std::int32_t resetHours);
    void ResetLimitIfNeeded() override;

private:
    LocalStoragePrefs& prefs_;
    std::int32_t resetHours_;
};

class TypedVideoCountRuleReseter final : public AdRuleReseterBase {
public:
    TypedVideoCountRuleReseter(LocalStoragePrefs& prefs, std::int32_t resetHours, std::string placementType);
    // A type without a counter gets a zero one first.
    void ResetLimitIfNeeded() override;

private:
    LocalStoragePrefs& prefs_;
    std::int32_t resetHours_;
    std::string placementType_;
};

} // namespace lumvale
