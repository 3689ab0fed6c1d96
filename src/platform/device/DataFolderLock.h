#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The data folder claimed for one process at start-up: the folder exists, a file can be written in
// it, and no other process of the game holds it. The hold is an advisory lock on "<folder>/.lock",
// which the system drops when the process ends however it ends, so a kill never leaves it held.
class DataFolderLock {
public:
    enum class Status { Claimed, Unwritable, InUse };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status GetStatus() const { return status_; }
    // What went wrong, in words for the player; empty when claimed.
    const std::string& Problem() const { return problem_; }

private:
    Status status_ = Status::Claimed;
    std::string problem_;
    int fd_ = -1;
};

} // namespace engine
