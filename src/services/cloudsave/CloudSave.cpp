/*
 * Keeps per-key save files and their upload marks in step with the game server. A save stores a
 * Dirty mark and then queues the file; SaveToCloud turns Dirty into Sending, signs a document
 * built from the files, and marks keys Clean once the server accepts. A load from the server is
 * verified, stored whole in a separate file, and then applied over the folder. The marks and the
 * progress record are read from preferences on first use, and both readers first call
 * FinishUnfinishedLoad, so an interrupted load is dealt with before either is used.
 */
#include "services/cloudsave/CloudSave.h"

#include "platform/core/Json.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/storage/JSON.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace orvani {

namespace {

constexpr std::string_view Tag = "[OVSSDK][CloudSave] ";

std::string Base64Encode(std::string_view bytes)
{
    // Every started group of 3 bytes becomes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// Standard Base64 with its padding; throws on anything else.
std::string Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        throw std::invalid_argument("the save is not Base64");
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        throw std::invalid_argument("the save is not Base64");
    // EVP_DecodeBlock counts the zero bytes that padding stands for. "QQ==" decodes to 3 by its
    // count, of which 2 are padding, so a single byte remains after the resize.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp takes the same time wherever the contents differ. It reads a.size() bytes from
    // both sides, so the lengths have to be compared first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

CloudSave::CloudSave(GameServer* server)
    : server_(server)
{ }

CloudSave* CloudSave::Current()
{
    // The cast also gives null when the slot holds some other implementation of the interface.
    return dynamic_cast<CloudSave*>(SDK::CloudSave());
}

void CloudSave::InstallModule()
{
    // Made without a session, so Server() looks up the current one at each call.
    SDK::CloudSaveSlot().SetFactory([] { return std::make_shared<CloudSave>(); });
}

std::filesystem::path CloudSave::SavePath()
{
    return engine::Paths::DataDir() / "CloudSave";
}

std::filesystem::path CloudSave::FilePathForKey(const std::string& key)
{
    return SavePath() / (key + ".json");
}

bool CloudSave::EncryptLocalData()
{
    return !SDK::Settings().LocalFileEncryptionKey.empty();
}

bool CloudSave::IsPlainKey(std::string_view key)
{
    // Refuses "a..b" as well, although it holds no separator. An empty key would name a file
    // called just ".json".
    if (key.empty() || key.find("..") != std::string_view::npos)
        return false;
    // The ranges are spelled out, so the result does not depend on the locale, and bytes outside
    // ASCII are refused. "level_1" passes; "a/b" fails at the slash.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.';
    });
}

GameServer& CloudSave::Server() const
{
    // A session given to the constructor wins over the installed one.
    GameServer* server = server_ ? server_ : GameServer::Current();
    if (!server)
        throw std::logic_error("[OVSSDK][CloudSave] No game-server session is installed");
    return *server;
}

std::string CloudSave::InstallId() const
{
    return Server().InstallId();
}

// Keys state

void CloudSave::LoadKeysState()
{
    // Runs before the flag is tested because applying a leftover load replaces keysState, and a
    // load that failed earlier has to be tried again even when the marks are already in memory.
    FinishUnfinishedLoad();
    if (keysStateLoaded_)
        return;
    // Set before parsing, so unreadable text is reported once and the list then stays empty
    // instead of being parsed at every call.
    keysStateLoaded_ = true;
    keysState.clear();
    const auto text = PreferencesEx::Store().GetString(KeysStatePrefsKey, "");
    if (text.empty())
        return;
    const auto stored = engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(text);
    if (stored.is_discarded() || !stored.is_object()) {
        if (!stored.is_null())
            engine::Log::Error(std::string(Tag) + "The stored key states are unreadable; starting with none");
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        // 0, 1 and 2 map to their states. A 7 is out of range, and a string becomes -1, so both
        // end as Dirty.
        const auto number = value.is_number_integer() ? value.get<std::int64_t>() : -1;
        // A state this build does not know goes out again rather than being taken as sent.
        const auto state = number >= 0 && number <= 2 ? static_cast<KeyState>(number) : KeyState::Dirty;
        keysState.emplace_back(key, state);
    }
}

bool CloudSave::SaveKeysState()
{
    // An ordered object keeps the list's order through a restart; a plain JSON object would sort
    // the keys by name.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const auto& [key, state] : keysState)
        stored[key] = static_cast<int>(state);
    PreferencesEx::Store().SetString(KeysStatePrefsKey, stored.dump());
    // On disk at once: a key written just before a kill must still go up after the restart.
    keysStateStored_ = PreferencesEx::Store().Save();
    return keysStateStored_;
}

void CloudSave::SetState(const std::string& key, KeyState state)
{
    // A known key is changed in place and keeps its position; a new one goes to the end. Keys
    // therefore stay unique in the list.
    for (auto& entry : keysState)
        if (entry.first == key) {
            entry.second = state;
            return;
        }
    keysState.emplace_back(key, state);
}

void CloudSave::RemoveState(const std::string& key)
{
    std::erase_if(keysState, [&](const auto& entry) { return entry.first == key; });
}

bool CloudSave::HasKey(const std::string& key)
{
    return StateOf(key).has_value();
}

std::optional<CloudSave::KeyState> CloudSave::StateOf(const std::string& key)
{
    LoadKeysState();
    for (const auto& [name, state] : keysState)
        if (name == key)
            return state;
    return std::nullopt;
}

bool CloudSave::HasDirtyKeys()
{
    LoadKeysState();
    // Sending counts as unsent, since the server's acceptance has not been recorded. Such a mark
    // can also come back from preferences, when another key was saved during an upload that never
    // finished.
    return std::any_of(keysState.begin(), keysState.end(),
        [](const auto& entry) { return entry.second == KeyState::Dirty || entry.second == KeyState::Sending; });
}

// Progress record

void CloudSave::LoadClientProgress()
{
    FinishUnfinishedLoad();
    // The optional doubles as the loaded flag. FinishUnfinishedLoad may have just filled it from a
    // server save, which then must not be replaced by older stored text.
    if (progress)
        return;
    const auto text = PreferencesEx::Store().GetString(ProgressPrefsKey, "");
    if (!text.empty()) {
        const auto stored = engine::ParseJsonOrDiscarded(text);
        if (!stored.is_discarded() && stored.is_object()) {
            try {
                // If the conversion throws, progress stays empty, and control falls through to the
                // error line and a fresh record.
                progress = stored.get<CloudSaveProgress>();
                return;
            } catch (const std::exception&) { }
        }
        if (!stored.is_null())
            engine::Log::Error(std::string(Tag) + "The stored progress record is unreadable; starting a new one");
    }
    progress = CloudSaveProgress {};
    progress->installId = InstallId();
}

void CloudSave::SaveClientProgress()
{
    LoadClientProgress();
    // Sets the value without calling Save() on the store. ApplyFullSave builds on this: the record
    // goes to disk together with the marks when SaveKeysState saves.
    PreferencesEx::Store().SetString(ProgressPrefsKey, ToJsonText(*progress));
}

const CloudSaveProgress& CloudSave::Progress()
{
    LoadClientProgress();
    return *progress;
}

void CloudSave::SaveProgress(std::int64_t level, std::int64_t xp, std::int64_t balance, std::int64_t hardBalance)
{
    LoadClientProgress();
    // The version is left alone. It takes its values from the server, and DetectConflict depends
    // on that to tell whether another save came in between.
    progress->level = level;
    progress->xp = xp;
    progress->balance = balance;
    progress->hardBalance = hardBalance;
    progress->installId = InstallId();
    SaveClientProgress();
}

void CloudSave::SetMinimumSupportedVersion(std::string version)
{
    LoadClientProgress();
    progress->minimumSupportedVersion = std::move(version);
    SaveClientProgress();
}

// Key files

void CloudSave::SaveJson(const std::string& key, const nlohmann::ordered_json& value)
{
    // Dirty reaches the disk before the file changes: a kill in between sends the key once more,
    // never leaves a changed file marked Clean. A mark that could not be stored stays Dirty here,
    // and the next save of any key stores it again.
    const auto before = StateOf(key);
    // A key that is Dirty and stored needs no second preferences write. A key in Sending goes back
    // to Dirty here, and so a running upload that succeeds will not mark it Clean: the bytes it
    // sent may be older than this value.
    if (before != KeyState::Dirty || !keysStateStored_) {
        SetState(key, KeyState::Dirty);
        if (!SaveKeysState())
            throw std::runtime_error("the upload mark of the key \"" + key + "\" could not be stored");
    }
    try {
        QueueKeyFile(key, value);
    } catch (const std::exception&) {
        // The file is as it was, and so is its state.
        if (before != KeyState::Dirty) {
            // A key that was Clean or Sending gets that state back, and a key that was new
            // disappears from the list. One that was already Dirty is not touched, because an
            // earlier value still waits to be sent.
            if (before)
                SetState(key, *before);
            else
                RemoveState(key);
            SaveKeysState();
        }
        throw;
    }
}

void CloudSave::QueueKeyFile(const std::string& key, const nlohmann::ordered_json& value)
{
    // Handed to the writer after its Dirty mark was stored, and written in the order handed over.
    auto text = JSON::Serialize(value);
    if (EncryptLocalData())
        text = JSON::EncryptedBytes(text);
    engine::FileWriter::Shared().Write(FilePathForKey(key), std::move(text), JSON::FileOptions());
}

void CloudSave::WriteKeyFile(const std::string& key, const nlohmann::ordered_json& value)
{
    // Goes around the shared writer, so nothing may be queued for the folder at this point;
    // ApplyFullSave waits for the queue before it calls this.
    if (EncryptLocalData())
        JSON::SerializeToEncryptedFile(FilePathForKey(key), value);
    else
        JSON::SerializeToFile(FilePathForKey(key), value);
}

std::optional<nlohmann::json> CloudSave::Load(const std::string& key) const
{
    // Reading a key is where a start first meets the folder an unfinished load left.
    const_cast<CloudSave*>(this)->FinishUnfinishedLoad();
    const auto path = FilePathForKey(key);
    if (!JSON::Exists(path)) {
        // A key not written yet is the normal first start, not a fault.
        if (reportedMissing_.insert(key).second)
            engine::Log::Info(std::string(Tag) + "No file for the key \"" + key + "\"");
        return std::nullopt;
    }
    auto file = JSON::ReadJsonFile(path, EncryptLocalData());
    switch (file.result) {
    case engine::AtomicFile::ReadResult::Read:
        // A file holding a bare JSON null counts as having no value.
        if (file.value.is_null())
            return std::nullopt;
        return std::move(file.value);
    // The file was there a moment ago, but it can vanish between the existence test and the read.
    case engine::AtomicFile::ReadResult::Missing:
        return std::nullopt;
    case engine::AtomicFile::ReadResult::Unusable:
        break;
    }
    throw std::runtime_error("the file of the key \"" + key + "\" is unusable ("
        + (file.failure.empty() ? std::string("unreadable") : file.failure) + ")");
}

std::optional<std::string> CloudSave::KeepAside(const std::string& key)
{
    const auto path = FilePathForKey(key);
    // The reader keeps an unparsable file aside itself; there is nothing left to move.
    std::error_code error;
    // The error_code form does not throw; a test that fails counts as no file. The key's state is
    // not changed here, so a Dirty key stays Dirty without its file.
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    auto moved = engine::AtomicFile::KeepAside(path);
    if (!moved)
        return std::nullopt;
    return moved->string();
}

std::optional<std::string> CloudSave::ReadKeyText(const std::string& key) const
{
    const auto path = FilePathForKey(key);
    // Unlike Load, this hands back text instead of a parsed value. BuildSaveJson treats an empty
    // result as a key to leave out.
    if (EncryptLocalData())
        return JSON::ReadEncryptedFile(path);
    // The text goes up unchanged, once it is known to be whole JSON.
    return JSON::ReadFileText(
        path, [](std::string_view text) { return !engine::ParseJsonOrDiscarded(text).is_discarded(); });
}

// Conflicts

void CloudSave::LogConflict(const CloudSaveProgress& server)
{
    // Dereferences progress, so callers must have run LoadClientProgress first, as both do.
    SDK::Log(std::string(Tag) + "Client progress: " + ToJsonText(*progress));
    SDK::Log(std::string(Tag) + "Server progress: " + ToJsonText(server));
}

void CloudSave::Init(const std::optional<nlohmann::json>& serverRecord)
{
    if (!serverRecord || serverRecord->is_null())
        return;
    CloudSaveProgress server;
    try {
        server = serverRecord->get<CloudSaveProgress>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "The server's progress record is unreadable");
        engine::Log::Exception(error);
        return;
    }
    try {
        DetectConflict(server);
    } catch (const std::exception& error) {
        // A load from the server that cannot be finished yet (a full disk) must not stop the
        // session's start; every read of a key tries it again.
        engine::Log::Error(std::string(Tag) + "Conflict detection skipped: " + error.what());
    }
}

void CloudSave::DetectConflict(const CloudSaveProgress& server)
{
    LoadKeysState();
    LoadClientProgress();
    // Kept even when no conflict follows; ResolveCloudSaveConflictUsingClientVersion takes its
    // version number from here.
    serverProgress = server;
    // Only a newer server record matters: local 5 against server 5 ends here, while local 5
    // against server 7 goes on.
    if (progress->version >= server.version)
        return;
    // The newer save came from this installation, for instance an upload the server accepted but
    // whose answer never arrived. Catching up the version is enough, and the marks stay as they
    // are.
    if (server.installId == InstallId()) {
        progress->version = server.version;
        SaveClientProgress();
        SDK::Log(std::string(Tag) + "Self-conflict detected - progress local version was updated");
        return;
    }
    SDK::Log(std::string(Tag) + "Client-Server progress conflict");
    LogConflict(server);
    // Set before the event, because a handler may resolve the conflict right inside the call, and
    // the resolving methods do nothing while the flag is false.
    cloudSaveConflict = true;
    // Handlers get a copy, since resolving the conflict from within the event changes *progress.
    const CloudSaveProgress local = *progress;
    CloudSaveConflict.Invoke(local, server);
}

void CloudSave::ResolveCloudSaveConflictUsingClientVersion()
{
    if (!cloudSaveConflict)
        return;
    LoadKeysState();
    LoadClientProgress();
    // Adopting the server's number settles the comparison: with local 5 and server 7 the record
    // becomes 7, and the same server record no longer raises a conflict.
    if (serverProgress)
        progress->version = serverProgress->version;
    SaveClientProgress();
    // Clean keys are marked too, because the server now holds another save's values for them. The
    // whole local save has to go up, not just the recent changes.
    for (auto& entry : keysState)
        entry.second = KeyState::Dirty;
    SaveKeysState();
    cloudSaveConflict = false;
}

engine::Task<bool> CloudSave::ResolveCloudSaveConflictUsingServerVersion()
{
    // The flag is cleared by LoadFullSaveFromServer after the save is applied. A failed load
    // leaves the conflict open, so the choice can be made again.
    if (!cloudSaveConflict)
        co_return false;
    auto loaded = co_await LoadFullSaveFromServer();
    co_return loaded;
}

engine::Task<bool> CloudSave::FacebookHandshakeReturnedNonRoot(CloudSaveProgress server)
{
    LoadKeysState();
    LoadClientProgress();
    SDK::Log(std::string(Tag) + "Facebook cloud save conflict");
    LogConflict(server);
    facebookConflictTcs.emplace();
    // The task is taken before the event is raised, so an answer given inside a handler still
    // reaches the caller. This is a plain function and not a coroutine: the event fires during the
    // call itself.
    auto choice = facebookConflictTcs->GetTask();
    cloudSaveConflict = true;
    const CloudSaveProgress local = *progress;
    FacebookCloudSaveConflict.Invoke(local, server);
    return choice;
}

void CloudSave::ResolveFacebookSaveConflictUsingServerVersion()
{
    // The conflict flag is not cleared here, so uploads stay blocked; LoadFullSaveFromServer
    // clears it once a server save is applied.
    SDK::Log(std::string(Tag) + "ResolveFacebookSaveConflictUsingServerVersion");
    if (facebookConflictTcs)
        facebookConflictTcs->TrySetResult(true);
}

void CloudSave::ResolveFacebookSaveConflictUsingClientVersion()
{
    SDK::Log(std::string(Tag) + "ResolveFacebookSaveConflictUsingClientVersion");
    // Keeping the local save needs no load, so uploads are allowed again at once.
    cloudSaveConflict = false;
    if (facebookConflictTcs)
        facebookConflictTcs->TrySetResult(false);
}

// Upload

std::string CloudSave::BuildSaveJson()
{
    LoadKeysState();
    LoadClientProgress();
    std::vector<std::pair<std::string, std::string>> members;
    std::size_t size = 0;
    // Describes the latest document alone; SaveToCloud consults it after the answer to decide
    // which keys really went up.
    leftOut_.clear();
    for (const auto& [key, state] : keysState) {
        if (state == KeyState::Clean)
            continue;
        auto text = ReadKeyText(key);
        if (!text) {
            // One lost file must not hold back every later upload of the other keys; the key
            // itself stays Dirty, so it goes up once its file reads again.
            SDK::LogError(std::string(Tag) + "The file of the key \"" + key
                + "\" is missing or unreadable; the key is left out of the upload");
            leftOut_.push_back(key);
            continue;
        }
        // Dumping the key as JSON adds the quotes and escapes. The value is the file's text,
        // spliced in without being parsed again, so the document is valid only if that text is
        // whole JSON.
        members.emplace_back(nlohmann::json(key).dump(), std::move(*text));
        // The 2 covers the colon and comma around a member. In the reserve below, 32 leaves room
        // for the fixed pieces, which come to 12 + 9 + 2 = 23 characters.
        size += members.back().first.size() + members.back().second.size() + 2;
    }
    const std::string record = ToJsonText(*progress);
    std::string document;
    document.reserve(record.size() + size + 32);
    document += "{\"progress\":";
    document += record;
    document += ",\"data\":{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
            document += ',';
        document += members[i].first;
        document += ':';
        document += members[i].second;
    }
    document += "}}";
    return document;
}

std::string CloudSave::SaveSignedText(std::string_view save, bool synchronize, std::string_view token)
{
    // The values go in raw, without URL encoding: save "QQ==", synchronize false and token "t"
    // give "save=QQ==&synchronize=false&token=t". Order and spelling are part of what is signed,
    // so a change here changes the signature.
    return fmt::format("save={}&synchronize={}&token={}", save, synchronize ? "true" : "false", token);
}

std::string CloudSave::LoadSignedText(std::string_view save, std::string_view token)
{
    return fmt::format("save={}&token={}", save, token);
}

SaveCallRequest CloudSave::MakeSaveRequest(bool synchronize)
{
    auto& server = Server();
    SaveCallRequest request;
    // The signature covers the Base64 text and not the JSON, so save must be filled in before the
    // signature is computed.
    request.save = Base64Encode(BuildSaveJson());
    request.signature = server.ComputeSignature(SaveSignedText(request.save, synchronize, server.Token()));
    request.synchronize = synchronize;
    return request;
}

engine::Task<SaveCallRequest> CloudSave::PrepareSaveRequest(bool synchronize)
{
    auto response = co_await Server().InitCallTask();
    (void)response;
    // Built after the wait, so values saved while the init call was running are included.
    co_return MakeSaveRequest(synchronize);
}

engine::Task<> CloudSave::SaveToCloud()
{
    LoadKeysState();
    LoadClientProgress();
    if (!HasDirtyKeys()) {
        SDK::Log(std::string(Tag) + "Skipping save to cloud save there is no dirty keys to send");
        co_return;
    }
    if (cloudSaveConflict) {
        SDK::Log(std::string(Tag) + "Skipping save to cloud because of unresolved conflict");
        co_return;
    }
    std::string sending;
    // Sending is set in memory without storing the marks. Keys still in Sending from an upload
    // that was cut short join this one.
    for (auto& [key, state] : keysState) {
        if (state == KeyState::Dirty)
            state = KeyState::Sending;
        if (state == KeyState::Sending)
            sending += key + ",";
    }
    SDK::Log(std::string(Tag) + "Saving to cloud. Keys: " + sending);

    // The flag is shared with the frame: an abandoned upload may end after this module is gone.
    struct ClearOnExit {
        std::shared_ptr<bool> flag;
        // Runs on every way out, including an exception and the destruction of a suspended frame,
        // so IsUploading() cannot stay true after the upload has ended.
        ~ClearOnExit() { *flag = false; }
    } clearUploading { uploading_ };
    *uploading_ = true;
    // There is no limit on attempts: the loop ends on success, on a flagged conflict or by an
    // exception.
    for (int attempt = 1;; ++attempt) {
        if (cloudSaveConflict) {
            // Flagged while this upload was retrying: sending now would overwrite the other save.
            SDK::LogError(std::string(Tag) + "Upload stopped: a conflict with the server's save was found");
            co_return;
        }
        // Rebuilt for each attempt, so a retry carries the newest files and a current signature,
        // and leftOut_ matches the document being sent.
        auto request = co_await PrepareSaveRequest(false);
        std::string endpoint = "/save";
        auto call = Server().Call<SaveCallResponse>(std::move(endpoint), std::move(request));
        auto response = co_await std::move(call);
        if (response.IsSuccessful()) {
            // A key is Clean only once the bytes that went up are on disk here too.
            const bool onDisk = co_await engine::FileWriter::Shared().Written();
            // Taking the server's new version keeps the next DetectConflict from seeing this
            // upload as somebody else's save.
            progress->version = response.Data->progress.version;
            progress->updatedAt = response.Data->progress.updatedAt;
            SaveClientProgress();
            // Keys saved during the upload are Dirty by now and are skipped here, so their newer
            // value goes up next time. A Sending key becomes Clean only if the files reached the
            // disk and it was in the document; otherwise it returns to Dirty.
            for (auto& [key, state] : keysState)
                if (state == KeyState::Sending)
                    state = onDisk && std::find(leftOut_.begin(), leftOut_.end(), key) == leftOut_.end()
                        ? KeyState::Clean
                        : KeyState::Dirty;
            SaveKeysState();
            co_return;
        }
        if (response.HttpStatusCode == 422 && response.ErrorData)
            SDK::LogError(fmt::format(
                "{}/api/save failed. ErrorCode {} \"{}\"", Tag, response.ErrorData->code, response.ErrorData->message));
        else
            SDK::LogError(std::string(Tag) + "/api/save failed.");
        // The wait grows with the attempts: 1, then 2, then 3, without an upper bound.
        co_await engine::Delay(static_cast<double>(attempt));
    }
}

// Full load

engine::Task<bool> CloudSave::LoadFullSaveFromServer()
{
    SDK::Log(std::string(Tag) + "Loading full cloud save from server");
    auto& server = Server();
    std::string endpoint = "/load";
    auto call = server.Call<LoadCallResponse>(std::move(endpoint), LoadCallRequest {});
    auto response = co_await std::move(call);
    if (!response.IsSuccessful())
        co_return false;
    const auto& answer = *response.Data;
    const std::string expected = server.ComputeSignature(LoadSignedText(answer.save, server.Token()));
    // An empty expected signature is refused outright; otherwise an answer with an empty signature
    // would match it.
    if (!answer.signature || expected.empty() || !SameText(*answer.signature, expected)) {
        SDK::LogError(std::string(Tag) + "The loaded save's signature does not match; nothing was applied");
        co_return false;
    }
    const auto text = Base64Decode(answer.save);
    // Decoding and parsing come before the first write: a malformed save throws here while the key
    // files and marks are still untouched.
    const auto loaded = CloudSaveProgressWithData::Parse(text);
    // The keys written before the load are on disk before the folder is replaced.
    const bool written = co_await engine::FileWriter::Shared().Written();
    (void)written;
    // Stored whole before anything is deleted: a kill from here on is finished by the next start.
    if (EncryptLocalData())
        JSON::WriteEncryptedText(FullLoadPath(), text);
    else
        JSON::WriteText(FullLoadPath(), text);
    // If this throws, the conflict flag stays set and no event is raised, while the stored file
    // remains for another try.
    ApplyStoredLoad(loaded);
    cloudSaveConflict = false;
    // Raised last, so handlers find the new files, marks and progress in place and no conflict
    // flagged.
    CloudSaveLoadedFromServer.Invoke();
    co_return true;
}

std::filesystem::path CloudSave::FullLoadPath()
{
    // Lies beside the cloud-save folder and not in it, because ApplyFullSave deletes that folder
    // while this file is still needed.
    return engine::Paths::DataDir() / "CloudSaveLoad.json";
}

void CloudSave::ApplyFullSave(const CloudSaveProgressWithData& loaded)
{
    // A key write still waiting would land over the loaded folder.
    engine::FileWriter::Shared().Wait();
    // Makes sure the marks count as loaded; otherwise a later first read would append the old
    // stored marks to the list built below. It does not re-enter the load, since ApplyStoredLoad
    // has already set fullLoadChecked_.
    LoadKeysState();
    progress = loaded.progress;
    SaveClientProgress();
    std::error_code error;
    // A folder that does not exist is no error for remove_all, so a first load on a new device
    // passes.
    std::filesystem::remove_all(SavePath(), error);
    if (error)
        throw std::filesystem::filesystem_error("cannot empty the cloud-save folder", SavePath(), error);
    keysState.clear();
    for (const auto& [key, value] : loaded.data.items()) {
        // Server data names the files it lands in; only plain names stay inside the folder.
        if (!IsPlainKey(key)) {
            SDK::LogError(std::string(Tag) + "The loaded key \"" + key + "\" is not a plain file name; refused");
            continue;
        }
        WriteKeyFile(key, value);
        // Loaded keys start as Dirty, so the next SaveToCloud includes them.
        keysState.emplace_back(key, KeyState::Dirty);
    }
    // The record and every mark in one write, after the last file: the stored load ends here.
    if (!SaveKeysState())
        throw std::runtime_error("the loaded save's upload marks could not be stored");
    const auto stored = FullLoadPath();
    // The temporary file goes first. In the other order, a kill between the two removals would
    // leave it alone on disk, and FinishUnfinishedLoad takes it as a sign of an unfinished load.
    std::filesystem::remove(engine::AtomicFile::TempPath(stored), error);
    std::filesystem::remove(stored, error);
    if (error)
        SDK::LogError(std::string(Tag) + "Cannot remove the finished load " + stored.string() + ": " + error.message());
}

void CloudSave::ApplyStoredLoad(const CloudSaveProgressWithData& loaded)
{
    // Until the stored load is applied whole, every read and save of a key tries it again first.
    fullLoadChecked_ = true;
    // The flag has to be true while this runs: ApplyFullSave calls LoadKeysState and
    // SaveClientProgress, which both lead back to FinishUnfinishedLoad and would otherwise
    // recurse. Resetting it on failure is what makes the next read try again.
    try {
        ApplyFullSave(loaded);
    } catch (const std::exception&) {
        fullLoadChecked_ = false;
        throw;
    }
}

void CloudSave::FinishUnfinishedLoad()
{
    if (fullLoadChecked_)
        return;
    fullLoadChecked_ = true;
    const auto stored = FullLoadPath();
    std::error_code error;
    // The temporary file counts too, since a write that was cut short may have left nothing else.
    // With neither file present the check is over for this process, and later calls return at the
    // flag.
    if (!std::filesystem::exists(stored, error)
        && !std::filesystem::exists(engine::AtomicFile::TempPath(stored), error))
        return;
    const auto text
        = EncryptLocalData() ? JSON::ReadEncryptedFile(stored) : JSON::ReadFileText(stored, [](std::string_view bytes) {
              return !engine::ParseJsonOrDiscarded(bytes).is_discarded();
          });
    // The flag stays set here, so unreadable text is reported once per process and not at every
    // read of a key.
    if (!text) {
        SDK::LogError(std::string(Tag) + "An unfinished load from the server is unreadable; the keys stay as they are");
        return;
    }
    SDK::LogError(std::string(Tag) + "A load from the server did not finish; applying it again");
    keysStateLoaded_ = true;
    ApplyStoredLoad(CloudSaveProgressWithData::Parse(*text));
}

} // namespace orvani
