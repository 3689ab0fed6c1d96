#pragma once

#include "board/ILevelTable.h"
#include "progression/Reward.h"
#include "progression/RewardConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumvale {

// One entry of the levels file.
struct LevelConfig {
    std::int32_t Level = 0;
    std::int32_t Reputation = 0; // "xp": experience that completes the level
    std::optional<std::vector<RewardConfig>> Rewards;
};

// The root of the levels file.
struct LevelsResponse {
    std::int32_t Id = 0;
    std::vector<LevelConfig> Levels;
};

void to_json(nlohmann::json& j, const LevelConfig& config);
void from_json(const nlohmann::json& j, LevelConfig& config);
void to_json(nlohmann::json& j, const LevelsResponse& response);
void from_json(const nlohmann::json& j, LevelsResponse& response);

// Sorts the entries by level, smallest first; entries of one level keep their file order.
void SortLevels(std::vector<LevelConfig>& levels);

// The applied level table: what each level asks and pays.
class LevelTable final : public ILevelTable {
public:
    explicit LevelTable(const Reward::Factory& rewardFactory)
        : rewardFactory_(rewardFactory)
    { }

    // Takes the entries in any order.
    void SetLevels(std::vector<LevelConfig> levels);
    // A levels file; an unreadable one is logged and the table keeps what it had.
    bool Load(const nlohmann::json& file);

    std::int32_t Id() const { return id_; }
    const std::vector<LevelConfig>& Levels() const { return levels_; }
    // The first entry of the level; null past the table.
    const LevelConfig* FindLevel(std::int32_t level) const;

    std::optional<std::int32_t> LevelReputation(std::int32_t level) const override;
    std::int32_t MaxLevel() const override;
    std::shared_ptr<RewardContents> CreateLevelReward(std::int32_t level) const override;

private:
    const Reward::Factory& rewardFactory_;
    std::int32_t id_ = 0;
    std::vector<LevelConfig> levels_;
};

} // namespace lumvale
