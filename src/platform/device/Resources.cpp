/*
 * Turns a resource name into a path under "resources" in the content folder, then reads the whole
 * file as text or parses it as JSON. Both loaders go through Locate first, so a name it rejects
 * never reaches the file system. Failures are logged where they are found and come back as
 * nullopt.
 */
#include "platform/device/Resources.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef LUMVALE_BUILTIN_CONTENT_DIR
#error "LUMVALE_BUILTIN_CONTENT_DIR must name the content folder"
#endif

namespace engine {

Resources::Resources()
    : Resources(DefaultContentDir())
{ }

Resources::Resources(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir))
{ }

std::filesystem::path Resources::DefaultContentDir()
{
    // An empty variable counts as unset and falls through to the built-in folder.
    if (const char* dir = std::getenv("LUMVALE_CONTENT_DIR"); dir && *dir)
        return dir;
    return LUMVALE_BUILTIN_CONTENT_DIR;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name, std::string_view extension) const
{
    const std::filesystem::path relative(name);
    bool inside = !name.empty() && relative.is_relative() && name.find('\\') == std::string_view::npos;
    // Goes part by part, so "Ads/../Config" is refused although it would end up inside, while
    // "Ads/..x" passes because only a whole part counts.
    for (const auto& part : relative)
        inside = inside && part != ".." && part != ".";
    if (!inside) {
        Log::Error(fmt::format("Resource name \"{}\" is not a name inside the resources folder", name));
        return std::nullopt;
    }
    // The extension is appended, not substituted: "Ads/Config" becomes
    // "resources/Ads/Config.json", and "a.b" becomes "a.b.json".
    return contentDir_ / "resources" / (relative.string() + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view name) const
{
    const auto file = Locate(name, ".txt");
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Resource \"{}\" not found: {} is missing or unreadable", name, file->string()));
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so an empty file loads as empty text and
    // only a real read error fails.
    if (in.bad()) {
        Log::Error(fmt::format("Resource \"{}\" could not be read from {}", name, file->string()));
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) const
{
    const auto file = Locate(name, ".json");
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Resource \"{}\" not found: {} is missing or unreadable", name, file->string()));
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = engine::ParseJsonOrDiscarded(text);
    // A failed parse shows as a discarded value. The stream is checked too, since a read that
    // broke off could leave text that still parses. Any valid JSON passes, not only objects, so
    // the caller checks the shape.
    if (in.bad() || json.is_discarded()) {
        Log::Error(fmt::format("Resource \"{}\" is not valid JSON: {}", name, file->string()));
        return std::nullopt;
    }
    return json;
}

} // namespace engine
