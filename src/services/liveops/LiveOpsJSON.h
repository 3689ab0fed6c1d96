#pragma once

#include "platform/core/Json.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace orvani::liveops {

// The live-ops client's JSON file access.
class JSON {
public:
    template <class T> static T Deserialize(const std::string& json) { return engine::ParseJson(json).get<T>(); }

    // A missing file gives defaultValue silently. A file that cannot be read or parsed is kept
    // aside (so a later write cannot destroy it) and gives defaultValue with an error line.
    template <class T> static T DeserializeFromFile(const std::filesystem::path& filePath, T defaultValue)
    {
        T value = defaultValue;
        if (!ReadFile(filePath, [&](const std::string& text) { value = Deserialize<T>(text); }))
            return defaultValue;
        return value;
    }

    // Writes the compact JSON text through the ".temp" sibling; false (with the error logged) when
    // the file could not be written.
    template <class T> static bool SerializeToFile(const std::filesystem::path& filePath, const T& obj)
    {
        return WriteFile(filePath, nlohmann::json(obj).dump());
    }

private:
    static bool ReadFile(const std::filesystem::path& filePath, const std::function<void(const std::string&)>& parse);
    static bool WriteFile(const std::filesystem::path& filePath, const std::string& text);
};

} // namespace orvani::liveops
