/*
 * Converts the world configuration to and from JSON, looks up values in it and decides which
 * configuration URLs may be used. Reading starts from a default record, so nothing survives from
 * an earlier load, while writing keeps absent optional members as explicit nulls. The URL check is
 * a separate step that from_json does not run: a parsed URL has to be passed to
 * IsAcceptedConfigUrl before it is fetched.
 */
#include "shell/WorldConfig.h"

#include "platform/core/Json.h"

#include <algorithm>
#include <cctype>

namespace lumvale {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test must come first, since std::equal reads prefix.size() characters of text. The
    // casts matter because std::tolower is undefined for negative char values.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsSafeResourceName(std::string_view name)
{
    // A backslash could act as a separator that the split on '/' below does not see, and a NUL
    // could cut the name short in a C string call.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash yields one last empty segment: for "a/", start
    // becomes 2, equal to the size, and the name is refused. For "a/b" the segments are "a" and
    // "b", then start is 4 and the loop ends.
    while (start <= name.size()) {
        const auto end = std::min(name.find('/', start), name.size());
        const auto segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

void to_json(nlohmann::json& j, const CutscenesConfig& config)
{
    j = nlohmann::json { { "id", config.Id }, { "urls", config.Urls } };
}

void from_json(const nlohmann::json& j, CutscenesConfig& config)
{
    config = {};
    if (auto it = j.find("id"); it != j.end() && !it->is_null())
        engine::GetValue(*it, config.Id);
    // A null counts as missing and leaves the list empty; a value that is not an array makes
    // get_to throw.
    if (auto it = j.find("urls"); it != j.end() && !it->is_null())
        it->get_to(config.Urls);
}

std::optional<std::string> WorldConfig::PostcardUrl(const std::string& postcardId) const
{
    const auto it = PostcardsUrls.find(postcardId);
    if (it == PostcardsUrls.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::int32_t> WorldConfig::NestedId(const std::optional<nlohmann::json>& settings)
{
    if (!settings || !settings->is_object())
        return std::nullopt;
    const auto it = settings->find("id");
    // The type test comes before get, so 1.5 or "7" gives none, and the range test gives none for
    // 3000000000 instead of a truncated id.
    if (it == settings->end() || !it->is_number_integer() || !std::in_range<std::int32_t>(it->get<std::int64_t>()))
        return std::nullopt;
    return it->get<std::int32_t>();
}

void to_json(nlohmann::json& j, const WorldConfig& config)
{
    j = nlohmann::json::object();
    j["world_id"] = config.Id;
    j["items_url"] = config.ItemsUrl ? nlohmann::json(*config.ItemsUrl) : nlohmann::json();
    j["experts_url"] = config.ExpertsUrl ? nlohmann::json(*config.ExpertsUrl) : nlohmann::json();
    j["postcards_url"] = config.PostcardPreviewsUrl ? nlohmann::json(*config.PostcardPreviewsUrl) : nlohmann::json();
    j["postcards_urls"] = config.PostcardsUrls;
    j["levels_url"] = config.LevelsUrl ? nlohmann::json(*config.LevelsUrl) : nlohmann::json();
    j["starting_grid_url"] = config.StartingGridUrl ? nlohmann::json(*config.StartingGridUrl) : nlohmann::json();
    j["contacts_url"] = config.ContactsUrl ? nlohmann::json(*config.ContactsUrl) : nlohmann::json();
    j["unbubbling_configuration"] = config.BubbleConfig ? *config.BubbleConfig : nlohmann::json();
    j["inventory"] = config.InventoryConfig ? *config.InventoryConfig : nlohmann::json();
    j["cutscenes"] = config.CutscenesConfig ? nlohmann::json(*config.CutscenesConfig) : nlohmann::json();
}

void from_json(const nlohmann::json& j, WorldConfig& config)
{
    config = {};
    if (auto it = j.find("world_id"); it != j.end() && !it->is_null())
        engine::GetValue(*it, config.Id);
    engine::ReadOptional(j, "items_url", config.ItemsUrl);
    engine::ReadOptional(j, "experts_url", config.ExpertsUrl);
    engine::ReadOptional(j, "postcards_url", config.PostcardPreviewsUrl);
    if (auto it = j.find("postcards_urls"); it != j.end() && !it->is_null())
        it->get_to(config.PostcardsUrls);
    engine::ReadOptional(j, "levels_url", config.LevelsUrl);
    engine::ReadOptional(j, "starting_grid_url", config.StartingGridUrl);
    engine::ReadOptional(j, "contacts_url", config.ContactsUrl);
    engine::ReadOptional(j, "unbubbling_configuration", config.BubbleConfig);
    engine::ReadOptional(j, "inventory", config.InventoryConfig);
    engine::ReadOptional(j, "cutscenes", config.CutscenesConfig);
}

bool IsAcceptedConfigUrl(std::string_view url)
{
    constexpr std::string_view resources = "resources://";
    if (url.starts_with(resources))
        return IsSafeResourceName(url.substr(resources.size()));
    for (std::string_view scheme : { std::string_view("http://"), std::string_view("https://") })
        if (StartsWithNoCase(url, scheme))
            return url.size() > scheme.size() && url.find_first_of(" \t\r\n") == std::string_view::npos;
    return false;
}

} // namespace lumvale
