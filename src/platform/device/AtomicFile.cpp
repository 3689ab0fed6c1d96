#include "platform/device/AtomicFile.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

#ifdef LUMVALE_TEST_HOOKS
AtomicFile::TestHooks& Hooks()
{
    static AtomicFile::TestHooks hooks;
    return hooks;
}
// Counted from every thread that writes: the key writer's and the main thread's.
std::atomic<long>& StepCount()
{
    static std::atomic<long> steps = 0;
    return steps;
}
void Step()
{
    if (++StepCount() == Hooks().exitAfterStep)
        ::_exit(0);
}
int InjectedWriteError()
{
    return StepCount() >= Hooks().failWritesFromStep ? Hooks().failWritesWith : 0;
}
#else
void Step()
{ }
int InjectedWriteError()
{
    return 0;
}
#endif

struct FileBytes {
    std::optional<std::string> bytes;
    int error = 0;
};

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

std::filesystem::path Sibling(const std::filesystem::path& file, std::string_view suffix)
{
    return file.string() + std::string(suffix);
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

int WriteBytes(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (const int injected = InjectedWriteError())
            return injected;
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno != EINTR)
                return errno;
            continue;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

enum class Durability { Synced, Flushed };

// Writes, flushes and (unless only Flushed is asked) fsyncs one fresh file. Returns 0 or the errno
// of the step that failed.
int WriteAndSync(const std::filesystem::path& file, std::string_view bytes, std::optional<std::filesystem::perms> perms,
    Durability durability = Durability::Synced)
{
    const mode_t mode = perms ? static_cast<mode_t>(*perms) : 0666;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    Step();
    int error = 0;
    // A leftover file keeps its old mode through O_TRUNC; set the asked one explicitly.
    if (perms && ::fchmod(fd, mode) != 0)
        error = errno;
    // Two halves, so a kill can leave a file cut short.
    const auto half = bytes.size() / 2;
    if (error == 0)
        error = WriteBytes(fd, bytes.substr(0, half));
    Step();
    if (error == 0)
        error = WriteBytes(fd, bytes.substr(half));
    Step();
    if (error == 0 && durability == Durability::Synced && ::fsync(fd) != 0)
        error = errno;
    Step();
    if (::close(fd) != 0 && error == 0)
        error = errno;
    Step();
    return error;
}

// Puts the bytes in place of file by way of a fresh sibling: file holds its old or its new bytes
// at every instant. On failure the sibling is removed and file is as it was.
int ReplaceWith(const std::filesystem::path& file, const std::filesystem::path& sibling, std::string_view bytes,
    std::optional<std::filesystem::perms> perms, Durability durability = Durability::Synced)
{
    int error = WriteAndSync(sibling, bytes, perms, durability);
    if (error == 0 && ::rename(sibling.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(sibling.c_str());
        return error;
    }
    Step();
    return 0;
}

// Copy mode: both siblings are written whole before either file changes, so a disk that fills
// during the save leaves the target and its ".temp" copy as they were. The ".temp" copy is flushed,
// not fsynced: a kill loses nothing the kernel holds, and against a power cut the target itself is
// fsynced before the folder; the copy only stands in for a lost target. One fsync a save keeps the
// save near the cost of any durable replace.
int ReplaceBoth(const std::filesystem::path& target, const std::filesystem::path& temp, std::string_view bytes,
    std::optional<std::filesystem::perms> perms)
{
    const auto tempNext = Sibling(temp, ".next");
    const auto targetNext = Sibling(target, ".next");
    int error = WriteAndSync(tempNext, bytes, perms, Durability::Flushed);
    if (error == 0)
        error = WriteAndSync(targetNext, bytes, perms);
    if (error == 0 && ::rename(tempNext.c_str(), temp.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tempNext.c_str());
        ::unlink(targetNext.c_str());
        return error;
    }
    Step();
    if (::rename(targetNext.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(targetNext.c_str());
        // The copy holds the bytes that did not land; the target stands alone until the next save.
        ::unlink(temp.c_str());
        return error;
    }
    Step();
    return 0;
}

// True when the file holds exactly these bytes (and the asked permissions): the size is checked
// before anything is read.
bool Holds(const std::filesystem::path& file, std::string_view bytes, std::optional<std::filesystem::perms> perms)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<std::size_t>(info.st_size) != bytes.size())
        return false;
    if (perms && static_cast<std::filesystem::perms>(info.st_mode & 07777) != *perms)
        return false;
    const auto read = ReadAll(file);
    return read.bytes && *read.bytes == bytes;
}

// A kill between writing a sibling and renaming it leaves the sibling behind; nothing reads it.
void RemoveStrays(const std::filesystem::path& target)
{
    for (const auto& stray : { Sibling(target, ".next"), Sibling(target, ".temp.next") })
        if (::unlink(stray.c_str()) == 0)
            Log::Info(fmt::format("Removed {}, left by a write that did not finish", stray.string()));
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
    Step();
}

// Targets whose last write failed: a full disk fails every save, and one line tells it. Guarded:
// some files are written on a worker thread.
struct FailingTargets {
    std::mutex mutex;
    std::set<std::string> targets;
    std::atomic<std::uint64_t> runs { 0 };

    static FailingTargets& Instance()
    {
        // Never destroyed: a write still running on a worker at exit may report.
        static auto* failing = new FailingTargets;
        return *failing;
    }
    bool Insert(const std::filesystem::path& target)
    {
        const std::scoped_lock lock(mutex);
        if (targets.empty())
            ++runs;
        return targets.insert(target.string()).second;
    }
    bool Any()
    {
        const std::scoped_lock lock(mutex);
        return !targets.empty();
    }
    bool Erase(const std::filesystem::path& target)
    {
        const std::scoped_lock lock(mutex);
        return targets.erase(target.string()) > 0;
    }
};

void ReportFailure(const std::filesystem::path& target, const std::string& message)
{
    if (FailingTargets::Instance().Insert(target))
        Log::Error(message + "; the stored value is kept; later saves try again");
}

void ReportSuccess(const std::filesystem::path& target)
{
    if (FailingTargets::Instance().Erase(target))
        Log::Info(fmt::format("{} is written again", target.string()));
}

std::optional<std::filesystem::perms> PermissionsOf(const std::filesystem::path& file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::filesystem::perms>(info.st_mode & 07777);
}

} // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& target)
{
    return Sibling(target, ".temp");
}

namespace {

AtomicFile::WriteObserver& Observer()
{
    static AtomicFile::WriteObserver observer;
    return observer;
}

} // namespace

std::uint64_t AtomicFile::FailureRuns()
{
    return FailingTargets::Instance().runs.load();
}

bool AtomicFile::AnyFailing()
{
    return FailingTargets::Instance().Any();
}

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
        ReportFailure(target,
            fmt::format("Cannot write {}: cannot create its folder: {}", target.string(), folderError.message()));
        return false;
    }

    const auto temp = TempPath(target);
    // Bytes the file already holds are not written and synced again: a start stores many values
    // just as it read them. Copy mode needs its ".temp" copy to hold them too; move mode leaves
    // no ".temp" behind.
    std::error_code tempError;
    const bool tempAsAsked = options.replace == Replace::Move ? !std::filesystem::exists(temp, tempError) && !tempError
                                                              : Holds(temp, bytes, options.permissions);
    if (tempAsAsked && Holds(target, bytes, options.permissions)) {
        ReportSuccess(target);
        if (const auto& observer = Observer())
            observer(target);
        return true;
    }
    int error = 0;
    if (options.replace == Replace::Move)
        error = ReplaceWith(target, temp, bytes, options.permissions);
    else
        error = ReplaceBoth(target, temp, bytes, options.permissions);
    if (error != 0) {
        ReportFailure(target, fmt::format("Cannot write {}: {}", target.string(), ErrorText(error)));
        return false;
    }
    SyncFolder(folder);
    ReportSuccess(target);
    if (const auto& observer = Observer())
        observer(target);
    return true;
}

AtomicFile::ReadResult AtomicFile::Load(
    const std::filesystem::path& target, const std::function<bool(std::string_view)>& parse)
{
    RemoveStrays(target);
    const FileBytes fromTarget = ReadAll(target);
    const bool targetEmpty = fromTarget.bytes && fromTarget.bytes->empty();
    if (fromTarget.bytes && !targetEmpty && parse(*fromTarget.bytes))
        return ReadResult::Read;

    const bool targetUnparsable = fromTarget.bytes && !targetEmpty;
    const bool targetMissing = !fromTarget.bytes && fromTarget.error == ENOENT;
    const std::string problem = targetUnparsable ? "not parsable"
        : targetEmpty                            ? "empty"
        : targetMissing                          ? "missing"
                                                 : "unreadable (" + ErrorText(fromTarget.error) + ")";

    const auto temp = TempPath(target);
    const FileBytes fromTemp = ReadAll(temp);
    if (fromTemp.bytes && !fromTemp.bytes->empty() && parse(*fromTemp.bytes)) {
        std::string aside;
        if (targetUnparsable) {
            const auto kept = KeepAside(target);
            aside = kept ? "; its bytes are kept in " + kept->string() : "";
        }
        // Restored before anything else writes, so the next write's ".temp" never replaces the
        // last intact copy while the target is still lost.
        const int error = ReplaceWith(target, Sibling(target, ".next"), *fromTemp.bytes, PermissionsOf(temp));
        if (error == 0)
            SyncFolder(target.parent_path());
        Log::Warning(fmt::format("{} is {}; {} it from {}{}", target.string(), problem,
            error == 0 ? "restored" : "could not restore (" + ErrorText(error) + ") but read", temp.string(), aside));
        return ReadResult::Read;
    }

    if (targetUnparsable) {
        const auto kept = KeepAside(target);
        Log::Error(fmt::format("{} is not parsable; using the default; its bytes are kept in {}", target.string(),
            kept ? kept->string() : std::string("place (could not move them aside)")));
        return ReadResult::Unusable;
    }
    if (targetMissing) {
        // A ".temp" without a target is a first write that never finished: nothing was stored.
        Log::Info(fmt::format("{} is missing; using the default", target.string()));
        return ReadResult::Missing;
    }
    Log::Error(fmt::format("{} is {}; using the default", target.string(), problem));
    return ReadResult::Unusable;
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
        ::unlink(file.c_str());
        return std::nullopt;
    }
    const auto aside = Sibling(file, ".corrupt");
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        Log::Error(fmt::format("Cannot keep {} aside: {}", file.string(), ErrorText(errno)));
        return std::nullopt;
    }
    SyncFolder(file.parent_path());
    return aside;
}

std::optional<std::filesystem::path> AtomicFile::KeepCopyAside(
    const std::filesystem::path& file, std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    const auto aside = Sibling(file, ".corrupt");
    if (const int error = ReplaceWith(aside, Sibling(aside, ".next"), bytes, std::nullopt)) {
        Log::Error(fmt::format("Cannot keep a copy of {} aside: {}", file.string(), ErrorText(error)));
        return std::nullopt;
    }
    SyncFolder(file.parent_path());
    return aside;
}

#ifdef LUMVALE_TEST_HOOKS
void AtomicFile::SetTestHooks(TestHooks hooks)
{
    Hooks() = hooks;
    StepCount() = 0;
}

long AtomicFile::StepsTaken()
{
    return StepCount();
}

void AtomicFile::ForgetFailures()
{
    auto& failing = FailingTargets::Instance();
    const std::scoped_lock lock(failing.mutex);
    failing.targets.clear();
}
#endif

} // namespace engine
