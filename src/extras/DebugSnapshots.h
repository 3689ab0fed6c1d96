#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// Named copies of the cloud-save files on the device: one folder per snapshot directly inside
// "DebugSaves", named after it, holding plain copies of the cloud-save key files. Every operation
// acts only on folders directly inside "DebugSaves".
class DebugSnapshots {
public:
    static constexpr const char* FolderName = "DebugSaves";
    static constexpr std::string_view ReservedChars = "|\\?*<\":>+[]/'";

    struct Snapshot {
        std::string name;
        std::filesystem::path folder;
        std::filesystem::file_time_type created;
    };

    // "DebugSaves" in the data folder.
    static std::filesystem::path SavesInternalPath();

    // Not empty or blank, no reserved or control character, not "." or "..", no leading or
    // trailing space or dot, and a folder that would sit directly inside "DebugSaves".
    static bool IsValidName(std::string_view name);
    // name itself when no snapshot has it, else the first free "name_1", "name_2", ...
    static std::string GetUniqueName(const std::string& name, const std::vector<Snapshot>& snapshots);
    // Whether folder is a folder directly inside "DebugSaves".
    static bool IsSnapshotFolder(const std::filesystem::path& folder);

    // Creates "DebugSaves" when missing; the snapshots, oldest first.
    static std::vector<Snapshot> List();
    // Copies every file directly inside the cloud-save folder into a new snapshot folder; the
    // snapshot, or none (with the error in the log) for an invalid name or a failed copy.
    static std::optional<Snapshot> Save(const std::string& name);
    // Writes every plain key file of the snapshot through the cloud-save store, so each restored
    // key is marked changed; keys the snapshot lacks stay. Returns how many keys were written.
    static int Restore(const std::filesystem::path& folder);
    // Deletes the files directly inside the snapshot folder, then the folder; false (with the
    // error in the log) when it is not a snapshot folder or cannot be removed.
    static bool Delete(const std::filesystem::path& folder);
};

} // namespace lumvale
