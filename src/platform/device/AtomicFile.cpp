#include "platform/device/AtomicFile.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

struct FileBytes {
    std::optional<std::string> bytes;
    int error = 0;
};

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

FileBytes ReadAll(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return { std::nullopt, errno };
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return { std::nullopt, error };
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return { std::move(bytes), 0 };
}

// Writes, flushes and fsyncs one file. Returns 0 or the errno of the step that failed.
int WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::optional<std::filesystem::perms> perms)
{
    const mode_t mode = perms ? static_cast<mode_t>(*perms) : 0666;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    int error = 0;
    // An existing file keeps its old mode through O_TRUNC; set the asked one explicitly.
    if (perms && ::fchmod(fd, mode) != 0)
        error = errno;
    std::size_t written = 0;
    while (error == 0 && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        written += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning(fmt::format("Cannot open folder {} to sync it: {}", folder.string(), ErrorText(errno)));
        return;
    }
    // Some file systems cannot sync a folder; the file itself is already on disk then.
    if (::fsync(fd) != 0 && errno != EINVAL)
        Log::Warning(fmt::format("Cannot sync folder {}: {}", folder.string(), ErrorText(errno)));
    ::close(fd);
}

std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path candidate = file.string() + ".corrupt";
    for (int i = 1; std::filesystem::exists(candidate, error) || error; ++i) {
        if (error || i > 999)
            return std::nullopt;
        candidate = file.string() + ".corrupt." + std::to_string(i);
    }
    return candidate;
}

} // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& target)
{
    return target.string() + ".temp";
}

namespace {

AtomicFile::WriteObserver& Observer()
{
    static AtomicFile::WriteObserver observer;
    return observer;
}

} // namespace

void AtomicFile::SetWriteObserver(WriteObserver observer)
{
    Observer() = std::move(observer);
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes)
{
    return Write(target, bytes, WriteOptions {});
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, WriteOptions options)
{
    const auto folder = target.parent_path();
    std::error_code folderError;
    if (!folder.empty())
        std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        Log::Error(
            fmt::format("Cannot write {}: cannot create its folder: {}", target.string(), folderError.message()));
        return false;
    }

    const auto temp = TempPath(target);
    if (const int error = WriteAndSync(temp, bytes, options.permissions)) {
        Log::Error(fmt::format("Cannot write {}: {}", temp.string(), ErrorText(error)));
        return false;
    }

    if (options.replace == Replace::Move) {
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            Log::Error(fmt::format("Cannot move {} over {}: {}", temp.string(), target.string(), ErrorText(errno)));
            return false;
        }
    } else if (const int error = WriteAndSync(target, bytes, options.permissions)) {
        // The ".temp" sibling stays intact, so readers still find these bytes.
        Log::Error(fmt::format("Cannot copy {} over {}: {}", temp.string(), target.string(), ErrorText(error)));
        return false;
    }
    SyncFolder(folder);
    if (const auto& observer = Observer())
        observer(target);
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& target, const std::function<bool(std::string_view)>& parse)
{
    const FileBytes fromTarget = ReadAll(target);
    if (fromTarget.bytes && parse(*fromTarget.bytes))
        return true;

    const bool targetUnparsable = fromTarget.bytes.has_value();
    const std::string problem = targetUnparsable ? "not parsable"
        : fromTarget.error == ENOENT             ? "missing"
                                                 : "unreadable (" + ErrorText(fromTarget.error) + ")";

    const auto temp = TempPath(target);
    const FileBytes fromTemp = ReadAll(temp);
    if (fromTemp.bytes && parse(*fromTemp.bytes)) {
        std::string aside;
        if (targetUnparsable) {
            const auto kept = KeepAside(target);
            aside = kept ? "; its bytes are kept in " + kept->string() : "";
        }
        Log::Warning(fmt::format("{} is {}; recovered it from {}{}", target.string(), problem, temp.string(), aside));
        return true;
    }

    if (targetUnparsable) {
        const auto kept = KeepAside(target);
        Log::Error(fmt::format("{} is not parsable; using the default; its bytes are kept in {}", target.string(),
            kept ? kept->string() : std::string("place (could not move them aside)")));
    } else if (fromTarget.error == ENOENT) {
        // A file not written yet is the normal first start, not a fault.
        Log::Info(fmt::format("{} is missing; using the default", target.string()));
    } else {
        Log::Error(fmt::format("{} is {}; using the default", target.string(), problem));
    }
    return false;
}

std::string AtomicFile::ReadText(const std::filesystem::path& target, std::string fallback)
{
    return Read<std::string>(target, std::move(fallback), [](std::string_view bytes) { return std::string(bytes); });
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& file)
{
    const auto aside = FreeAsideName(file);
    if (!aside || ::rename(file.c_str(), aside->c_str()) != 0) {
        Log::Error(fmt::format("Cannot keep {} aside: {}", file.string(), aside ? ErrorText(errno) : "no free name"));
        return std::nullopt;
    }
    SyncFolder(file.parent_path());
    return aside;
}

std::optional<std::filesystem::path> AtomicFile::KeepCopyAside(
    const std::filesystem::path& file, std::string_view bytes)
{
    const auto aside = FreeAsideName(file);
    const int error = aside ? WriteAndSync(*aside, bytes, std::nullopt) : 0;
    if (!aside || error != 0) {
        Log::Error(fmt::format("Cannot keep a copy of {} aside: {}", file.string(),
            aside ? ErrorText(error) : std::string("no free name")));
        return std::nullopt;
    }
    return aside;
}

} // namespace engine
