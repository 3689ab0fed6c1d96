#include "shell/MergeSave.h"

#include "platform/device/AtomicFile.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace lumvale {

namespace {
MergeSave::ICloudKeyStore*& InstalledStore()
{
    static MergeSave::ICloudKeyStore* store = nullptr;
    return store;
}

// The default handed out for each key whose stored value was unreadable, by scope and key.
// Held as plain json: a held value matches a write whatever the order of its members.
std::map<std::pair<int, std::string>, nlohmann::json>& HeldKeys()
{
    static std::map<std::pair<int, std::string>, nlohmann::json> keys;
    return keys;
}
// The keys whose unreadable file could not be moved aside, by scope and key.
std::set<std::pair<int, std::string>>& PinnedKeys()
{
    static std::set<std::pair<int, std::string>> keys;
    return keys;
}
// The keys whose last save failed, by scope and key.
std::set<std::pair<int, std::string>>& FailingKeys()
{
    static std::set<std::pair<int, std::string>> keys;
    return keys;
}

std::string ScopeName(int scope)
{
    return scope == 0 ? "Cloud" : "Local";
}
} // namespace

void MergeSave::NotSaved(Scope scope, const std::string& key, const std::string& problem)
{
    if (FailingKeys().insert({ static_cast<int>(scope), key }).second)
        engine::Log::Error(ScopeName(static_cast<int>(scope)) + " key \"" + key + "\" not saved: " + problem
            + "; the stored value is kept and the next save tries again");
}

void MergeSave::Saved(Scope scope, const std::string& key)
{
    if (FailingKeys().erase({ static_cast<int>(scope), key }) > 0)
        engine::Log::Info(ScopeName(static_cast<int>(scope)) + " key \"" + key + "\" is saved again");
}

void MergeSave::SetCloudKeyStore(ICloudKeyStore* store)
{
    InstalledStore() = store;
    // Another store holds other files; what was held back belonged to the old one.
    std::erase_if(HeldKeys(), [](const auto& entry) { return entry.first.first == static_cast<int>(Scope::Cloud); });
    std::erase_if(PinnedKeys(), [](const auto& entry) { return entry.first == static_cast<int>(Scope::Cloud); });
}

MergeSave::ICloudKeyStore* MergeSave::CloudStore(const std::string& key)
{
    auto* store = InstalledStore();
    if (!store)
        engine::Log::Error("No cloud key store installed; cloud key \"" + key + "\" not reached");
    return store;
}

void MergeSave::KeepCorruptAside(
    Scope scope, const std::string& key, const std::string& problem, nlohmann::ordered_json given)
{
    std::optional<std::string> aside;
    if (scope == Scope::Cloud) {
        if (auto* store = InstalledStore())
            aside = store->KeepAside(key);
    } else {
        const auto file = orvani::SimpleStorage::Instance().FileOf(key);
        if (const auto kept = engine::AtomicFile::KeepAside(file))
            aside = kept->string();
        // The ".temp" sibling holds the same bytes; left in place, the next read would recover them.
        std::error_code error;
        if (std::filesystem::exists(engine::AtomicFile::TempPath(file), error))
            engine::AtomicFile::KeepAside(engine::AtomicFile::TempPath(file));
    }
    engine::Log::Error(std::string(scope == Scope::Cloud ? "Cloud" : "Local") + " key \"" + key
        + "\" does not read as its record (" + problem + "); using the default"
        + (aside ? "; the stored value is kept in " + *aside : "; the stored value stays in place"));
    HoldBack(scope, key, std::move(given));
}

void MergeSave::HoldBack(Scope scope, const std::string& key, nlohmann::ordered_json given)
{
    HeldKeys()[{ static_cast<int>(scope), key }] = nlohmann::json(given);
}

std::optional<nlohmann::json> MergeSave::KeepUnreadableAside(
    Scope scope, const std::string& key, const std::string& problem, nlohmann::ordered_json given)
{
    const auto name = ScopeName(static_cast<int>(scope)) + " key \"" + key + "\"";
    std::optional<std::string> aside;
    bool inPlace = false;
    if (scope == Scope::Cloud) {
        auto* store = InstalledStore();
        if (store)
            aside = store->KeepAside(key);
        if (store && !aside) {
            // Nothing moved: the reader kept the bytes aside itself, or the file still cannot be read.
            try {
                if (auto again = store->Load(key))
                    return again;
            } catch (const std::exception&) {
                inPlace = true;
            }
        }
    } else {
        const auto file = orvani::SimpleStorage::Instance().FileOf(key);
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            if (const auto kept = engine::AtomicFile::KeepAside(file))
                aside = kept->string();
            else
                inPlace = true;
        }
    }
    if (inPlace) {
        PinnedKeys().insert({ static_cast<int>(scope), key });
        engine::Log::Error(name + " unreadable (" + problem
            + ") and could not be moved aside; using the default, and its changes are not saved this run so the "
              "stored file stays as it is");
        return std::nullopt;
    }
    // A local file the reader already kept aside was logged there.
    if (aside || scope == Scope::Cloud)
        engine::Log::Error(name + " unreadable (" + problem + "); using the default"
            + (aside ? "; the stored value is kept in " + *aside : std::string()));
    HoldBack(scope, key, std::move(given));
    return std::nullopt;
}

bool MergeSave::Pinned(Scope scope, const std::string& key)
{
    if (!PinnedKeys().contains({ static_cast<int>(scope), key }))
        return false;
    NotSaved(scope, key, "its stored file could not be read or moved aside");
    return true;
}

bool MergeSave::CloudKeyUnreadable(const std::string& key)
{
    return HeldKeys().contains({ static_cast<int>(Scope::Cloud), key })
        || PinnedKeys().contains({ static_cast<int>(Scope::Cloud), key });
}

bool MergeSave::IsHeld(Scope scope, const std::string& key)
{
    return HeldKeys().contains({ static_cast<int>(scope), key });
}

bool MergeSave::HeldBack(Scope scope, const std::string& key, const nlohmann::ordered_json& value)
{
    auto& held = HeldKeys();
    const auto entry = held.find({ static_cast<int>(scope), key });
    if (entry == held.end())
        return false;
    if (entry->second == nlohmann::json(value))
        return true;
    held.erase(entry);
    return false;
}

} // namespace lumvale
