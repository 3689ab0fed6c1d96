#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every file the game writes goes through here. A write puts the bytes in the "<target>.temp"
// sibling, flushes and fsyncs it, then copies it over the target (or moves it, when asked) and
// fsyncs the folder. A copy over the target is not atomic, so a reader that finds the target
// unreadable falls back to an intact ".temp" sibling before giving up.
class AtomicFile {
public:
    enum class Replace { Copy, Move };

    struct WriteOptions {
        Replace replace = Replace::Copy;
        // When set, both the ".temp" sibling and the target get exactly these permissions.
        std::optional<std::filesystem::perms> permissions;
    };

    // Writes all bytes; creates the parent folder when missing. On failure logs one error naming the
    // file, returns false and leaves the target as it was.
    static bool Write(const std::filesystem::path& target, std::string_view bytes);
    static bool Write(const std::filesystem::path& target, std::string_view bytes, WriteOptions options);

    // Reads the target (or its intact ".temp" sibling) and hands the bytes to parse, which answers
    // whether they were usable. A file that exists but fails to parse is kept aside (see KeepAside).
    // When nothing usable is found, logs one error naming the file and returns false.
    static bool Read(const std::filesystem::path& target, const std::function<bool(std::string_view)>& parse);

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

    // The raw bytes of the target (any bytes are usable), or the default.
    static std::string ReadText(const std::filesystem::path& target, std::string fallback = {});

    static std::filesystem::path TempPath(const std::filesystem::path& target);

    // For crash tests: called with the target after every completed write, so a test can stop a
    // run right after a chosen one. An empty observer removes it.
    using WriteObserver = std::function<void(const std::filesystem::path& target)>;
    static void SetWriteObserver(WriteObserver observer);

    // Renames a file that failed to parse to "<name>.corrupt" ("<name>.corrupt.1", ... when that is
    // taken), so no later write overwrites the bytes. Returns the new path.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);

    // Writes a copy of a file's bytes to the next free "<name>.corrupt" name, for a loader that used
    // only part of them; the file itself stays in place.
    static std::optional<std::filesystem::path> KeepCopyAside(
        const std::filesystem::path& file, std::string_view bytes);
};

} // namespace engine
