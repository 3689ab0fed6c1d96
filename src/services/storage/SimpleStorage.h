#pragma once

#include "services/storage/JSON.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvani {

// The lifetime key store: one file per key under "SimpleStorage" in the data folder, holding
// {"value": ..., "savedAt": ...}. No cache: every load reads the file, every save writes it, unless
// the file already holds the value (its "savedAt" then stays). A save in the background hands its
// file to the process's writer (engine::FileWriter) and returns; a load of a key still waiting
// there reads the bytes handed over, so every load sees the latest save.
class SimpleStorage {
public:
    static SimpleStorage& Instance();

    // The folder of the current data folder.
    std::filesystem::path SavePath() const;
    std::filesystem::path FileOf(const std::string& key) const;

    template <class T> void Save(const std::string& key, const T& obj) { SaveJson(key, nlohmann::json(obj)); }

    // The default when the file is missing, holds null or does not hold a wrapper with a value that
    // converts; a file that does not parse is kept aside with an error line.
    template <class T> T Load(const std::string& key, T defaultValue) const
    {
        const auto value = LoadJson(key);
        if (!value)
            return defaultValue;
        try {
            return JSON::Convert<T>(*value);
        } catch (const std::exception&) {
            return defaultValue;
        }
    }

    void Delete(const std::string& key) const;
    void DeleteAll() const;

    void SaveJson(const std::string& key, const nlohmann::json& value);
    // The same file, written by the process's writer: for a key saved so often that waiting on
    // the disk each time would hold up the frame.
    void SaveJsonInBackground(const std::string& key, const nlohmann::json& value);
    // As SaveJsonInBackground, with the value made on the writer's thread: makeValue owns a copy of
    // what it serialises, so the frame pays for that copy only.
    void SaveInBackground(const std::string& key, std::function<nlohmann::json()> makeValue);
    // Returns once every save in the background is written; false when one of them failed since
    // the last flush.
    bool Flush() const;
    std::optional<nlohmann::json> LoadJson(const std::string& key) const;
    // As LoadJson; unusable tells a stored file that could not be read from one never written.
    std::optional<nlohmann::json> LoadJson(const std::string& key, bool& unusable) const;

private:
    static std::string FileText(const nlohmann::json& value, const std::string& savedAt);
    // The file's text for the value: the stored text itself when the file already holds it.
    static std::string TextToStore(
        const std::filesystem::path& file, const nlohmann::json& value, const std::string& savedAt);
    std::string SavedAtNow() const;

    mutable std::optional<std::filesystem::path> savePath_;
    mutable std::uint64_t savePathChanges_ = 0;
};

} // namespace orvani
