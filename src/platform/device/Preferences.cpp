/*
 * Loads a JSON object into a typed map once, on construction; after that the getters and setters
 * work on memory alone, and changes reach the disk only through Save. The JSON kind of a value
 * decides its kind in the map, so what Save writes must load again as the same kind. Load also
 * settles whether Save may write at all, through writable_.
 */
#include "platform/device/Preferences.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "platform/device/UnreadableFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file))
{
    Load();
}

std::filesystem::path Preferences::DefaultFile()
{
    return Paths::DataDir() / "preferences.json";
}

void Preferences::Load()
{
    std::vector<std::string> skipped;
    std::string loadedBytes;
    // The callback judges the bytes: false rejects anything but a JSON object. It empties the
    // results first, so nothing from an earlier call could mix in.
    const auto result = AtomicFile::Load(file_, [&](std::string_view bytes) {
        auto json = engine::ParseJsonOrDiscarded(bytes);
        if (!json.is_object())
            return false;
        values_.clear();
        skipped.clear();
        for (const auto& [key, value] : json.items()) {
            // The written form picks the kind: 3 becomes an int and 3.0 a float. Booleans, null,
            // arrays, objects and an integer such as 2147483648, one above the int range, go to
            // skipped.
            if (value.is_string())
                values_[key] = value.get<std::string>();
            else if (value.is_number_float())
                values_[key] = value.get<float>();
            else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min()
                && value.get<std::int64_t>() <= std::numeric_limits<int>::max())
                values_[key] = static_cast<int>(value.get<std::int64_t>());
            else
                skipped.push_back(key);
        }
        if (!skipped.empty())
            loadedBytes = bytes;
        return true;
    });
    if (result != AtomicFile::ReadResult::Read) {
        values_.clear();
        // Any other result leaves writable_ true, so a later Save can still create the file.
        if (result == AtomicFile::ReadResult::Unusable)
            writable_ = MoveUnreadableAside(file_, "Preferences");
        return;
    }
    if (!skipped.empty()) {
        // The next Save drops these entries, so the bytes as they are now are kept aside first.
        const auto kept = AtomicFile::KeepCopyAside(file_, loadedBytes);
        Log::Error(fmt::format(
            "{} has {} entries of no preference kind ({}); they are left out; the file is kept in {}", file_.string(),
            skipped.size(), fmt::join(skipped, ", "), kept ? kept->string() : std::string("place")));
    }
}

// get_if matches the exact kind with no conversion: a key holding the float 2.0 gives defaultValue
// here, not 2.
int Preferences::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const
{
    const auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const
{
    const auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

Preferences::Value& Preferences::Slot(std::string_view key)
{
    // The map's transparent comparison finds the key without building a string; one is made only
    // for a new key. A new slot starts as int 0, the first kind of the variant, until the caller
    // assigns its value.
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : values_.emplace(std::string(key), Value {}).first->second;
}

void Preferences::SetInt(std::string_view key, int value)
{
    Slot(key) = value;
}

void Preferences::SetFloat(std::string_view key, float value)
{
    // Checked before Slot is called, so a refused value neither adds the key nor changes what it
    // held.
    if (!std::isfinite(value)) {
        Log::Error(fmt::format("Preference \"{}\" cannot hold {}; keeping its previous value", key, value));
        return;
    }
    Slot(key) = value;
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    auto& slot = Slot(key);
    // Assigned into the text already held, which keeps its buffer.
    if (auto* text = std::get_if<std::string>(&slot))
        text->assign(value);
    else
        slot.emplace<std::string>(value);
}

bool Preferences::HasKey(std::string_view key) const
{
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    if (const auto it = values_.find(key); it != values_.end())
        values_.erase(it);
}

void Preferences::DeleteAll()
{
    // Clears memory only; the file keeps its entries until the next Save.
    values_.clear();
}

bool Preferences::Save() const
{
    // The unreadable file is still in place here, and writing would replace its bytes.
    if (!writable_)
        return false;
    nlohmann::json json = nlohmann::json::object();
    // Each value goes in as its own kind: the float 1 is dumped as 1.0, so the next Load sees a
    // float again.
    for (const auto& [key, value] : values_)
        std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
    // Written here, after every key write handed over before it: the order of a step's writes is
    // the order they were made in.
    FileWriter::Shared().Wait();
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw and nothing would be saved.
    return AtomicFile::Write(file_, json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

} // namespace engine
