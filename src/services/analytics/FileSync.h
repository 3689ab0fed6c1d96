#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvani {

// Brings an open file's changes to the disk on a worker thread: Request returns at once, and the
// worker syncs the file until no request is left behind its last sync, so every change is on disk
// within one sync of the request after it. The worker runs only while requests are pending (an
// idle one leaves no thread behind, so a forked process holds none). One thread makes requests.
class FileSync {
public:
    // Syncs through its own copy of the descriptor, so the caller may close its own at any time.
    explicit FileSync(int fd);
    // Waits for the requested syncs.
    ~FileSync();
    FileSync(const FileSync&) = delete;
    FileSync& operator=(const FileSync&) = delete;

    void Request();
    void Wait();
    // The errno of a sync that failed since the last call, or 0.
    int TakeError();

private:
    void Run();

    int fd_;
    std::mutex mutex_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    int error_ = 0;
    std::thread worker_;
};

} // namespace orvani
