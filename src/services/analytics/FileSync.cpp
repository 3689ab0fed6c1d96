#include "services/analytics/FileSync.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace orvani {

FileSync::FileSync(int fd)
    : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0))
{
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot share the file for its syncs");
}

FileSync::~FileSync()
{
    Wait();
    ::close(fd_);
}

void FileSync::Request()
{
    const std::scoped_lock lock(mutex_);
    requested_ = true;
    if (running_)
        return;
    // A worker that found no request left has left its loop; it is joined before a new one.
    if (worker_.joinable())
        worker_.join();
    try {
        worker_ = std::thread([this] { Run(); });
        running_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: the sync is made here.
        requested_ = false;
        if (::fdatasync(fd_) != 0)
            error_ = errno;
    }
}

void FileSync::Run()
{
    std::unique_lock lock(mutex_);
    while (requested_) {
        requested_ = false;
        lock.unlock();
        const int error = ::fdatasync(fd_) == 0 ? 0 : errno;
        lock.lock();
        if (error != 0)
            error_ = error;
    }
    running_ = false;
    idle_.notify_all();
}

void FileSync::Wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    if (worker_.joinable())
        worker_.join();
}

int FileSync::TakeError()
{
    const std::scoped_lock lock(mutex_);
    const int error = error_;
    error_ = 0;
    return error;
}

} // namespace orvani
