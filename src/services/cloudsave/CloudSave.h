#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "services/cloudsave/CloudSaveCalls.h"
#include "services/cloudsave/CloudSaveProgress.h"
#include "services/core/SDKModules.h"
#include "services/storage/CloudKeyStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvani {

class GameServer;

// The player's progress as one JSON file per key in the cloud-save folder, with each key's upload
// state kept in preferences, uploaded to the game server as one signed document. The progress
// record's version, compared with the server's at each init call, reveals a save made on another
// device or account in between: a conflict, which the player resolves by keeping either side.
// Lives for the process behind SDK::CloudSave(); everything runs on the main thread.
class CloudSave : public ICloudSave, public ICloudKeyStore {
public:
    enum class KeyState { Clean = 0, Dirty = 1, Sending = 2 };

    static constexpr const char* KeysStatePrefsKey = "OVS_CloudSave_KeysState";
    static constexpr const char* ProgressPrefsKey = "OVS_CloudSave_Progress";

    // server: the session the calls go through; null takes the facade's at each use.
    explicit CloudSave(GameServer* server = nullptr);

    // The module in the facade's slot; null when the slot holds none.
    static CloudSave* Current();
    // Lets SDK::CloudSave() make the module on first read.
    static void InstallModule();

    // The persistent data folder's "CloudSave".
    static std::filesystem::path SavePath();
    static std::filesystem::path FilePathForKey(const std::string& key);
    // True when the SDK settings hold a local-file key: key files are then enciphered.
    static bool EncryptLocalData();
    // Letters, digits, "_", "-" and "." with no ".." and no separator: a key whose file stays in
    // the cloud-save folder.
    static bool IsPlainKey(std::string_view key);

    // Marks the key Dirty, then hands its file to the process's writer; a read of the key sees the
    // new value at once. A mark that cannot be stored throws and leaves the key's state; a failed
    // file write is heard through the writer and the save-failure notice, and the key stays Dirty.
    template <class T> void Save(const std::string& key, const T& value)
    {
        SaveJson(key, nlohmann::ordered_json(nlohmann::json(value)));
    }
    void Save(const std::string& key, const nlohmann::ordered_json& value) override { SaveJson(key, value); }
    // The key's value; defaultValue (with an error line) when its file is missing or unreadable.
    template <class T> T Load(const std::string& key, T defaultValue) const
    {
        try {
            auto value = Load(key);
            if (!value || value->is_null())
                return defaultValue;
            return value->template get<T>();
        } catch (const std::exception&) {
            return defaultValue;
        }
    }
    // None when the key has no file; throws when its file (and the ".temp" beside it) is unusable.
    std::optional<nlohmann::json> Load(const std::string& key) const override;
    std::optional<std::string> KeepAside(const std::string& key) override;
    // True when the key was ever written (since the last full load), whatever its state.
    bool HasKey(const std::string& key);
    std::optional<KeyState> StateOf(const std::string& key);

    // Sets the player's figures and this device's install id; marks no key.
    void SaveProgress(std::int64_t level, std::int64_t xp, std::int64_t balance, std::int64_t hardBalance) override;
    void SetMinimumSupportedVersion(std::string version);
    const CloudSaveProgress& Progress();
    bool HasConflict() const { return cloudSaveConflict; }

    // Conflict detection with the server's record of a successful init call.
    void Init(const std::optional<nlohmann::json>& serverProgress) override;

    // Uploads every key that is not Clean; completes once the server accepted, at once when there
    // is nothing to send or a conflict is unresolved, and early when a conflict is flagged while it
    // retries. The caller runs one upload at a time.
    engine::Task<> SaveToCloud();
    // An upload is sending; it may have been started by a scene that is gone.
    bool IsUploading() const { return *uploading_; }
    // Fetches the whole server save and replaces every key file with it; true when applied. The
    // save is stored whole before any key changes, so a load cut short by a kill is applied again
    // by the next start before any key is read.
    engine::Task<bool> LoadFullSaveFromServer();

    // The player's choice on a conflict found at the init call.
    void ResolveCloudSaveConflictUsingClientVersion();
    engine::Task<bool> ResolveCloudSaveConflictUsingServerVersion();

    // A social login found that the account already has another save; completes with the
    // player's choice: true to take the server save, false to keep the local one.
    engine::Task<bool> FacebookHandshakeReturnedNonRoot(CloudSaveProgress serverProgress);
    void ResolveFacebookSaveConflictUsingServerVersion();
    void ResolveFacebookSaveConflictUsingClientVersion();

    bool HasDirtyKeys();
    // The save document of the local record and every key that is not Clean.
    std::string BuildSaveJson();
    // The signed upload of the document as it is now, with the stored token.
    SaveCallRequest MakeSaveRequest(bool synchronize);
    // MakeSaveRequest once the first init call has succeeded.
    engine::Task<SaveCallRequest> PrepareSaveRequest(bool synchronize);

    static std::string SaveSignedText(std::string_view save, bool synchronize, std::string_view token);
    static std::string LoadSignedText(std::string_view save, std::string_view token);

    // (local, server)
    engine::Event<const CloudSaveProgress&, const CloudSaveProgress&> CloudSaveConflict;
    engine::Event<const CloudSaveProgress&, const CloudSaveProgress&> FacebookCloudSaveConflict;
    engine::Event<> CloudSaveLoadedFromServer;

private:
    std::shared_ptr<bool> uploading_ = std::make_shared<bool>(false);

    GameServer& Server() const;
    std::string InstallId() const;
    void SaveJson(const std::string& key, const nlohmann::ordered_json& value);
    void QueueKeyFile(const std::string& key, const nlohmann::ordered_json& value);
    // Written at once: a full load stores its marks only after the last file.
    void WriteKeyFile(const std::string& key, const nlohmann::ordered_json& value);
    // Where a load from the server is kept while it is applied.
    static std::filesystem::path FullLoadPath();
    void ApplyFullSave(const CloudSaveProgressWithData& loaded);
    void ApplyStoredLoad(const CloudSaveProgressWithData& loaded);
    void FinishUnfinishedLoad();
    void LoadKeysState();
    // False when the preferences could not be written; the map stays as it is in memory.
    bool SaveKeysState();
    void LoadClientProgress();
    void SaveClientProgress();
    void SetState(const std::string& key, KeyState state);
    void RemoveState(const std::string& key);
    std::optional<std::string> ReadKeyText(const std::string& key) const;
    void LogConflict(const CloudSaveProgress& server);
    void DetectConflict(const CloudSaveProgress& server);

    GameServer* server_ = nullptr;
    bool keysStateLoaded_ = false;
    bool keysStateStored_ = true;
    bool fullLoadChecked_ = false;
    // In the order the keys were first written.
    std::vector<std::pair<std::string, KeyState>> keysState;
    // Keys the last document left out because their file was unusable: they stay Dirty.
    std::vector<std::string> leftOut_;
    std::optional<CloudSaveProgress> progress;
    std::optional<CloudSaveProgress> serverProgress;
    bool cloudSaveConflict = false;
    std::optional<engine::TaskCompletionSource<bool>> facebookConflictTcs;
    // Keys already reported as having no file: a first start reads some keys several times.
    mutable std::set<std::string> reportedMissing_;
};

} // namespace orvani
