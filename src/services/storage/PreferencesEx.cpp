/*
 * Keeps one preferences object for the process, replaces it when the data folder has moved, and
 * stores booleans and date-times through its integer and string entries. The other methods all go
 * through Store(), so a reference taken from it holds only until a later call finds a different
 * folder and replaces the object.
 */
#include "services/storage/PreferencesEx.h"

#include "platform/device/Paths.h"
#include "services/storage/RoundTripTime.h"

#include <filesystem>
#include <memory>

namespace orvani {

engine::Preferences& PreferencesEx::Store()
{
    static std::unique_ptr<engine::Preferences> store;
    static std::filesystem::path loadedFor;
    static std::uint64_t checkedAt = 0;
    // Every analytics event reads a preference, so the folder is looked at only after the override
    // changed, and the file read only when that changed the folder.
    const auto changes = engine::Paths::DataDirChanges();
    if (store && changes == checkedAt)
        return *store;
    // Recorded before the folders are compared, so a change that ends in the same folder is
    // settled too and the next call returns early.
    checkedAt = changes;
    auto override = engine::Paths::DataDirOverride();
    auto folder = override ? std::move(*override) : engine::Paths::DefaultDataDir();
    if (!store || folder != loadedFor) {
        store = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
        loadedFor = std::move(folder);
    }
    return *store;
}

void PreferencesEx::SetBool(std::string_view key, bool value)
{
    Store().SetInt(key, value ? 1 : 0);
}

bool PreferencesEx::GetBool(std::string_view key, bool defaultValue)
{
    // Only a stored 1 reads as true: a stored 2 gives false even when defaultValue is true.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferencesEx::SetDateTime(std::string_view key, engine::DateTime dateTime)
{
    RoundTripTime::Text text;
    Store().SetString(key, RoundTripTime::Format(dateTime, text));
}

engine::DateTime PreferencesEx::GetDateTime(std::string_view key, engine::DateTime defaultValue)
{
    const auto parsed = RoundTripTime::Parse(Store().GetString(key, ""));
    return parsed ? *parsed : defaultValue;
}

void PreferencesEx::RenameStringKey(const std::string& oldKey, const std::string& newKey)
{
    auto& store = Store();
    // The two keys must differ: with the same name for both, nothing is copied and the delete
    // below removes the value.
    if (store.HasKey(oldKey) && !store.HasKey(newKey))
        store.SetString(newKey, store.GetString(oldKey));
    store.DeleteKey(oldKey);
}

void PreferencesEx::RenameIntKey(const std::string& oldKey, const std::string& newKey)
{
    auto& store = Store();
    if (store.HasKey(oldKey) && !store.HasKey(newKey))
        store.SetInt(newKey, store.GetInt(oldKey));
    store.DeleteKey(oldKey);
}

void PreferencesEx::RenameFloatKey(const std::string& oldKey, const std::string& newKey)
{
    auto& store = Store();
    if (store.HasKey(oldKey) && !store.HasKey(newKey))
        store.SetFloat(newKey, store.GetFloat(oldKey));
    store.DeleteKey(oldKey);
}

} // namespace orvani
