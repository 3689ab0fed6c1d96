/*
 * Holds the session's counters in memory and saves the whole record after each change. Every read
 * and change goes through Data, which loads the stored record the first time and serves the copy
 * in memory from then on. Clear replaces that copy without loading it.
 */
#include "shell/SessionSummary.h"

#include "shell/MergeSave.h"

#include "platform/core/Json.h"

#include <limits>

namespace lumvale {

const SessionSummary::SessionSummaryData& SessionSummary::Data()
{
    if (!data_)
        data_ = MergeSave::LocalLoad(StorageKey, SessionSummaryData {});
    return *data_;
}

void SessionSummary::Set(std::int32_t SessionSummaryData::*member, std::int32_t value)
{
    // Called for its side effect: it fills data_, which the next line dereferences.
    Data();
    (*data_).*member = value;
    Save();
}

void SessionSummary::Increment(std::int32_t SessionSummaryData::*member)
{
    const auto value = Data().*member;
    // At 2147483647 the value is kept, since adding 1 would overflow a signed integer. The record
    // is still saved.
    Set(member, value == std::numeric_limits<std::int32_t>::max() ? value : value + 1);
}

void SessionSummary::Clear()
{
    data_ = SessionSummaryData {};
    Save();
}

// data_ must hold a record here; Set and Clear both see to that. The lambda carries its own copy,
// so later changes can't reach a save already handed over.
void SessionSummary::Save()
{
    // Counted on every merge: the frame does not wait for the disk. A pause flushes it.
    MergeSave::LocalSaveMadeInBackground(StorageKey, [data = *data_] { return data; });
}

void to_json(nlohmann::json& j, const SessionSummary::SessionSummaryData& data)
{
    j = nlohmann::json { { "MergeCount", data.MergeCount }, { "ProduceCount", data.ProduceCount },
        { "StoryOrderCompletedCount", data.StoryOrderCompletedCount },
        { "RandomOrderCompletedCount", data.RandomOrderCompletedCount }, { "BubblesCount", data.BubblesCount },
        { "Energy", data.Energy } };
}

void from_json(const nlohmann::json& j, SessionSummary::SessionSummaryData& data)
{
    // A missing count is zero; one that does not fit refuses the record.
    const auto read = [&j](const char* key, std::int32_t& field) {
        // Each field is assigned even when its key is absent, so a record written without "Energy"
        // reads as 0.
        const auto it = j.find(key);
        field = it == j.end() ? 0 : engine::GetInteger<std::int32_t>(*it);
    };
    data = SessionSummary::SessionSummaryData {};
    read("MergeCount", data.MergeCount);
    read("ProduceCount", data.ProduceCount);
    read("StoryOrderCompletedCount", data.StoryOrderCompletedCount);
    read("RandomOrderCompletedCount", data.RandomOrderCompletedCount);
    read("BubblesCount", data.BubblesCount);
    read("Energy", data.Energy);
}

} // namespace lumvale
