#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvani {

// The cloud-save folder's key files as the game's save glue sees them: one JSON value per key.
class ICloudKeyStore {
public:
    virtual ~ICloudKeyStore() = default;
    // Writes the key's file, members in the order the value holds them, and marks the key for
    // upload; throws when the write fails, and then leaves the key's upload state as it was.
    virtual void Save(const std::string& key, const nlohmann::ordered_json& value) = 0;
    // None when the file is missing or unreadable.
    virtual std::optional<nlohmann::json> Load(const std::string& key) const = 0;
    // Moves the key's file aside under a ".corrupt" name and tells where it went. A store that
    // keeps no files has nothing to move and answers none.
    virtual std::optional<std::string> KeepAside(const std::string& /*key*/) { return std::nullopt; }
};

} // namespace orvani
