/*
 * Keeps one preferences record in memory, read lazily through Data, and writes it whole as JSON
 * text. Both save methods go through Data too, so saving before any access loads the stored record
 * first.
 */
#include "shell/LocalStoragePrefs.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "services/storage/SimpleStorage.h"
#include "shell/MergeSave.h"

namespace lumvale {

PrefsData& LocalStoragePrefs::Data()
{
    if (!loaded_)
        Load();
    return *prefsData_;
}

LocalStoragePrefs::~LocalStoragePrefs()
{
    orvani::SimpleStorage::Instance().Flush();
}

void LocalStoragePrefs::Save()
{
    MergeSave::LocalSave<std::string>(StorageKey, Data().ToJson().dump(2));
}

void LocalStoragePrefs::SaveInBackground()
{
    // The lambda owns a copy of the record, so later changes on the caller's side cannot reach the
    // text being written.
    MergeSave::LocalSaveMadeInBackground(StorageKey, [data = Data()] { return data.ToJson().dump(2); });
}

void LocalStoragePrefs::Load()
{
    const auto text = MergeSave::LocalLoad<std::optional<std::string>>(StorageKey, std::nullopt);
    // Defaults go in first; if parsing throws, the assignment below never happens and they remain.
    prefsData_ = PrefsData {};
    if (text && !text->empty()) {
        try {
            prefsData_ = PrefsData::FromJson(engine::ParseJson(*text));
        } catch (const std::exception& error) {
            const auto kept = engine::AtomicFile::KeepAside(orvani::SimpleStorage::Instance().FileOf(StorageKey));
            engine::Log::Error(std::string("Local key \"Prefs\" does not read as the preferences record (")
                + error.what() + "); using the defaults"
                + (kept ? "; the stored text is kept in " + kept->string() : std::string()));
        }
    }
    loaded_ = true;
}

void LocalStoragePrefs::ClearData()
{
    prefsData_ = PrefsData {};
    // Must precede Save: Save calls Data, which would otherwise load the stored record over the
    // fresh defaults.
    loaded_ = true;
    Save();
}

} // namespace lumvale
