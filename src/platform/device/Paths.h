#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Where the game keeps its files: the persistent data folder "$XDG_DATA_HOME/lumvale" (or
// "~/.local/share/lumvale"), replaced by "--data-dir <folder>" or by a test's temporary folder.
class Paths {
public:
    // The persistent data folder, created when missing.
    static std::filesystem::path DataDir();
    // "cache" under the data folder, created when missing.
    static std::filesystem::path CacheDir();

    // The folder the environment names, ignoring any override.
    static std::filesystem::path DefaultDataDir();

    // Test binaries name the user's own data folders here: DataDir() then throws rather than hand
    // one of them out, so no test writes into a player's files.
    static void RefuseDataDirs(std::vector<std::filesystem::path> folders);

    static void SetDataDir(std::filesystem::path folder);
    static void ClearDataDir();
    static std::optional<std::filesystem::path> DataDirOverride();
    // Counts every change of the override, so a holder of files in the data folder can see without
    // copying and comparing paths that its folder is still the current one.
    static std::uint64_t DataDirChanges();

    // Applies "--data-dir <folder>" or "--data-dir=<folder>" from the command line; returns whether one
    // was found. A "--data-dir" without a folder is logged as an error and ignored.
    static bool ApplyArguments(std::span<const std::string_view> arguments);

    // Points the data folder at a folder for the life of the object, then restores the previous one.
    class ScopedDataDir {
    public:
        explicit ScopedDataDir(std::filesystem::path folder);
        ~ScopedDataDir();
        ScopedDataDir(const ScopedDataDir&) = delete;
        ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    private:
        std::optional<std::filesystem::path> previous_;
    };
};

} // namespace engine
