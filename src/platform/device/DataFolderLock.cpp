/*
 * Claims a folder in steps, each run only if the one before succeeded: create it, write a
 * throwaway file in it, then take a non-blocking exclusive lock on ".lock". The descriptor left
 * open is the claim, and the destructor gives it up by closing it.
 */
#include "platform/device/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

// A file made, written and removed again: an existing folder may still refuse new files.
int ProbeWrite(const std::filesystem::path& folder)
{
    std::string pattern = (folder / ".write-check-XXXXXX").string();
    // mkstemp fills in the X's in place, so pattern then holds the real name that unlink needs.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errno;
    int error = 0;
    // A count of 0 can come without an errno; EIO stands in, because returning 0 would read as
    // success.
    if (::write(fd, "1", 1) != 1)
        error = errno == 0 ? EIO : errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    return error;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code created;
    std::filesystem::create_directories(folder, created);
    int error = created ? created.value() : ProbeWrite(folder);
    if (error == 0) {
        // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and the lock
        // with it.
        fd_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            error = errno;
    }
    if (error != 0) {
        status_ = Status::Unwritable;
        problem_ = fmt::format("The game cannot save in its data folder {} ({}). Check that the folder exists "
                               "and can be written, then start the game again.",
            folder.string(), ErrorText(error));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since formatting the message may change errno.
        const int lockError = errno;
        status_ = lockError == EWOULDBLOCK ? Status::InUse : Status::Unwritable;
        problem_ = lockError == EWOULDBLOCK
            ? fmt::format("The game is already running with the data folder {}. Close it before starting another.",
                folder.string())
            : fmt::format("The game cannot lock its data folder {} ({}).", folder.string(), ErrorText(lockError));
        ::close(fd_);
        // Keeps the destructor from closing the same number twice.
        fd_ = -1;
    }
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace engine
