#pragma once

#include "platform/core/Log.h"
#include "services/storage/CloudKeyStore.h"
#include "services/storage/JSON.h"
#include "services/storage/SimpleStorage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>

namespace lumvale {

// The game's one entry to its saved keys. The cloud scope holds the player's progress (one file per
// key in the cloud-save folder, marked for upload when written); the local scope is the device's
// key store and never leaves the device. A save answers whether the key's value is stored, or for a
// cloud key handed to the key writer (a read sees it at once; a failed write there is heard through
// the save-failure notice and the key stays marked); a failed write is logged once a run, the model
// keeps its state and the next write of the key tries again.
// A missing key reads as the caller's default.
//
// A stored value that cannot be read, or does not read as the model's record, gives the model its
// default (the file kept aside under a ".corrupt" name when it holds bytes). Until the model writes
// something other than that default, writes of the key are skipped, so an untouched default never
// lands over the player's file. A file that can neither be read nor moved aside stays in place:
// every write of its key fails for the rest of the run.
class MergeSave {
public:
    // The cloud-save folder's key files (the cloud save module); installed at start-up. A store
    // marks a key for upload only once its file was written.
    using ICloudKeyStore = orvani::ICloudKeyStore;

    // Null uninstalls; the caller keeps the store alive while it is installed.
    static void SetCloudKeyStore(ICloudKeyStore* store);

    // True when the value is stored, or held back over an unreadable stored value.
    template <class T> static bool CloudSave(const std::string& key, const T& value)
    {
        try {
            if (Pinned(Scope::Cloud, key))
                return false;
            const auto json = ToJson(value);
            if (HeldBack(Scope::Cloud, key, json))
                return true;
            auto* store = CloudStore(key);
            if (!store)
                return false;
            store->Save(key, json);
            Saved(Scope::Cloud, key);
            return true;
        } catch (const std::exception& error) {
            NotSaved(Scope::Cloud, key, error.what());
            return false;
        }
    }

    // True while the key's stored value could not be read and the model has written nothing else
    // since: a model that would make a fresh record then leaves the stored one in place.
    static bool CloudKeyUnreadable(const std::string& key);

    template <class T> static T CloudLoad(const std::string& key, T defaultValue)
    {
        std::optional<nlohmann::json> value;
        try {
            auto* store = CloudStore(key);
            if (!store)
                return defaultValue;
            value = store->Load(key);
        } catch (const std::exception& error) {
            value = KeepUnreadableAside(Scope::Cloud, key, error.what(), ToJson(defaultValue));
            if (!value)
                return defaultValue;
        }
        return Convert<T>(Scope::Cloud, key, value, std::move(defaultValue));
    }

    template <class T> static bool LocalSave(const std::string& key, const T& value)
    {
        try {
            if (Pinned(Scope::Local, key))
                return false;
            const auto json = ToJson(value);
            if (HeldBack(Scope::Local, key, json))
                return true;
            orvani::SimpleStorage::Instance().SaveJson(key, nlohmann::json(json));
            Saved(Scope::Local, key);
            return true;
        } catch (const std::exception& error) {
            NotSaved(Scope::Local, key, error.what());
            return false;
        }
    }

    // As LocalSave, but the file is written on a worker thread: the caller does not wait on the
    // disk, and a kill before that write ends keeps the key's previous value. A failed write is
    // logged by the file writer.
    template <class T> static void LocalSaveInBackground(const std::string& key, const T& value)
    {
        try {
            if (Pinned(Scope::Local, key))
                return;
            const auto json = ToJson(value);
            if (HeldBack(Scope::Local, key, json))
                return;
            orvani::SimpleStorage::Instance().SaveJsonInBackground(key, nlohmann::json(json));
        } catch (const std::exception& error) {
            NotSaved(Scope::Local, key, error.what());
        }
    }

    // As LocalSaveInBackground, with the value made and serialised on the writer's thread: makeValue
    // owns a copy of the model's record, so a save made on every move costs the frame that copy.
    template <class MakeValue> static void LocalSaveMadeInBackground(const std::string& key, MakeValue makeValue)
    {
        try {
            if (Pinned(Scope::Local, key))
                return;
            if (IsHeld(Scope::Local, key)) {
                LocalSaveInBackground(key, makeValue());
                return;
            }
            orvani::SimpleStorage::Instance().SaveInBackground(
                key, [makeValue = std::move(makeValue)] { return nlohmann::json(ToJson(makeValue())); });
        } catch (const std::exception& error) {
            NotSaved(Scope::Local, key, error.what());
        }
    }

    template <class T> static T LocalLoad(const std::string& key, T defaultValue)
    {
        std::optional<nlohmann::json> value;
        bool unusable = false;
        try {
            value = orvani::SimpleStorage::Instance().LoadJson(key, unusable);
        } catch (const std::exception& error) {
            engine::Log::Error("Local key \"" + key + "\" unreadable: " + error.what());
            unusable = true;
        }
        if (unusable) {
            KeepUnreadableAside(Scope::Local, key, "no usable copy", ToJson(defaultValue));
            return defaultValue;
        }
        return Convert<T>(Scope::Local, key, value, std::move(defaultValue));
    }

private:
    enum class Scope { Cloud, Local };

    template <class T> struct IsOptional : std::false_type { };
    template <class U> struct IsOptional<std::optional<U>> : std::true_type { };

    // A value given as an ordered_json keeps its member order in the file; others are written as
    // their JSON, members sorted.
    template <class T> static nlohmann::ordered_json ToJson(const T& value)
    {
        if constexpr (std::is_same_v<T, nlohmann::ordered_json>)
            return value;
        else if constexpr (IsOptional<T>::value)
            return value ? ToJson(*value) : nlohmann::ordered_json();
        else
            return nlohmann::ordered_json(nlohmann::json(value));
    }

    template <class T>
    static T Convert(Scope scope, const std::string& key, const std::optional<nlohmann::json>& value, T defaultValue)
    {
        if (!value || value->is_null())
            return defaultValue;
        try {
            return orvani::JSON::Convert<T>(*value);
        } catch (const std::exception& error) {
            KeepCorruptAside(scope, key, error.what(), ToJson(defaultValue));
            return defaultValue;
        }
    }

    // A full disk fails every save of a key: the first failure of a run is logged, the rest are not.
    static void NotSaved(Scope scope, const std::string& key, const std::string& problem);
    static void Saved(Scope scope, const std::string& key);
    // Logs an error when no store is installed: that is a wiring fault, not a missing key.
    static ICloudKeyStore* CloudStore(const std::string& key);
    static void KeepCorruptAside(
        Scope scope, const std::string& key, const std::string& problem, nlohmann::ordered_json given);
    // True while writes of the key are checked against a held-back default.
    static bool IsHeld(Scope scope, const std::string& key);
    // True while the key's file was kept aside and the model still writes the default it was given.
    static bool HeldBack(Scope scope, const std::string& key, const nlohmann::ordered_json& value);
    // A stored file the reader could not use: moved aside when it is still in place, so the model's
    // first change cannot replace it, and the key held back as for a corrupt value. A cloud file
    // the reader already kept aside, or that reads on a second try, is not moved; that value is
    // returned. One that can be neither read nor moved is pinned.
    static std::optional<nlohmann::json> KeepUnreadableAside(
        Scope scope, const std::string& key, const std::string& problem, nlohmann::ordered_json given);
    // True for a key whose unreadable file stays in place; the first refused write is logged.
    static bool Pinned(Scope scope, const std::string& key);
    // Holds back writes of the given default: the stored value could not be read.
    static void HoldBack(Scope scope, const std::string& key, nlohmann::ordered_json given);
};

} // namespace lumvale
