#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// A rewarded-video counter with the time its window began.
struct VideosCounter {
    std::int32_t RewardVideosWatched = 0;
    std::int64_t LastResetTimestamp = 0;
};

// The between-ads counters; they only ever grow.
struct InterstitialCounters {
    std::map<std::string, std::int32_t> counters;

    // A missing name is added with 0.
    std::int32_t GetOrCreateCounterValue(const std::string& counterName) { return counters[counterName]; }
    void SetCounterValue(const std::string& counterName, std::int32_t value) { counters[counterName] = value; }
    void IncreaseCounter(const std::string& counterName) { ++counters[counterName]; }
};

// The advert counters kept on the device.
struct AdData {
    VideosCounter OverallVideosCounter;
    std::map<std::string, VideosCounter> TypedVideosCounter;
    lumvale::InterstitialCounters InterstitialCounters;
};

// The device-local preferences record, stored under the local key "Prefs" as indented JSON text.
// JSON names are the member names, written in member order; a member without a value is null and a
// member missing from the text keeps its default. The soft-update rewards are reward records of the
// progression layer, kept here as their JSON.
struct PrefsData {
    bool FirstCutsceneShown = false;
    bool FirstGameStartup = true;
    bool SDKDebugLogsEnabled = false;
    bool LiveOpsInstalled = false;
    std::optional<std::string> PostcardPreviewsUrl;
    std::optional<std::string> ExpertsUrl;
    std::optional<std::string> ItemsUrl;
    std::optional<std::string> LevelsUrl;
    std::optional<std::string> StartingGridUrl;
    std::optional<std::string> ContactsUrl;
    std::map<std::string, std::string> PostcardUrl;
    std::vector<std::string> PendingCutscenes;
    std::optional<std::string> SoftUpdateVersion;
    std::optional<std::vector<nlohmann::json>> RewardsForSoftUpdate;
    std::vector<std::string> CutscenesUrls;
    lumvale::AdData AdData;

    nlohmann::ordered_json ToJson() const;
    // Throws nlohmann::json::exception when a member does not read as its type.
    static PrefsData FromJson(const nlohmann::json& json);
};

void to_json(nlohmann::ordered_json& j, const VideosCounter& counter);
void from_json(const nlohmann::json& j, VideosCounter& counter);
void to_json(nlohmann::ordered_json& j, const AdData& data);
void from_json(const nlohmann::json& j, AdData& data);

} // namespace lumvale
