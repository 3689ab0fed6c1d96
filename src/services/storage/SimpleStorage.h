#pragma once

#include "services/storage/JSON.h"
#include "services/storage/WriteBehind.h"

#include <filesystem>
#include <string>

namespace orvani {

// The lifetime key store: one file per key under "SimpleStorage" in the data folder, holding
// {"value": ..., "savedAt": ...}. No cache: every load reads the file, every save writes it. A save
// in the background returns before its file is written; every other operation first waits for
// those writes, so all of them see the keys in the order they were saved.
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
    // The same file, written on a worker thread (WriteBehind): for a key saved so often that
    // waiting on the disk each time would hold up the frame.
    void SaveJsonInBackground(const std::string& key, const nlohmann::json& value);
    // Returns once every save in the background is written; false when one of them failed since
    // the last flush.
    bool Flush() const;
    std::optional<nlohmann::json> LoadJson(const std::string& key) const;
    // As LoadJson; unusable tells a stored file that could not be read from one never written.
    std::optional<nlohmann::json> LoadJson(const std::string& key, bool& unusable) const;

private:
    std::string FileText(const nlohmann::json& value) const;

    mutable WriteBehind writeBehind_;
};

} // namespace orvani
