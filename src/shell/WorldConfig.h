#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// The cutscene settings of "world": the cutscene list files in order.
struct CutscenesConfig {
    std::int32_t Id = 0;
    std::vector<std::string> Urls;
};

void to_json(nlohmann::json& j, const CutscenesConfig& config);
void from_json(const nlohmann::json& j, CutscenesConfig& config);

// The remote object "world": the world id, the URL of every configuration file and the bubble,
// inventory and cutscene settings. The bubble and inventory records belong to the board and
// progression layers, which read them from these members with their own types; the shell reads
// only their "id".
struct WorldConfig {
    std::int32_t Id = 0;
    std::optional<std::string> ItemsUrl;
    std::optional<std::string> ExpertsUrl;
    std::optional<std::string> PostcardPreviewsUrl;
    std::map<std::string, std::string> PostcardsUrls;
    std::optional<std::string> LevelsUrl;
    std::optional<std::string> StartingGridUrl;
    std::optional<std::string> ContactsUrl;
    std::optional<nlohmann::json> BubbleConfig;
    std::optional<nlohmann::json> InventoryConfig;
    std::optional<lumvale::CutscenesConfig> CutscenesConfig;

    // The postcard's URL, none when the map has no entry for it.
    std::optional<std::string> PostcardUrl(const std::string& postcardId) const;
    // The "id" of a nested settings object; none when the object or its id is missing.
    static std::optional<std::int32_t> NestedId(const std::optional<nlohmann::json>& settings);
};

void to_json(nlohmann::json& j, const WorldConfig& config);
void from_json(const nlohmann::json& j, WorldConfig& config);

// Configuration files come only from the network or from the built-in resources: "http://",
// "https://" or "resources://" followed by a resource name inside the resources folder. Anything
// else (a bare path, "file:", "..") is refused, so a remote value never reads a file of its choosing.
bool IsAcceptedConfigUrl(std::string_view url);

} // namespace lumvale
