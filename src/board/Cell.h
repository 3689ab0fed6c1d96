#pragma once

#include <nlohmann/json.hpp>

#include <compare>
#include <cstdint>

namespace lumvale {

// A board cell: x is the column from the left, y the row from the top.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

void to_json(nlohmann::json& j, const Cell& cell);
void from_json(const nlohmann::json& j, Cell& cell);

} // namespace lumvale
