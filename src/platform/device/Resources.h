#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Built-in resources, loaded by name from "resources" in the content folder: text resources
// ("<Name>.txt") and JSON settings assets ("<Name>.json"). A name may hold sub-folders ("Ads/Config")
// but must stay inside the resources folder.
class Resources {
public:
    // Reads from DefaultContentDir().
    Resources();
    explicit Resources(std::filesystem::path contentDir);

    // $LUMVALE_CONTENT_DIR when set, otherwise the source tree's content folder.
    static std::filesystem::path DefaultContentDir();

    // nullopt with one error line when the resource is missing, unreadable or (JSON) not parsable.
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<nlohmann::json> LoadJson(std::string_view name) const;

    const std::filesystem::path& ContentDir() const { return contentDir_; }

private:
    std::optional<std::filesystem::path> Locate(std::string_view name, std::string_view extension) const;

    std::filesystem::path contentDir_;
};

} // namespace engine
