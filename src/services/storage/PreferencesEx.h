#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/device/Preferences.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace orvani {

// The process's key-value preferences, with objects stored as JSON text, booleans as the integers
// 1 and 0 and date-times as round-trip UTC text. None of these saves the store to disk; a caller
// that needs the value there at once calls Store().Save().
class PreferencesEx {
public:
    // The preferences of the current data folder, loaded on first use (and again when the data
    // folder changed since).
    static engine::Preferences& Store();

    template <class T> static void SetObject(const std::string& key, const T& obj)
    {
        Store().SetString(key, nlohmann::json(obj).dump());
    }
    // Text that does not parse or convert (an integer out of range included), or no text, gives
    // defaultObj.
    template <class T> static T GetObject(const std::string& key, T defaultObj)
    {
        const auto text = Store().GetString(key, "");
        if (text.empty())
            return defaultObj;
        try {
            T object {};
            engine::GetValue(engine::ParseJson(text), object);
            return object;
        } catch (const std::exception&) {
            return defaultObj;
        }
    }

    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Allocates nothing once the key holds a date-time (written every second for the session).
    static void SetDateTime(std::string_view key, engine::DateTime dateTime);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);

    // Copies oldKey to newKey when newKey is not there yet; oldKey is deleted in every case.
    static void RenameStringKey(const std::string& oldKey, const std::string& newKey);
    static void RenameIntKey(const std::string& oldKey, const std::string& newKey);
    static void RenameFloatKey(const std::string& oldKey, const std::string& newKey);
};

} // namespace orvani
