/*
 * Works out the data folder afresh on each DataDir call: the override if one is set, otherwise the
 * folder the environment gives. The override, its change count and the refused folders are
 * process-wide state held in function-local statics. Command-line arguments and scoped objects act
 * through that same override, so code that asks again for a path follows the change.
 */
#include "platform/device/Paths.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::uint64_t& Changes()
{
    static std::uint64_t count = 0;
    return count;
}

std::vector<std::filesystem::path>& Refused()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// A failure is only logged and the path is returned all the same, so the caller meets the problem
// when it opens a file there.
std::filesystem::path Ensure(std::filesystem::path folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error(fmt::format("Cannot create folder {}: {}", folder.string(), error.message()));
    return folder;
}

// An empty HOME counts as unset; the user database comes next, and the working directory is the
// last resort.
std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path Paths::DefaultDataDir()
{
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "lumvale";
    return HomeDir() / ".local" / "share" / "lumvale";
}

std::filesystem::path Paths::DataDir()
{
    auto folder = Override() ? *Override() : DefaultDataDir();
    // Both sides are normalised, so "/a/./b" matches a refused "/a/b". The check comes before
    // Ensure, so a refused folder is not created either.
    for (const auto& refused : Refused())
        if (folder.lexically_normal() == refused.lexically_normal())
            throw std::logic_error("The data folder " + folder.string() + " is refused here");
    return Ensure(std::move(folder));
}

void Paths::RefuseDataDirs(std::vector<std::filesystem::path> folders)
{
    Refused() = std::move(folders);
}

std::filesystem::path Paths::CacheDir()
{
    return Ensure(DataDir() / "cache");
}

void Paths::SetDataDir(std::filesystem::path folder)
{
    // Made absolute now, so a later change of working directory does not move the data folder.
    Override() = std::filesystem::absolute(folder);
    ++Changes();
}

void Paths::ClearDataDir()
{
    Override().reset();
    ++Changes();
}

std::optional<std::filesystem::path> Paths::DataDirOverride()
{
    return Override();
}

std::uint64_t Paths::DataDirChanges()
{
    return Changes();
}

bool Paths::ApplyArguments(std::span<const std::string_view> arguments)
{
    constexpr std::string_view option = "--data-dir";
    bool found = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view folder;
        if (arguments[i] == option) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                Log::Error("--data-dir needs a folder; keeping the default data folder");
                continue;
            }
            // Steps past the folder, so the loop does not look at it as an option of its own.
            folder = arguments[++i];
        } else if (arguments[i].starts_with(option) && arguments[i].substr(option.size()).starts_with('=')) {
            // The option is 10 characters long, so "--data-dir=/tmp/a" has its '=' at index 10 and
            // its folder from 11. "--data-dirs" matches neither form and is passed over.
            folder = arguments[i].substr(option.size() + 1);
            if (folder.empty()) {
                Log::Error("--data-dir needs a folder; keeping the default data folder");
                continue;
            }
        } else {
            continue;
        }
        // Applied as it is met, so the last valid folder wins when the option is repeated.
        SetDataDir(std::filesystem::path(folder));
        found = true;
    }
    return found;
}

Paths::ScopedDataDir::ScopedDataDir(std::filesystem::path folder)
    : previous_(Override())
{
    SetDataDir(std::move(folder));
}

Paths::ScopedDataDir::~ScopedDataDir()
{
    // Puts back an empty override too, which returns to the default folder. Nested scopes must end
    // in reverse order, as each restores what it found.
    Override() = previous_;
    ++Changes();
}

} // namespace engine
