#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <string_view>

namespace gameserver {

enum class JsonOutcome { Read, Malformed, TooLarge };

struct JsonRead {
    JsonOutcome outcome = JsonOutcome::Malformed;
    nlohmann::ordered_json value;
};

// Reads JSON text into objects that keep their members' order, in time linear in the text: while an
// object is built its keys are looked up in a hash index, not by walking its members. A repeated key
// keeps its first place and its last value. Text nested deeper than engine::MaxJsonDepth reads as
// malformed, text with more than maxValues values (members, elements and the top one) as too large.
// Throws DeadlinePassed when the current request's time runs out while reading.
JsonRead ReadJson(std::string_view text, std::size_t maxValues = std::numeric_limits<std::size_t>::max());

} // namespace gameserver
