#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every file the game writes goes through here, and every stored file is read back through Load.
// A write never changes a file in place: the bytes go to a fresh sibling, which is fsynced and
// renamed over the target, and the folder is fsynced; so at every instant the target holds a whole
// old or a whole new value. Move mode writes the ".temp" sibling and renames it; copy mode first
// replaces the ".temp" copy that stays beside the target the same way, then the target, and a
// reader falls back to that copy when the target is lost. Different targets may be written on
// different threads at once; one target is never read and written at once (a read removes the
// siblings a killed write left behind).
class AtomicFile {
public:
    enum class Replace { Copy, Move };

    struct WriteOptions {
        Replace replace = Replace::Copy;
        // When set, the written file gets exactly these permissions.
        std::optional<std::filesystem::perms> permissions;
    };

    enum class ReadResult {
        Read,
        // Neither the target nor an intact ".temp" exists: nothing was ever stored.
        Missing,
        // Something is stored but no copy of it is usable.
        Unusable,
    };

    // Writes all bytes; creates the parent folder when missing. On failure (a full disk) returns
    // false and leaves the target and its ".temp" sibling as they were, with none of its bytes left
    // anywhere; the first of a run of failures on one file is logged as an error, the next success
    // as an info line.
    static bool Write(const std::filesystem::path& target, std::string_view bytes);
    static bool Write(const std::filesystem::path& target, std::string_view bytes, WriteOptions options);

    // The one reader of stored files. Hands the target's bytes to parse, which answers whether they
    // were usable; an empty file is never usable. When the target is missing, empty or unusable, an
    // intact ".temp" sibling is used instead and the target is restored from it before this
    // returns. An unusable non-empty target is kept aside (see KeepAside). Missing is an info line,
    // Unusable an error.
    static ReadResult Load(const std::filesystem::path& target, const std::function<bool(std::string_view)>& parse);
    static bool Read(const std::filesystem::path& target, const std::function<bool(std::string_view)>& parse)
    {
        return Load(target, parse) == ReadResult::Read;
    }

    // The parsed value, or the caller's default when nothing usable was found.
    template <class T>
    static T Read(
        const std::filesystem::path& target, T fallback, const std::function<std::optional<T>(std::string_view)>& parse)
    {
        std::optional<T> value;
        Read(target, [&](std::string_view bytes) {
            value = parse(bytes);
            return value.has_value();
        });
        return value ? std::move(*value) : std::move(fallback);
    }

    static std::filesystem::path TempPath(const std::filesystem::path& target);

    // How many runs of failed writes began in this process: a run begins when a write fails while
    // no other file is failing, and ends once every file that failed was written again. Any thread.
    static std::uint64_t FailureRuns();
    // True while a run of failures lasts: some file's last write failed. Any thread.
    static bool AnyFailing();

    // For crash tests: called with the target after every completed write, so a test can stop a
    // run right after a chosen one. An empty observer removes it.
    using WriteObserver = std::function<void(const std::filesystem::path& target)>;
    static void SetWriteObserver(WriteObserver observer);

    // Renames a file that failed to parse to "<name>.corrupt", replacing an older one there, so the
    // newest bad bytes of each file are kept and no later write overwrites them. An empty file holds
    // nothing worth keeping and is removed instead. Returns the new path.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);

    // Writes a copy of a file's bytes to "<name>.corrupt", for a loader that used only part of
    // them; the file itself stays in place.
    static std::optional<std::filesystem::path> KeepCopyAside(
        const std::filesystem::path& file, std::string_view bytes);

#ifdef LUMVALE_TEST_HOOKS
    // Test builds only. Each step of a write (open, half the bytes, all bytes, fsync, close, rename,
    // folder fsync) counts once.
    struct TestHooks {
        // Ends the process with _exit(0) right after this step (1-based, counted from SetTestHooks).
        long exitAfterStep = 0;
        // While not 0, every write of bytes fails with this errno (ENOSPC: a full disk).
        int failWritesWith = 0;
        // Only writes after this many steps fail: a disk that fills during a save.
        long failWritesFromStep = 0;
    };
    static void SetTestHooks(TestHooks hooks);
    static long StepsTaken();
    // Forgets which files are failing, as a fresh process starts: a test of runs of failures does
    // not depend on what earlier tests in the process left failing.
    static void ForgetFailures();
#endif
};

} // namespace engine
