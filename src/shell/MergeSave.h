#pragma once

#include "platform/core/Log.h"
#include "services/storage/SimpleStorage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lumvale {

// The game's one entry to its saved keys. The cloud scope holds the player's progress (one file per
// key in the cloud-save folder, marked for upload when written); the local scope is the device's
// key store and never leaves the device. Write errors are dropped: the model keeps its state and
// the next write of the key tries again. A missing or unreadable key reads as the caller's default.
class MergeSave {
public:
    // The cloud-save folder's key files. The cloud save module installs itself here at start-up.
    class ICloudKeyStore {
    public:
        virtual ~ICloudKeyStore() = default;
        // Writes the key's file and marks the key for upload; throws when the write fails.
        virtual void Save(const std::string& key, const nlohmann::json& value) = 0;
        // None when the file is missing or unreadable.
        virtual std::optional<nlohmann::json> Load(const std::string& key) const = 0;
    };

    // Null uninstalls; the caller keeps the store alive while it is installed.
    static void SetCloudKeyStore(ICloudKeyStore* store);

    template <class T> static void CloudSave(const std::string& key, const T& value)
    {
        try {
            auto* store = CloudStore(key);
            if (store)
                store->Save(key, nlohmann::json(value));
        } catch (const std::exception&) { }
    }

    template <class T> static T CloudLoad(const std::string& key, T defaultValue)
    {
        try {
            auto* store = CloudStore(key);
            if (!store)
                return defaultValue;
            auto value = store->Load(key);
            if (!value || value->is_null())
                return defaultValue;
            return value->template get<T>();
        } catch (const std::exception& error) {
            engine::Log::Error("Cloud key \"" + key + "\" unreadable: " + error.what());
            return defaultValue;
        }
    }

    template <class T> static void LocalSave(const std::string& key, const T& value)
    {
        try {
            orvani::SimpleStorage::Instance().Save(key, value);
        } catch (const std::exception&) { }
    }

    template <class T> static T LocalLoad(const std::string& key, T defaultValue)
    {
        return orvani::SimpleStorage::Instance().Load<T>(key, std::move(defaultValue));
    }

private:
    // Logs an error when no store is installed: that is a wiring fault, not a missing key.
    static ICloudKeyStore* CloudStore(const std::string& key);
};

} // namespace lumvale
