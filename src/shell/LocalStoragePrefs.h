#pragma once

#include "shell/IStoragePrefs.h"
#include "shell/PrefsData.h"

#include <optional>

namespace lumvale {

// Holder of the device-local preferences record. Loads on first use and stays loaded for the
// scene; writes only on Save or ClearData.
class LocalStoragePrefs final : public IStoragePrefs {
public:
    static constexpr const char* StorageKey = "Prefs";

    LocalStoragePrefs() = default;
    // Waits for a save still being written in the background.
    ~LocalStoragePrefs() override;
    LocalStoragePrefs(const LocalStoragePrefs&) = delete;
    LocalStoragePrefs& operator=(const LocalStoragePrefs&) = delete;

    // The record, loaded first when not yet loaded. Change members in place, then call Save.
    PrefsData& Data();
    // Stores the whole record as indented JSON text under "Prefs".
    void Save() override;
    // As Save, but the file is written on a worker thread, so the caller does not wait on the disk;
    // a kill within that one write keeps the previous record. For counters raised on every move;
    // everything else saves with Save.
    void SaveInBackground();
    // A missing or empty "Prefs" gives the default record. A text that does not read as the record
    // is kept aside under a ".corrupt" name and logged, and the default record is used; it reaches
    // storage only with the next Save.
    void Load();
    // Replaces the record with the default one and saves it.
    void ClearData();

private:
    std::optional<PrefsData> prefsData_;
    bool loaded_ = false;
};

} // namespace lumvale
