#pragma once

#include "services/storage/JSON.h"

#include <filesystem>
#include <string>

namespace orvani {

// The lifetime key store: one file per key under "SimpleStorage" in the data folder, holding
// {"value": ..., "savedAt": ...}. No cache: every load reads the file, every save writes it.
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
    std::optional<nlohmann::json> LoadJson(const std::string& key) const;
    // As LoadJson; unusable tells a stored file that could not be read from one never written.
    std::optional<nlohmann::json> LoadJson(const std::string& key, bool& unusable) const;
};

} // namespace orvani
