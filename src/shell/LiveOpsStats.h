#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>

namespace lumvale {

// A 30-day play calendar, the session count and the last session's time (cloud key
// "liveops_stats"); each new session sends the derived figures as live-ops attributes.
class LiveOpsStats {
public:
    static constexpr const char* StorageKey = "liveops_stats";
    static constexpr std::size_t CalendarDays = 30;

    struct LiveOpsStatsData {
        // Index 0 is the day of the latest session, index k the day k days before it.
        std::array<bool, CalendarDays> PlayDays {};
        std::int32_t LastSessionTimestamp = 0; // unix seconds, UTC
        std::int32_t SessionCount = 0;
    };

    // Loads the record; a new one (last session now) when missing or unreadable. It is first
    // written by the next session start.
    LiveOpsStats();

    // firstStartup: the live-ops client is started for the first time on this install.
    void StartNewSessionAndSetAttributes(bool firstStartup);
    // Moves the calendar on by that many days and marks today as played.
    void ShiftPlayDays(std::int32_t dayPassed);

    const LiveOpsStatsData& Data() const { return data_; }

private:
    std::int32_t PlayedDaysAmong(std::size_t first) const;

    LiveOpsStatsData data_;
};

void to_json(nlohmann::json& j, const LiveOpsStats::LiveOpsStatsData& data);
void from_json(const nlohmann::json& j, LiveOpsStats::LiveOpsStatsData& data);

} // namespace lumvale
