#pragma once

#include "services/storage/JSON.h"

#include <filesystem>
#include <string>

namespace orvani {

// A folder of plain JSON files, one per key, below the data folder.
class StorageContainer {
public:
    explicit StorageContainer(std::string folderName);

    std::filesystem::path SavePath() const;
    std::filesystem::path FileOf(const std::string& key) const;

    template <class T> void Save(const std::string& key, const T& obj) { JSON::SerializeToFile(FileOf(key), obj); }
    template <class T> T Load(const std::string& key, T defaultValue) const
    {
        return JSON::DeserializeFromFile<T>(FileOf(key), std::move(defaultValue));
    }
    void Delete(const std::string& key) const;
    void DeleteAll() const;

private:
    std::string folderName_;
};

} // namespace orvani
