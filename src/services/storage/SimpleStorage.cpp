#include "services/storage/SimpleStorage.h"

#include "platform/core/Json.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "services/storage/RoundTripTime.h"

namespace orvani {

SimpleStorage& SimpleStorage::Instance()
{
    static SimpleStorage storage;
    return storage;
}

std::filesystem::path SimpleStorage::SavePath() const
{
    return engine::Paths::DataDir() / "SimpleStorage";
}

std::filesystem::path SimpleStorage::FileOf(const std::string& key) const
{
    return SavePath() / (key + ".json");
}

std::string SimpleStorage::FileText(const nlohmann::json& value) const
{
    // "value" first, then "savedAt": the order the stored files have always had.
    const auto savedAt = RoundTripTime::Format(engine::FrameLoop::Current().GetClock().UtcNow());
    return "{\"value\":" + value.dump() + ",\"savedAt\":" + nlohmann::json(savedAt).dump() + "}";
}

void SimpleStorage::SaveJson(const std::string& key, const nlohmann::json& value)
{
    writeBehind_.Wait();
    JSON::WriteText(FileOf(key), FileText(value));
}

void SimpleStorage::SaveJsonInBackground(const std::string& key, const nlohmann::json& value)
{
    engine::AtomicFile::WriteOptions options;
    options.replace
        = JSON::MoveSerializedFiles() ? engine::AtomicFile::Replace::Move : engine::AtomicFile::Replace::Copy;
    writeBehind_.Write(FileOf(key), FileText(value), options);
}

bool SimpleStorage::Flush() const
{
    return writeBehind_.Flush();
}

std::optional<nlohmann::json> SimpleStorage::LoadJson(const std::string& key) const
{
    bool unusable = false;
    return LoadJson(key, unusable);
}

std::optional<nlohmann::json> SimpleStorage::LoadJson(const std::string& key, bool& unusable) const
{
    writeBehind_.Wait();
    unusable = false;
    std::error_code error;
    const auto file = FileOf(key);
    if (!std::filesystem::exists(file, error) && !std::filesystem::exists(engine::AtomicFile::TempPath(file), error))
        return std::nullopt;
    auto stored = JSON::ReadJsonFile(file, false);
    unusable = stored.result == engine::AtomicFile::ReadResult::Unusable;
    if (stored.result != engine::AtomicFile::ReadResult::Read)
        return std::nullopt;
    auto& wrapper = stored.value;
    if (wrapper.is_object() && wrapper.contains("value") && !wrapper["value"].is_null())
        return std::move(wrapper["value"]);
    return std::nullopt;
}

void SimpleStorage::Delete(const std::string& key) const
{
    writeBehind_.Wait();
    // The ".temp" sibling goes too, or a later load would recover the deleted value from it.
    std::error_code error;
    std::filesystem::remove(FileOf(key), error);
    std::filesystem::remove(engine::AtomicFile::TempPath(FileOf(key)), error);
}

void SimpleStorage::DeleteAll() const
{
    writeBehind_.Wait();
    std::error_code error;
    std::filesystem::remove_all(SavePath(), error);
}

} // namespace orvani
