#pragma once

#include "services/analytics/Analytics.h"
#include "services/analytics/Stat.h"
#include "services/core/SDK.h"
#include "services/storage/CloudKeyStore.h"
#include "shell/MergeSave.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eventstest {

// Keeps every event the analytics service hands it.
class RecordingTracker final : public orvani::AnalyticsTracker {
public:
    void LogEventImplementation(orvani::analytics::Event e, std::optional<engine::DateTime>) override
    {
        events.push_back(std::move(e));
    }
    std::vector<orvani::analytics::Event> events;
};

// The analytics service with the recording tracker as its only tracker.
class RecordingAnalytics final : public orvani::Analytics {
public:
    std::vector<std::shared_ptr<orvani::AnalyticsTracker>> SetupTrackerList() override { return { tracker }; }
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
};

// Installs the recording service in the facade. No host object, so no session tracking.
inline RecordingTracker& InstallRecordingAnalytics()
{
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto tracker = analytics->tracker;
    orvani::SDK::AnalyticsSlot().Set(analytics);
    analytics->Init();
    return *tracker;
}

inline std::vector<std::string> Names(const RecordingTracker& tracker)
{
    std::vector<std::string> names;
    for (const auto& e : tracker.events)
        names.push_back(e.Name.value_or("<none>"));
    return names;
}

// The record the analytics tracker queues for the event, as uploaded, without the members the
// tracker stamps itself (id, time, version, session).
inline nlohmann::json RecordJson(const orvani::analytics::Event& e)
{
    orvani::Stat stat;
    stat.Name = e.Name.value_or("");
    stat.GameType = e.GameType;
    stat.ScreenName = e.ScreenName;
    stat.ArgumentType = e.ArgumentType;
    stat.ArgumentValue = e.ArgumentValue;
    stat.Subgame = e.Subgame;
    stat.Payload = e.PayloadObject ? e.PayloadObject : orvani::DictionaryEx::ToObjDictionary(e.Payload);
    nlohmann::json j = stat;
    for (const auto* stamped : { "id", "created_at", "app_version", "offline", "session_id" })
        j.erase(stamped);
    return j;
}

// Cloud key files in memory.
class MemoryCloudStore final : public orvani::ICloudKeyStore {
public:
    MemoryCloudStore() { lumvale::MergeSave::SetCloudKeyStore(this); }
    ~MemoryCloudStore() override { lumvale::MergeSave::SetCloudKeyStore(nullptr); }
    MemoryCloudStore(const MemoryCloudStore&) = delete;
    MemoryCloudStore& operator=(const MemoryCloudStore&) = delete;

    void Save(const std::string& key, const nlohmann::ordered_json& value) override
    {
        values[key] = nlohmann::json(value);
        ++writes[key];
    }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }

    std::map<std::string, nlohmann::json> values;
    std::map<std::string, int> writes;
};

} // namespace eventstest
