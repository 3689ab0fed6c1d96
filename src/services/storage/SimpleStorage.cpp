#include "services/storage/SimpleStorage.h"

#include "platform/core/Json.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "services/storage/RoundTripTime.h"

#include <fstream>
#include <iterator>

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

std::string SimpleStorage::TextToStore(
    const std::filesystem::path& file, const nlohmann::json& value, const std::string& savedAt)
{
    auto text = FileText(value, savedAt);
    // A value the file already holds keeps the file, its time of saving with it: the file is then
    // left as it is, so a start that stores what it read writes nothing. The time has a fixed
    // width, so only a file of the same size can hold the value.
    std::error_code error;
    if (std::filesystem::file_size(file, error) != text.size() || error)
        return text;
    std::ifstream in(file, std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto json = engine::ParseJsonOrDiscarded(stored);
    if (json.is_object() && json.contains("value") && json["value"] == value)
        return stored;
    return text;
}

void SimpleStorage::SaveJson(const std::string& key, const nlohmann::json& value)
{
    // Written here, after every key write handed over before it: the order of a step's writes is
    // the order they were made in.
    engine::FileWriter::Shared().Wait();
    const auto file = FileOf(key);
    JSON::WriteText(file, TextToStore(file, value, SavedAtNow()));
}

void SimpleStorage::SaveJsonInBackground(const std::string& key, const nlohmann::json& value)
{
    SaveInBackground(key, [value] { return value; });
}

void SimpleStorage::SaveInBackground(const std::string& key, std::function<nlohmann::json()> makeValue)
{
    auto file = FileOf(key);
    engine::FileWriter::Shared().Write(
        file,
        [file, makeValue = std::move(makeValue), savedAt = SavedAtNow()] {
            return TextToStore(file, makeValue(), savedAt);
        },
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
