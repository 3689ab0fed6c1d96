#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace orvani {

// The small record that travels with every cloud save. "version" is the server's; comparing it
// with the server's record at the init call reveals a save made elsewhere in between.
struct CloudSaveProgress {
    std::int64_t version = 0;
    std::int64_t xp = 0;
    std::int64_t level = 0;
    std::int64_t balance = 0;
    std::int64_t hardBalance = 0;
    // Unix seconds of the last accepted upload, as the server reports it.
    std::int64_t updatedAt = 0;
    std::string minimumSupportedVersion = "1.0.0";
    std::string installId;

    bool operator==(const CloudSaveProgress&) const = default;
};

// Members are written in the record's order; reading takes any order and leaves missing or null
// members at their defaults (a member of the wrong type throws).
void to_json(nlohmann::json& j, const CloudSaveProgress& p);
void to_json(nlohmann::ordered_json& j, const CloudSaveProgress& p);
void from_json(const nlohmann::json& j, CloudSaveProgress& p);
void from_json(const nlohmann::ordered_json& j, CloudSaveProgress& p);

// Compact JSON text in the record's member order.
std::string ToJsonText(const CloudSaveProgress& p);

// The whole save: the progress record and one member per key, in document order.
struct CloudSaveProgressWithData {
    CloudSaveProgress progress;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    // Throws when the text is not JSON or not an object with "progress" and an object "data".
    static CloudSaveProgressWithData Parse(std::string_view text);
};

} // namespace orvani
