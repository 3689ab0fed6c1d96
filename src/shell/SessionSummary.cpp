#include "shell/SessionSummary.h"

#include "shell/MergeSave.h"

namespace lumvale {

const SessionSummary::SessionSummaryData& SessionSummary::Data()
{
    if (!data_)
        data_ = MergeSave::LocalLoad(StorageKey, SessionSummaryData {});
    return *data_;
}

void SessionSummary::Set(std::int32_t SessionSummaryData::*member, std::int32_t value)
{
    Data();
    (*data_).*member = value;
    Save();
}

void SessionSummary::Clear()
{
    data_ = SessionSummaryData {};
    Save();
}

void SessionSummary::Save()
{
    // Counted on every merge: the frame does not wait for the disk. A pause flushes it.
    MergeSave::LocalSaveInBackground(StorageKey, *data_);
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
    data = SessionSummary::SessionSummaryData {};
    data.MergeCount = j.value("MergeCount", 0);
    data.ProduceCount = j.value("ProduceCount", 0);
    data.StoryOrderCompletedCount = j.value("StoryOrderCompletedCount", 0);
    data.RandomOrderCompletedCount = j.value("RandomOrderCompletedCount", 0);
    data.BubblesCount = j.value("BubblesCount", 0);
    data.Energy = j.value("Energy", 0);
}

} // namespace lumvale
