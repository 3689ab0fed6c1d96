#pragma once

#include "services/analytics/FileSync.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvani {

// A first-in, first-out queue of byte records in one file: a 40-byte header (buffer size, first
// record, end of the records before the wrap point, end of the newest record, record count; all
// signed 64-bit little-endian), then a ring-buffer record area that doubles when full. A record is a
// 32-bit length followed by its bytes and never wraps. Every failure throws; a failed flush to the
// disk throws from the header write after it.
//
// The file is mapped, so a record is in the system's hands, and survives a kill, as soon as Add
// returns. With forceFlush every header write also asks for the file to be synced to the disk, on a
// worker thread (FileSync): a power cut loses at most the changes of the last sync.
class BinaryQueue {
public:
    static constexpr std::int64_t HeaderSize = 40;
    static constexpr std::int64_t InitialBufferSize = 102400;
    // Nine doublings (50 MiB): the area never grows past this, and a record that would need more
    // room is dropped.
    static constexpr std::int64_t MaxBufferSize = InitialBufferSize << 9;

    // Touches no file.
    BinaryQueue(bool forceFlush, std::filesystem::path path);
    ~BinaryQueue();
    BinaryQueue(const BinaryQueue&) = delete;
    BinaryQueue& operator=(const BinaryQueue&) = delete;

    // Creates the file when missing, opens it and reads its header. A header that contradicts itself
    // or claims an area larger than MaxBufferSize throws; a file cut short (a crash while it grew) is filled up to its
    // size again, and the next ForEach keeps only the records that are whole.
    void Initialize();
    // False when the record cannot fit even in an area of MaxBufferSize: it is dropped with an error
    // line, and the records already queued stay as they were.
    bool Add(std::span<const std::uint8_t> payload);
    // Calls action once per record, oldest first. The walk stops at a record that lies outside the
    // written bytes or that action answers false for: the queue then keeps only the records before
    // it (a copy of the file is kept aside) and logs a warning.
    void ForEach(const std::function<bool(std::span<const std::uint8_t>)>& action);
    // Removes the oldest records; std::out_of_range for more than there are, std::invalid_argument
    // for a negative count, std::runtime_error for a length that runs past the records.
    void Dequeue(std::int64_t count);
    // Deletes the file and closes it; the queue is not used again.
    void Delete();

    bool Exists() const;
    bool Ringed() const { return lastElementEnd_ < firstElementStart_; }
    std::int64_t UsedBytes() const;
    std::int64_t TotalFileSize() const { return bufferSize_ + HeaderSize; }

    std::int64_t BufferSize() const { return bufferSize_; }
    std::int64_t FirstElementStart() const { return firstElementStart_; }
    std::int64_t LastUnringedElementEnd() const { return lastUnringedElementEnd_; }
    std::int64_t LastElementEnd() const { return lastElementEnd_; }
    std::int64_t ElementCount() const { return elementCount_; }
    const std::filesystem::path& FilePath() const { return filePath_; }

    std::string GetDebugData() const;
    const std::string& InitialDebugData() const { return initialDebugData_; }
    const std::string& DequeueDebugData() const { return dequeueDebugData_; }

private:
    void RequireOpen() const;
    // Maps header and area; every record and header write is a copy into the mapping.
    void MapArea();
    void Unmap();
    void WriteHeader();
    void Expand();
    bool CanExpand() const;
    bool Fits(std::int64_t position, std::int64_t need) const;
    void ReadAt(std::int64_t offset, void* data, std::size_t size);
    void WriteAt(std::int64_t offset, const void* data, std::size_t size);
    std::int32_t ReadLength(std::int64_t offset);
    void KeepWholeRecords(std::int64_t kept, std::int64_t end);

    bool forceFlush_;
    std::filesystem::path filePath_;
    int fd_ = -1;
    std::unique_ptr<FileSync> sync_;
    std::uint8_t* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::int64_t bufferSize_ = InitialBufferSize;
    std::int64_t firstElementStart_ = HeaderSize;
    std::int64_t lastUnringedElementEnd_ = HeaderSize;
    std::int64_t lastElementEnd_ = HeaderSize;
    std::int64_t elementCount_ = 0;
    // Bytes of the file that were there when it was opened; records past them are torn.
    std::int64_t writtenEnd_ = 0;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> scratch_;
    std::string initialDebugData_;
    std::string dequeueDebugData_;
};

} // namespace orvani
