#include "platform/device/FileWriter.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {

FileWriter& FileWriter::Shared()
{
    static FileWriter writer;
    // A child forked while the worker writes would inherit a writer whose thread it does not have:
    // a fork waits for the writes in hand, so the child starts with an idle writer.
    static const bool idleAtFork = [] { return ::pthread_atfork([] { Shared().Wait(); }, nullptr, nullptr) == 0; }();
    (void)idleAtFork;
    return writer;
}

FileWriter::~FileWriter()
{
    Wait();
}

void FileWriter::Write(std::filesystem::path file, std::string bytes, AtomicFile::WriteOptions options)
{
    Queue(std::move(file), nullptr, std::make_shared<const std::string>(std::move(bytes)), options);
}

void FileWriter::Write(std::filesystem::path file, Producer producer, AtomicFile::WriteOptions options)
{
    Queue(std::move(file), std::move(producer), nullptr, options);
}

void FileWriter::Queue(std::filesystem::path file, Producer producer, std::shared_ptr<const std::string> bytes,
    AtomicFile::WriteOptions options)
{
    std::unique_lock lock(mutex_);
    ++tickets_;
    const auto waiting
        = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& each) { return each.file == file; });
    if (waiting != pending_.end()) {
        waiting->producer = std::move(producer);
        waiting->bytes = std::move(bytes);
        waiting->options = options;
    } else {
        pending_.push_back({ std::move(file), std::move(producer), std::move(bytes), options, tickets_ });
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
        Log::Error(std::string("No thread for the background writes; writing in place: ") + error.what());
        while (!pending_.empty()) {
            WriteFront(lock);
            lock.lock();
        }
        idle_.notify_all();
    }
}

void FileWriter::WriteFront(std::unique_lock<std::mutex>& lock)
{
    // Taken out of the line before it is written: a newer write of the same file waits behind it
    // instead of replacing bytes already on their way.
    writing_ = std::move(pending_.front());
    pending_.erase(pending_.begin());
    auto bytes = writing_->bytes;
    const auto producer = writing_->producer;
    const auto file = writing_->file;
    const auto options = writing_->options;
    lock.unlock();
    bool written = false;
    try {
        if (!bytes) {
            bytes = std::make_shared<const std::string>(producer());
            const std::scoped_lock relock(mutex_);
            writing_->bytes = bytes;
        }
        written = AtomicFile::Write(file, *bytes, options);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    const std::scoped_lock relock(mutex_);
    writing_.reset();
    if (!written) {
        failed_ = true;
        ++failures_;
    }
}

void FileWriter::Run()
{
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        WriteFront(lock);
        lock.lock();
    }
    running_ = false;
    idle_.notify_all();
}

const FileWriter::Pending* FileWriter::Find(const std::filesystem::path& file) const
{
    // The newest bytes first: a file being written may already have newer ones waiting.
    const auto waiting
        = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& each) { return each.file == file; });
    if (waiting != pending_.end())
        return &*waiting;
    if (writing_ && writing_->file == file)
        return &*writing_;
    return nullptr;
}

std::optional<std::string> FileWriter::Queued(const std::filesystem::path& file) const
{
    Producer producer;
    {
        const std::scoped_lock lock(mutex_);
        const auto* entry = Find(file);
        if (!entry)
            return std::nullopt;
        if (entry->bytes)
            return *entry->bytes;
        producer = entry->producer;
    }
    // Made outside the lock, from the producer's own copy: the worker may be making the same bytes.
    try {
        return producer();
    } catch (const std::exception& error) {
        Log::Exception(error);
        return std::nullopt;
    }
}

bool FileWriter::IsQueued(const std::filesystem::path& file) const
{
    const std::scoped_lock lock(mutex_);
    return Find(file) != nullptr;
}

void FileWriter::Wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    if (worker_.joinable())
        worker_.join();
}

bool FileWriter::Flush()
{
    Wait();
    const std::scoped_lock lock(mutex_);
    return !std::exchange(failed_, false);
}

bool FileWriter::DoneThrough(std::uint64_t ticket) const
{
    const std::scoped_lock lock(mutex_);
    if (writing_ && writing_->ticket <= ticket)
        return false;
    return std::none_of(pending_.begin(), pending_.end(), [&](const Pending& each) { return each.ticket <= ticket; });
}

std::size_t FileWriter::Backlog() const
{
    const std::scoped_lock lock(mutex_);
    return pending_.size() + (writing_ ? 1 : 0);
}

Task<bool> FileWriter::Written()
{
    std::uint64_t ticket = 0;
    std::uint64_t failures = 0;
    {
        const std::scoped_lock lock(mutex_);
        ticket = tickets_;
        failures = failures_;
    }
    if (!DoneThrough(ticket))
        co_await WaitUntil([this, ticket] { return DoneThrough(ticket); });
    bool clean = false;
    {
        const std::scoped_lock lock(mutex_);
        clean = failures_ == failures;
    }
    co_return clean;
}

} // namespace engine
