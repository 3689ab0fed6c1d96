#pragma once

#include "board/RewardContents.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace lumvale {

// The level table as the player model reads it; the progression layer owns the table and its
// reward records.
class ILevelTable {
public:
    virtual ~ILevelTable() = default;

    // The experience that completes the level: the first entry of that level; none past the table.
    virtual std::optional<std::int32_t> LevelReputation(std::int32_t level) const = 0;
    // The last level number of the table, 0 when it is empty.
    virtual std::int32_t MaxLevel() const = 0;
    // The reward that completing the level pays; empty when the level has no entry or no rewards.
    virtual std::shared_ptr<RewardContents> CreateLevelReward(std::int32_t level) const = 0;
};

} // namespace lumvale
