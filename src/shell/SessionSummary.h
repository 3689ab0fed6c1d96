#pragma once

#include "shell/ISessionSummary.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace lumvale {

// Outside the class: clang decides whether a nested record is default-constructible while the
// enclosing class is still incomplete, and the JSON reader then refuses it.
struct SessionSummaryData {
    std::int32_t MergeCount = 0;
    std::int32_t ProduceCount = 0;
    std::int32_t StoryOrderCompletedCount = 0;
    std::int32_t RandomOrderCompletedCount = 0;
    std::int32_t BubblesCount = 0;
    std::int32_t Energy = 0;

    friend bool operator==(const SessionSummaryData&, const SessionSummaryData&) = default;
};

// What the player did in the current analytics session and the energy at the last pause, in the
// local key "Session_Summary". Cleared only when the session's end summary is built, so what
// happens between two sessions counts towards the next one.
class SessionSummary final : public ISessionSummary {
public:
    static constexpr const char* StorageKey = "Session_Summary";

    using SessionSummaryData = lumvale::SessionSummaryData;

    // Each setter saves the record at once; the record is loaded on first access. A count stays at
    // the 32-bit maximum once there.
    std::int32_t MergeCount() { return Data().MergeCount; }
    void SetMergeCount(std::int32_t value) { Set(&SessionSummaryData::MergeCount, value); }
    void AddMergeCount() { Increment(&SessionSummaryData::MergeCount); }
    std::int32_t ProduceCount() { return Data().ProduceCount; }
    void SetProduceCount(std::int32_t value) { Set(&SessionSummaryData::ProduceCount, value); }
    void AddProduceCount() override { Increment(&SessionSummaryData::ProduceCount); }
    std::int32_t StoryOrderCompletedCount() { return Data().StoryOrderCompletedCount; }
    void SetStoryOrderCompletedCount(std::int32_t value) { Set(&SessionSummaryData::StoryOrderCompletedCount, value); }
    void AddStoryOrderCompleted() override { Increment(&SessionSummaryData::StoryOrderCompletedCount); }
    std::int32_t RandomOrderCompletedCount() { return Data().RandomOrderCompletedCount; }
    void SetRandomOrderCompletedCount(std::int32_t value)
    {
        Set(&SessionSummaryData::RandomOrderCompletedCount, value);
    }
    void AddRandomOrderCompleted() override { Increment(&SessionSummaryData::RandomOrderCompletedCount); }
    std::int32_t BubblesCount() { return Data().BubblesCount; }
    void SetBubblesCount(std::int32_t value) { Set(&SessionSummaryData::BubblesCount, value); }
    void AddBubblesCount() { Increment(&SessionSummaryData::BubblesCount); }
    std::int32_t Energy() { return Data().Energy; }
    void SetEnergy(std::int32_t value) override { Set(&SessionSummaryData::Energy, value); }

    // A new record, saved.
    void Clear();

    const SessionSummaryData& Data();

private:
    void Set(std::int32_t SessionSummaryData::*member, std::int32_t value);
    void Increment(std::int32_t SessionSummaryData::*member);
    void Save();

    std::optional<SessionSummaryData> data_;
};

void to_json(nlohmann::json& j, const SessionSummary::SessionSummaryData& data);
void from_json(const nlohmann::json& j, SessionSummary::SessionSummaryData& data);

} // namespace lumvale
