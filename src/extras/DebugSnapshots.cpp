/*
 * Keeps copies of the cloud-save files under SavesInternalPath, one folder per snapshot, named
 * after it. Save copies the files as they are, while Restore reads each one, parses it and writes
 * it through the running CloudSave store. Names pass IsValidName before a snapshot folder is
 * created, and folder paths pass IsSnapshotFolder before anything is restored or deleted. Failures
 * of Save, Restore and Delete are logged and show in the result: an empty optional, a lower count
 * or false.
 */
#include "extras/DebugSnapshots.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "services/cloudsave/CloudSave.h"
#include "services/storage/JSON.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lumvale {

namespace fs = std::filesystem;

namespace {

constexpr const char* InvalidNameError = "Trying to save with invalid name";

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::optional<std::string> ReadKeyFile(const fs::path& file)
{
    // Save copies bytes unchanged, so a snapshot file is read under the same encryption setting as
    // the store's local files.
    if (orvani::CloudSave::EncryptLocalData())
        return orvani::JSON::ReadEncryptedFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

fs::path DebugSnapshots::SavesInternalPath()
{
    return engine::Paths::DataDir() / FolderName;
}

bool DebugSnapshots::IsValidName(std::string_view name)
{
    if (name.empty() || IsBlank(name) || name == "." || name == "..")
        return false;
    if (name.find_first_of(ReservedChars) != std::string_view::npos)
        return false;
    // The unsigned char parameter matters: where char is signed, UTF-8 bytes such as 0xC3 would be
    // negative, fall below 0x20 and be refused.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    for (char edge : { name.front(), name.back() })
        if (edge == ' ' || edge == '.')
            return false;
    // Whatever its characters, the name must form one path element directly under the saves
    // folder; "a/b" would have "a" as its parent, and an absolute path would replace the saves
    // folder altogether.
    const fs::path folder = SavesInternalPath() / fs::path(std::string(name));
    return folder.parent_path() == SavesInternalPath() && folder.filename() == fs::path(std::string(name));
}

std::string DebugSnapshots::GetUniqueName(const std::string& name, const std::vector<Snapshot>& snapshots)
{
    const auto taken = [&](const std::string& candidate) {
        return std::any_of(snapshots.begin(), snapshots.end(), [&](const Snapshot& s) { return s.name == candidate; });
    };
    std::string candidate = name;
    // The suffix goes on the original name each time: with "run" and "run_1" taken, counter 1
    // gives "run_1" and counter 2 gives "run_2", not "run_1_2".
    for (int counter = 1; taken(candidate); ++counter)
        candidate = name + "_" + std::to_string(counter);
    return candidate;
}

bool DebugSnapshots::IsSnapshotFolder(const fs::path& folder)
{
    std::error_code error;
    // Both paths are resolved first, so symbolic links and ".." are followed before the parents
    // are compared. The saves folder itself does not pass, as its parent is another folder.
    const auto saves = fs::weakly_canonical(SavesInternalPath(), error);
    const auto target = fs::weakly_canonical(folder, error);
    return !error && target.parent_path() == saves && target.filename() != "." && target.filename() != ".."
        && fs::is_directory(target, error);
}

std::vector<DebugSnapshots::Snapshot> DebugSnapshots::List()
{
    std::vector<Snapshot> snapshots;
    std::error_code error;
    // Creating the folder here makes the first listing empty instead of an error.
    fs::create_directories(SavesInternalPath(), error);
    if (error) {
        engine::Log::Error("Cannot create the snapshot folder: " + error.message());
        return snapshots;
    }
    for (const auto& entry : fs::directory_iterator(SavesInternalPath(), error)) {
        std::error_code entryError;
        if (!entry.is_directory(entryError))
            continue;
        snapshots.push_back({ entry.path().filename().string(), entry.path(), entry.last_write_time(entryError) });
    }
    std::stable_sort(
        snapshots.begin(), snapshots.end(), [](const Snapshot& a, const Snapshot& b) { return a.created < b.created; });
    return snapshots;
}

std::optional<DebugSnapshots::Snapshot> DebugSnapshots::Save(const std::string& name)
{
    if (!IsValidName(name)) {
        engine::Log::Error(InvalidNameError);
        return std::nullopt;
    }
    const fs::path folder = SavesInternalPath() / name;
    std::error_code error;
    fs::create_directories(SavesInternalPath(), error);
    // create_directory returns false without an error when the folder exists already, so the third
    // test tells a duplicate name from a real failure, which is reported below.
    if (!error && !fs::create_directory(folder, error) && !error) {
        engine::Log::Error("A snapshot named \"" + name + "\" exists already");
        return std::nullopt;
    }
    if (error) {
        engine::Log::Error("Cannot create the snapshot \"" + name + "\": " + error.message());
        return std::nullopt;
    }
    // The copy is of the keys as saved: writes still waiting in the key writer land first.
    engine::FileWriter::Shared().Wait();
    for (const auto& entry : fs::directory_iterator(orvani::CloudSave::SavePath(), error)) {
        std::error_code copyError;
        if (!entry.is_regular_file(copyError))
            continue;
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            engine::Log::Error("Cannot copy " + entry.path().filename().string() + " into the snapshot \"" + name
                + "\": " + copyError.message());
            return std::nullopt;
        }
    }
    if (error) {
        engine::Log::Error("Cannot read the cloud-save folder: " + error.message());
        return std::nullopt;
    }
    // The time is read after the copying, as adding files can change it, so it matches what List
    // reads later.
    return Snapshot { name, folder, fs::last_write_time(folder, error) };
}

int DebugSnapshots::Restore(const fs::path& folder)
{
    // LoadGame has checked this already, but its call to Restore runs after the scene reload, and
    // the folder may have gone by then.
    if (!IsSnapshotFolder(folder)) {
        engine::Log::Error("Not a snapshot folder: " + folder.string());
        return 0;
    }
    auto* cloud = orvani::CloudSave::Current();
    if (!cloud) {
        engine::Log::Error("No cloud-save store to restore the snapshot into");
        return 0;
    }
    int restored = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code entryError;
        const auto& file = entry.path();
        if (!entry.is_regular_file(entryError) || file.extension() != ".json")
            continue;
        const std::string key = file.stem().string();
        if (!orvani::CloudSave::IsPlainKey(key)) {
            engine::Log::Warning("The snapshot file " + file.filename().string() + " names no key; it is skipped");
            continue;
        }
        const auto text = ReadKeyFile(file);
        // A file that cannot be read and one that does not parse both end up as a discarded value,
        // so one test below covers them.
        const auto value = text ? engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(*text)
                                : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
        if (value.is_discarded()) {
            engine::Log::Error("The snapshot file " + file.filename().string() + " does not read; it is skipped");
            continue;
        }
        try {
            cloud->Save(key, value);
            // Counted only when the game will read the key as restored.
            const auto stored = cloud->Load(key);
            // The value is dumped and parsed again so that the stored one is compared with
            // ParseJson's own result, not with the ordered_json from the file.
            if (stored && *stored == engine::ParseJson(value.dump()))
                ++restored;
            else
                engine::Log::Error("The key \"" + key + "\" does not read back after the restore");
        } catch (const std::exception& failure) {
            engine::Log::Error("Cannot restore the key \"" + key + "\": " + failure.what());
        }
    }
    if (error)
        engine::Log::Error("Cannot read the snapshot: " + error.message());
    return restored;
}

bool DebugSnapshots::Delete(const fs::path& folder)
{
    if (!IsSnapshotFolder(folder)) {
        engine::Log::Error("Not a snapshot folder: " + folder.string());
        return false;
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code entryError;
        if (entry.is_regular_file(entryError))
            fs::remove(entry.path(), entryError);
        // Holds an error from either the type query or the removal. The first one ends the delete
        // with the folder still in place.
        if (entryError) {
            engine::Log::Error("Cannot delete " + entry.path().string() + ": " + entryError.message());
            return false;
        }
    }
    // remove takes only an empty folder, so a subfolder the loop passed over makes this fail and
    // the result is false.
    if (!error)
        fs::remove(folder, error);
    if (error) {
        engine::Log::Error("Cannot delete the snapshot " + folder.filename().string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace lumvale
