#pragma once

#include "platform/core/Event.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvani {

// The tunables: the built-in defaults document "RemoteConfig" overlaid with the "settings" the game
// server sent last. Getters never throw; a key found nowhere, or a value that does not convert, gives
// the getter's default.
class RemoteConfig {
public:
    using ValueMap = std::map<std::string, nlohmann::json>;

    static constexpr const char* SimpleStorageKey = "OVSAnalytics/remote_config";

    virtual ~RemoteConfig() = default;

    // Raised after new values came into force.
    engine::Event<> Updated;

    // Loads the defaults and the stored server values on first use.
    void Init();
    // The init response's "settings"; none changes nothing.
    void NewValuesFetched(std::optional<ValueMap> fetchedValues);

    bool GetBool(std::string_view key) { return GetBoolWithExplicitDefaultValue(key, false); }
    bool GetBoolWithExplicitDefaultValue(std::string_view key, bool defaultValue);
    int GetInt(std::string_view key) { return GetIntWithExplicitDefaultValue(key, 0); }
    int GetIntWithExplicitDefaultValue(std::string_view key, int defaultValue);
    std::int64_t GetLong(std::string_view key) { return GetLongWithExplicitDefaultValue(key, 0); }
    std::int64_t GetLongWithExplicitDefaultValue(std::string_view key, std::int64_t defaultValue);
    float GetFloat(std::string_view key) { return GetFloatWithExplicitDefaultValue(key, 0.0f); }
    float GetFloatWithExplicitDefaultValue(std::string_view key, float defaultValue);
    std::optional<std::string> GetString(const std::string& key)
    {
        return GetStringWithExplicitDefaultValue(key, std::nullopt);
    }
    std::optional<std::string> GetStringWithExplicitDefaultValue(
        const std::string& key, std::optional<std::string> defaultValue);
    std::vector<int> GetIntArray(const std::string& key, std::vector<int> defaultValue);

    // The value read into T; none when the key is missing, holds null or does not convert, an
    // integer out of range included (logged).
    template <class T> std::optional<T> GetObject(const std::string& key)
    {
        const auto* value = Find(key);
        if (!value || value->is_null())
            return std::nullopt;
        try {
            T object {};
            engine::GetValue(*value, object);
            return object;
        } catch (const std::exception& e) {
            LogObjectFailure(key, e);
            return std::nullopt;
        }
    }
    template <class T> std::optional<std::vector<T>> GetObjectsArray(const std::string& key)
    {
        const auto* value = Find(key);
        if (!value || value->is_null())
            return std::nullopt;
        try {
            // A value that is not an array fails here and is logged like any that does not convert.
            std::vector<T> objects;
            engine::GetValue(*value, objects);
            return objects;
        } catch (const std::exception& e) {
            LogObjectFailure(key, e);
            return std::nullopt;
        }
    }

    // The value in force for the key, or null.
    const nlohmann::json* Find(std::string_view key);
    // Changes whenever other values come into force, and differs between instances, so a value
    // parsed once can be kept until then, across facade resets too.
    std::uint64_t Generation();

protected:
    void LoadRemoteConfig(const std::optional<ValueMap>& overrides);

private:
    static void LogObjectFailure(const std::string& key, const std::exception& error);

    std::optional<ValueMap> defaultValues_;
    // Looked up by any text, so a per-frame read of a long key builds no string.
    std::map<std::string, nlohmann::json, std::less<>> values_;
    bool initialized_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace orvani
