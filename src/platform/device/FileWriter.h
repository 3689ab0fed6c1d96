#pragma once

#include "platform/core/Task.h"
#include "platform/device/AtomicFile.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The one writer of stored keys: files handed over are written through AtomicFile on a worker
// thread, one at a time, in the order they were handed over, so the caller never waits on the
// disk. Newer bytes for a file that is still waiting replace its older ones in its place in the
// line: a file is at most one write behind its latest bytes. Until a file's bytes are on disk,
// Queued answers them, so a read sees the latest bytes handed over and never reads a file while
// it is being written.
//
// The worker runs only while writes are waiting: an idle writer leaves no thread behind, and a fork
// first waits for the shared writer to go idle, so a forked process holds no half-done write. Files are handed over,
// read and flushed from any thread.
class FileWriter {
public:
    // Makes the bytes when the file is written, on the worker (or on a reader's thread, when a
    // read comes first): it owns a copy of what it serialises and touches nothing shared.
    using Producer = std::function<std::string()>;

    // The process's writer.
    static FileWriter& Shared();

    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Write(std::filesystem::path file, std::string bytes, AtomicFile::WriteOptions options = {});
    void Write(std::filesystem::path file, Producer producer, AtomicFile::WriteOptions options = {});

    // The bytes handed over for the file and not yet on disk; none when nothing is waiting.
    std::optional<std::string> Queued(const std::filesystem::path& file) const;
    bool IsQueued(const std::filesystem::path& file) const;

    // Blocks until every file handed over is written (or its write failed, which AtomicFile logs);
    // false when a write handed over since the last flush failed. For pause, quit and a reload.
    bool Flush();
    // As Flush, leaving the failures for the next Flush to tell.
    void Wait();

    // Completes on the frame loop once every file handed over before the call is on disk (or its
    // write failed); false when a write failed meanwhile. The frame goes on while it waits.
    Task<bool> Written();
    // How many writes are handed over and not yet finished.
    std::size_t Backlog() const;

private:
    struct Pending {
        std::filesystem::path file;
        Producer producer;
        std::shared_ptr<const std::string> bytes;
        AtomicFile::WriteOptions options;
        // The ticket of the write that first put the file in the line; a replacement keeps it.
        std::uint64_t ticket = 0;
    };

    void Queue(std::filesystem::path file, Producer producer, std::shared_ptr<const std::string> bytes,
        AtomicFile::WriteOptions options);
    void Run();
    // Writes the oldest waiting file; the lock is released for the write and left released.
    void WriteFront(std::unique_lock<std::mutex>& lock);
    const Pending* Find(const std::filesystem::path& file) const;
    // True once no write handed over with a ticket up to this one is waiting or being written.
    bool DoneThrough(std::uint64_t ticket) const;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Pending> pending_;
    // The file being written, readable until its write ends.
    std::optional<Pending> writing_;
    std::uint64_t tickets_ = 0;
    std::uint64_t failures_ = 0;
    bool running_ = false;
    bool failed_ = false;
    std::thread worker_;
};

} // namespace engine
