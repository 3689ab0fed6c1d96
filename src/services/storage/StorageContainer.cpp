#include "services/storage/StorageContainer.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"

namespace orvani {

StorageContainer::StorageContainer(std::string folderName)
    : folderName_(std::move(folderName))
{ }

std::filesystem::path StorageContainer::SavePath() const
{
    return engine::Paths::DataDir() / folderName_;
}

std::filesystem::path StorageContainer::FileOf(const std::string& key) const
{
    return SavePath() / (key + ".json");
}

void StorageContainer::Delete(const std::string& key) const
{
    // The ".temp" sibling goes too, or a later load would recover the deleted value from it.
    std::error_code error;
    std::filesystem::remove(FileOf(key), error);
    std::filesystem::remove(engine::AtomicFile::TempPath(FileOf(key)), error);
}

void StorageContainer::DeleteAll() const
{
    std::error_code error;
    std::filesystem::remove_all(SavePath(), error);
}

} // namespace orvani
