/*
 * Keeps a string map in memory and mirrors it to one JSON object on disk. The constructor loads
 * the map once; afterwards reads are served from memory, and each change rewrites the whole file
 * through Save. Load alone decides whether Save may write, so it has to run before the first
 * change.
 */
#include "platform/device/SecureStore.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/device/UnreadableFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <system_error>

namespace engine {

namespace {

constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// A file left readable by others (copied in by hand, say) is closed up before it is read.
void CloseUp(const std::filesystem::path& file)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        return;
    // Only the nine rwx bits are compared: 0644 differs from 0600 and is tightened, while a file
    // already at 0600 passes without a log line.
    if ((status.permissions() & std::filesystem::perms::all) == ownerOnly)
        return;
    std::filesystem::permissions(file, ownerOnly, std::filesystem::perm_options::replace, error);
    if (error)
        Log::Error(fmt::format("Cannot make {} owner-only: {}", file.string(), error.message()));
    else
        Log::Warning(fmt::format("{} was readable by others; made it owner-only", file.string()));
}

} // namespace

SecureStore::SecureStore(std::filesystem::path file)
    : file_(std::move(file))
{
    Load();
}

std::filesystem::path SecureStore::DefaultFile()
{
    return Paths::DataDir() / "secure.json";
}

void SecureStore::Load()
{
    CloseUp(file_);
    // Readers of atomic files can fall back to the temp sibling, so it holds the same secrets and
    // gets the same treatment.
    CloseUp(AtomicFile::TempPath(file_));
    const auto result = AtomicFile::Load(file_, [&](std::string_view bytes) {
        const auto json = engine::ParseJsonOrDiscarded(bytes);
        if (!json.is_object())
            return false;
        // Entries collect in a local map first, so one non-string value rejects the file without
        // leaving half of it in values_.
        std::map<std::string, std::string> values;
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string())
                return false;
            values[key] = value.get<std::string>();
        }
        values_ = std::move(values);
        return true;
    });
    if (result == AtomicFile::ReadResult::Read)
        return;
    values_.clear();
    if (result == AtomicFile::ReadResult::Unusable)
        writable_ = MoveUnreadableAside(file_, "Secure store");
}

std::optional<std::string> SecureStore::Get(const std::string& key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool SecureStore::Has(const std::string& key) const
{
    return values_.contains(key);
}

bool SecureStore::Set(const std::string& key, std::string value)
{
    // The map changes before the save, so Get sees the new value even when the answer is false.
    values_[key] = std::move(value);
    return Save();
}

bool SecureStore::Delete(const std::string& key)
{
    values_.erase(key);
    return Save();
}

bool SecureStore::DeleteAll()
{
    values_.clear();
    return Save();
}

bool SecureStore::Save() const
{
    if (!writable_)
        return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        json[key] = value;
    // With the replace handler, a value with invalid UTF-8 is written with replacement characters
    // instead of making dump throw.
    return AtomicFile::Write(file_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        { .replace = AtomicFile::Replace::Copy, .permissions = ownerOnly });
}

} // namespace engine
