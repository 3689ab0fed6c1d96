#include "services/storage/WriteBehind.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvani {

WriteBehind::~WriteBehind()
{
    Flush();
}

void WriteBehind::Write(std::filesystem::path file, std::string bytes, engine::AtomicFile::WriteOptions options)
{
    const std::scoped_lock lock(mutex_);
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
    running_ = true;
    worker_ = std::thread([this] { Run(); });
}

void WriteBehind::Run()
{
    for (;;) {
        Pending next;
        {
            const std::scoped_lock lock(mutex_);
            if (pending_.empty()) {
                running_ = false;
                idle_.notify_all();
                return;
            }
            next = std::move(pending_.front());
            pending_.erase(pending_.begin());
        }
        try {
            engine::AtomicFile::Write(next.file, next.bytes, next.options);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
        }
    }
}

void WriteBehind::Flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    if (worker_.joinable())
        worker_.join();
}

} // namespace orvani
