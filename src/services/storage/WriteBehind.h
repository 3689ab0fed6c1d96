#pragma once

#include "platform/device/AtomicFile.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvani {

// Writes files through AtomicFile on a worker thread, so the caller does not wait on the disk. The
// files are written one at a time in the order they were handed over; newer bytes for a file that
// is still waiting replace its older ones, so a file is at most one write behind its latest bytes.
// The worker runs only while writes are waiting: an idle writer leaves no thread behind (a forked
// process then holds no half-done write). One thread hands writes over and flushes.
class WriteBehind {
public:
    WriteBehind() = default;
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void Write(std::filesystem::path file, std::string bytes, engine::AtomicFile::WriteOptions options);
    // Returns once every file handed over is written (or its write failed, which AtomicFile logs);
    // false when a write handed over since the last flush failed.
    bool Flush();
    // As Flush, leaving the failures for the next Flush to tell.
    void Wait();

private:
    struct Pending {
        std::filesystem::path file;
        std::string bytes;
        engine::AtomicFile::WriteOptions options;
    };

    void Run();
    // Writes the oldest waiting file; the lock is released for the write and left released.
    void WriteFront(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Pending> pending_;
    bool running_ = false;
    bool failed_ = false;
    std::thread worker_;
};

} // namespace orvani
