#include "services/storage/WriteBehind.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace orvani {

WriteBehind::~WriteBehind()
{
    Wait();
}

void WriteBehind::Write(std::filesystem::path file, std::string bytes, engine::AtomicFile::WriteOptions options)
{
    std::unique_lock lock(mutex_);
    const auto waiting
        = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& each) { return each.file == file; });
    if (waiting != pending_.end()) {
        waiting->bytes = std::move(bytes);
        waiting->options = options;
    } else {
        pending_.push_back({ std::move(file), std::move(bytes), options });
    }
    if (running_)
        return;
    // A worker that found nothing more to write has left its loop; it is joined before a new one.
    if (worker_.joinable())
        worker_.join();
    try {
        worker_ = std::thread([this] { Run(); });
        running_ = true;
    } catch (const std::system_error& error) {
        // No thread to be had: the writes are made here, so none is left waiting.
        engine::Log::Error(std::string("No thread for the background writes; writing in place: ") + error.what());
        while (!pending_.empty()) {
            WriteFront(lock);
            lock.lock();
        }
    }
}

void WriteBehind::WriteFront(std::unique_lock<std::mutex>& lock)
{
    // Taken off the list before it is written: a newer write of the same file waits behind it
    // instead of replacing bytes already on their way.
    const Pending next = std::move(pending_.front());
    pending_.erase(pending_.begin());
    lock.unlock();
    bool written = false;
    try {
        written = engine::AtomicFile::Write(next.file, next.bytes, next.options);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
    if (!written) {
        const std::scoped_lock relock(mutex_);
        failed_ = true;
    }
}

void WriteBehind::Run()
{
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        WriteFront(lock);
        lock.lock();
    }
    running_ = false;
    idle_.notify_all();
}

void WriteBehind::Wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    if (worker_.joinable())
        worker_.join();
}

bool WriteBehind::Flush()
{
    Wait();
    const std::scoped_lock lock(mutex_);
    return !std::exchange(failed_, false);
}

} // namespace orvani
