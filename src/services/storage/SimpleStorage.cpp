#include "services/storage/SimpleStorage.h"

#include "platform/core/Json.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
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
    // Looked up again only when the data folder changes: the lookup checks the folder on disk,
    // and a key saved on every move would pay for that each time.
    const auto changes = engine::Paths::DataDirChanges();
    if (!savePath_ || savePathChanges_ != changes) {
        savePath_ = engine::Paths::DataDir() / "SimpleStorage";
        savePathChanges_ = changes;
    }
    return *savePath_;
}

std::filesystem::path SimpleStorage::FileOf(const std::string& key) const
{
    return SavePath() / (key + ".json");
}

std::string SimpleStorage::SavedAtNow() const
{
    return RoundTripTime::Format(engine::FrameLoop::Current().GetClock().UtcNow());
}

std::string SimpleStorage::FileText(const nlohmann::json& value, const std::string& savedAt)
{
    // "value" first, then "savedAt": the order the stored files have always had.
    return "{\"value\":" + value.dump() + ",\"savedAt\":" + nlohmann::json(savedAt).dump() + "}";
}

void SimpleStorage::SaveJson(const std::string& key, const nlohmann::json& value)
{
    // Written here, after every key write handed over before it: the order of a step's writes is
    // the order they were made in.
    engine::FileWriter::Shared().Wait();
    JSON::WriteText(FileOf(key), FileText(value, SavedAtNow()));
}

void SimpleStorage::SaveJsonInBackground(const std::string& key, const nlohmann::json& value)
{
    engine::FileWriter::Shared().Write(FileOf(key), FileText(value, SavedAtNow()), JSON::FileOptions());
}

void SimpleStorage::SaveInBackground(const std::string& key, std::function<nlohmann::json()> makeValue)
{
    engine::FileWriter::Shared().Write(
        FileOf(key),
        [makeValue = std::move(makeValue), savedAt = SavedAtNow()] { return FileText(makeValue(), savedAt); },
        JSON::FileOptions());
}

bool SimpleStorage::Flush() const
{
    return engine::FileWriter::Shared().Flush();
}

std::optional<nlohmann::json> SimpleStorage::LoadJson(const std::string& key) const
{
    bool unusable = false;
    return LoadJson(key, unusable);
}

std::optional<nlohmann::json> SimpleStorage::LoadJson(const std::string& key, bool& unusable) const
{
    unusable = false;
    const auto file = FileOf(key);
    if (!JSON::Exists(file))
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
    // A waiting write would bring the key back.
    engine::FileWriter::Shared().Wait();
    // The ".temp" sibling goes too, or a later load would recover the deleted value from it.
    std::error_code error;
    std::filesystem::remove(FileOf(key), error);
    std::filesystem::remove(engine::AtomicFile::TempPath(FileOf(key)), error);
}

void SimpleStorage::DeleteAll() const
{
    engine::FileWriter::Shared().Wait();
    std::error_code error;
    std::filesystem::remove_all(SavePath(), error);
}

} // namespace orvani
