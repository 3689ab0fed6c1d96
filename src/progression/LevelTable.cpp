/*
 * Converts level entries to and from JSON and answers level queries from one vector kept sorted by
 * level. Load parses the whole file before it hands the entries to SetLevels, which sorts and then
 * replaces the table. MaxLevel depends on that order, and the reputation and reward queries both
 * go through FindLevel.
 */
#include "progression/LevelTable.h"

#include "board/RecordJson.h"
#include "platform/core/Log.h"
#include "progression/RecordChecks.h"

#include <algorithm>

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;
using recordjson::WriteIfSet;

void to_json(nlohmann::json& j, const LevelConfig& c)
{
    j = nlohmann::json { { "level", c.Level }, { "xp", c.Reputation } };
    WriteIfSet(j, "rewards", c.Rewards);
}

void from_json(const nlohmann::json& j, LevelConfig& c)
{
    RequireObject(j, "level entry");
    Read(j, "level", c.Level);
    Read(j, "xp", c.Reputation);
    Read(j, "rewards", c.Rewards);
}

void to_json(nlohmann::json& j, const LevelsResponse& r)
{
    j = nlohmann::json { { "id", r.Id }, { "levels", r.Levels } };
}

void from_json(const nlohmann::json& j, LevelsResponse& r)
{
    RequireObject(j, "levels file");
    Read(j, "id", r.Id);
    Read(j, "levels", r.Levels);
}

void SortLevels(std::vector<LevelConfig>& levels)
{
    // Stability matters for duplicate levels: FindLevel takes the first match, so the entry that
    // came first in the file wins.
    std::stable_sort(
        levels.begin(), levels.end(), [](const LevelConfig& a, const LevelConfig& b) { return a.Level < b.Level; });
}

void LevelTable::SetLevels(std::vector<LevelConfig> levels)
{
    SortLevels(levels);
    levels_ = std::move(levels);
}

bool LevelTable::Load(const nlohmann::json& file)
{
    LevelsResponse response;
    try {
        // The conversion fills a local, so a throw part-way leaves id_ and levels_ untouched.
        response = file.get<LevelsResponse>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Levels file unreadable, the level table is unchanged: ") + error.what());
        return false;
    }
    id_ = response.Id;
    SetLevels(std::move(response.Levels));
    return true;
}

const LevelConfig* LevelTable::FindLevel(std::int32_t level) const
{
    auto it
        = std::find_if(levels_.begin(), levels_.end(), [&](const LevelConfig& entry) { return entry.Level == level; });
    // The pointer refers into levels_ and dangles after the next SetLevels or successful Load.
    return it == levels_.end() ? nullptr : &*it;
}

std::optional<std::int32_t> LevelTable::LevelReputation(std::int32_t level) const
{
    const auto* entry = FindLevel(level);
    if (!entry)
        return std::nullopt;
    return entry->Reputation;
}

std::int32_t LevelTable::MaxLevel() const
{
    // Sorted order puts the highest level last: levels given as 3, 1, 2 yield 3.
    return levels_.empty() ? 0 : levels_.back().Level;
}

std::shared_ptr<RewardContents> LevelTable::CreateLevelReward(std::int32_t level) const
{
    const auto* entry = FindLevel(level);
    // A level without an entry is passed to the factory as an absent reward list.
    return rewardFactory_.Create(entry ? entry->Rewards : std::nullopt);
}

} // namespace lumvale
