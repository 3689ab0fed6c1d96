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

void SimpleStorage::SaveJson(const std::string& key, const nlohmann::json& value)
{
    // "value" first, then "savedAt": the order the stored files have always had.
    const auto savedAt = RoundTripTime::Format(engine::FrameLoop::Current().GetClock().UtcNow());
    JSON::WriteText(FileOf(key), "{\"value\":" + value.dump() + ",\"savedAt\":" + nlohmann::json(savedAt).dump() + "}");
}

std::optional<nlohmann::json> SimpleStorage::LoadJson(const std::string& key) const
{
    std::optional<nlohmann::json> value;
    JSON::ReadFileText(FileOf(key), [&](std::string_view bytes) {
        if (bytes.empty())
            return true; // an empty file counts as missing
        auto wrapper = engine::ParseJsonOrDiscarded(bytes);
        if (wrapper.is_discarded())
            return false;
        if (wrapper.is_object() && wrapper.contains("value") && !wrapper["value"].is_null())
            value = std::move(wrapper["value"]);
        return true;
    });
    return value;
}

void SimpleStorage::Delete(const std::string& key) const
{
    // The ".temp" sibling goes too, or a later load would recover the deleted value from it.
    std::error_code error;
    std::filesystem::remove(FileOf(key), error);
    std::filesystem::remove(engine::AtomicFile::TempPath(FileOf(key)), error);
}

void SimpleStorage::DeleteAll() const
{
    std::error_code error;
    std::filesystem::remove_all(SavePath(), error);
}

} // namespace orvani
