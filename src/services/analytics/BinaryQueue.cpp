/*
 * Keeps byte records in a memory-mapped ring file whose header holds the offsets of the oldest and
 * newest data. Initialize must run first: it creates or checks the file, maps it and loads the
 * header into the members. Add writes a record into free space and then publishes it through the
 * header, wrapping to the start or doubling the area when the end is reached. ForEach reads
 * without removing, and Dequeue then moves the start forward. The class has no lock of its own, so
 * calls on one queue must not overlap.
 */
#include "services/analytics/BinaryQueue.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvani {

namespace {

void PutInt64(std::uint8_t* out, std::int64_t value)
{
    // Byte by byte, so the file layout does not depend on the machine: 102400 (0x19000) is stored
    // as 00 90 01 and five zero bytes.
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

std::int64_t GetInt64(const std::uint8_t* in)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return static_cast<std::int64_t>(value);
}

[[noreturn]] void ThrowErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

BinaryQueue::BinaryQueue(bool forceFlush, std::filesystem::path path)
    : forceFlush_(forceFlush)
    , filePath_(std::move(path))
{ }

BinaryQueue::~BinaryQueue()
{
    // The sync worker was given this descriptor, so it is ended before the mapping and the
    // descriptor go.
    sync_.reset();
    Unmap();
    if (fd_ >= 0)
        ::close(fd_);
}

void BinaryQueue::Unmap()
{
    if (map_)
        ::munmap(map_, mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
}

void BinaryQueue::MapArea()
{
    const auto size = static_cast<std::size_t>(HeaderSize + bufferSize_);
    // Blocks are reserved up front: a full disk fails here with an error instead of faulting a
    // later write into the mapping.
    if (const int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(size)); error != 0) {
        // posix_fallocate returns its error and leaves errno alone, while ThrowErrno reads errno.
        errno = error;
        ThrowErrno("cannot reserve space for the queue file");
    }
    // Only now is the old mapping dropped: if the reservation above fails, it is still in place.
    Unmap();
    void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED)
        ThrowErrno("cannot map the queue file");
    map_ = static_cast<std::uint8_t*>(map);
    mapSize_ = size;
}

void BinaryQueue::Initialize()
{
    if (fd_ >= 0)
        return;
    if (!Exists()) {
        // A new file is an empty queue: both ends equal the start, the count is 0 and the area is
        // zeroed, 40 + 102400 = 102440 bytes in all.
        std::string bytes(static_cast<std::size_t>(HeaderSize + bufferSize_), '\0');
        auto* header = reinterpret_cast<std::uint8_t*>(bytes.data());
        PutInt64(header, bufferSize_);
        PutInt64(header + 8, firstElementStart_);
        PutInt64(header + 16, lastUnringedElementEnd_);
        PutInt64(header + 24, lastElementEnd_);
        PutInt64(header + 32, elementCount_);
        if (!engine::AtomicFile::Write(filePath_, bytes, { engine::AtomicFile::Replace::Move, std::nullopt }))
            throw std::runtime_error("cannot create the queue file " + filePath_.string());
    }
    const int fd = ::open(filePath_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno("cannot open the queue file " + filePath_.string());
    fd_ = fd;
    try {
        struct stat info { };
        if (::fstat(fd_, &info) != 0)
            ThrowErrno("cannot read the size of the queue file");
        std::uint8_t header[HeaderSize];
        if (info.st_size < HeaderSize)
            throw std::runtime_error("the queue file is shorter than its header");
        if (::pread(fd_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
            ThrowErrno("cannot read the queue file header");
        const auto size = GetInt64(header);
        const auto first = GetInt64(header + 8);
        const auto unringed = GetInt64(header + 16);
        const auto last = GetInt64(header + 24);
        const auto count = GetInt64(header + 32);
        const auto areaEnd = HeaderSize + size;
        const auto inside = [&](std::int64_t offset) { return offset >= HeaderSize && offset <= areaEnd; };
        // In a ring, the records before the wrap point must end at or after the first one; without
        // a ring, both end offsets are the same. Each record takes at least its 4-byte length, so
        // the smallest area holds at most 102400 / 4 = 25600 records.
        const bool ringed = last < first;
        // The size decides how far the file is grown and reserved below, so a damaged one must not
        // reach the disk.
        if (size < InitialBufferSize || size > MaxBufferSize || size % InitialBufferSize != 0 || !inside(first)
            || !inside(unringed) || !inside(last) || count < 0 || count > size / 4
            || (ringed ? unringed < first : unringed != last))
            throw std::runtime_error("the queue file header is damaged: " + GetDebugData());
        bufferSize_ = size;
        firstElementStart_ = first;
        lastUnringedElementEnd_ = unringed;
        lastElementEnd_ = last;
        elementCount_ = count;
        // Taken before the file is filled up below, because afterwards the zeros that were added
        // could not be told from written records.
        writtenEnd_ = info.st_size;
        if (info.st_size < areaEnd && ::ftruncate(fd_, areaEnd) != 0)
            ThrowErrno("cannot restore the size of the queue file");
        MapArea();
        if (forceFlush_)
            sync_ = std::make_unique<FileSync>(fd_);
    } catch (...) {
        sync_.reset();
        Unmap();
        ::close(fd_);
        // Marks the queue as closed again, so Initialize can be retried and other calls are
        // refused by RequireOpen.
        fd_ = -1;
        throw;
    }
    initialDebugData_ = GetDebugData();
}

void BinaryQueue::RequireOpen() const
{
    if (fd_ < 0)
        throw std::logic_error("the binary queue is not initialized");
}

void BinaryQueue::ReadAt(std::int64_t offset, void* data, std::size_t size)
{
    if (offset < 0 || static_cast<std::size_t>(offset) + size > mapSize_)
        throw std::runtime_error("the queue file ends early");
    if (size > 0)
        std::memcpy(data, map_ + offset, size);
    // Kept only for GetDebugData; reads and writes take explicit offsets.
    position_ = offset + static_cast<std::int64_t>(size);
}

void BinaryQueue::WriteAt(std::int64_t offset, const void* data, std::size_t size)
{
    if (offset < 0 || static_cast<std::size_t>(offset) + size > mapSize_)
        throw std::logic_error("write outside the queue file");
    if (size > 0)
        std::memcpy(map_ + offset, data, size);
    position_ = offset + static_cast<std::int64_t>(size);
}

void BinaryQueue::WriteHeader()
{
    std::uint8_t header[HeaderSize];
    PutInt64(header, bufferSize_);
    PutInt64(header + 8, firstElementStart_);
    PutInt64(header + 16, lastUnringedElementEnd_);
    PutInt64(header + 24, lastElementEnd_);
    PutInt64(header + 32, elementCount_);
    // The header goes in after the record bytes it describes. If the process dies in between, the
    // old header still describes the old records.
    WriteAt(0, header, sizeof header);
    if (sync_) {
        // An error found here belongs to an earlier flush. The new header is already in the
        // mapping at this point, so the change stands even though the call throws.
        if (const int error = sync_->TakeError()) {
            errno = error;
            ThrowErrno("cannot flush the queue file");
        }
        sync_->Request();
    }
}

std::int64_t BinaryQueue::UsedBytes() const
{
    // In a ring this includes the unused bytes before the area's end: first 5000, last 140 and
    // size 102400 give 140 + 102400 - 5000 = 97540.
    return Ringed() ? lastElementEnd_ + bufferSize_ - firstElementStart_ : lastElementEnd_ - firstElementStart_;
}

bool BinaryQueue::Fits(std::int64_t position, std::int64_t need) const
{
    // Writing in front of the oldest record (in a ring, or wrapping to the start) must leave a free
    // byte, so a full ring never looks empty.
    if (Ringed() || position != lastElementEnd_)
        return position + need < firstElementStart_;
    return position + need <= HeaderSize + bufferSize_;
}

bool BinaryQueue::CanExpand() const
{
    return 2 * bufferSize_ <= MaxBufferSize;
}

bool BinaryQueue::Add(std::span<const std::uint8_t> payload)
{
    RequireOpen();
    const auto length = static_cast<std::int64_t>(payload.size());
    const auto need = length + 4;
    const auto dropped = [&] {
        engine::Log::Error(fmt::format("[OVSSDK][Analytics] Record of {} bytes dropped: the queue file cannot grow "
                                       "past {} bytes ({})",
            length, MaxBufferSize, GetDebugData()));
        return false;
    };
    // A ring keeps one byte free, so no record as long as the largest area ever fits.
    if (need >= MaxBufferSize)
        return dropped();
    const auto size = bufferSize_;
    const auto end = lastElementEnd_;
    const bool ringed = Ringed();
    const auto tail = size + HeaderSize - end;
    // Records never wrap, so a tail too short for this one is skipped and counts as used. With the
    // end at 102400, 40 bytes are left; a need of 100 wastes them.
    const auto wasted = (!ringed && tail < need) ? tail : 0;
    const auto used = UsedBytes();
    // Continuing with a first record at 5000: 40 + 100 + 97400 = 97540 is below 102400, so the
    // area stays as it is. Reaching the size exactly also grows it, which keeps a byte free.
    if (wasted + need + used >= size && CanExpand())
        Expand();
    // In that example 102400 + 40 is the area's end, so the record goes to offset 40. After an
    // Expand the sum no longer reaches the new end, and the record is appended instead.
    auto position = (lastElementEnd_ + wasted == bufferSize_ + HeaderSize) ? HeaderSize : lastElementEnd_;
    // A record longer than the area, or a ring that ended close to the old end, needs more room; each
    // round doubles the area, and the area has a ceiling.
    while (!Fits(position, need)) {
        if (!CanExpand())
            return dropped();
        Expand();
        // Expand leaves the records in one run, so appending is the only choice left. An empty
        // queue that needs 300000 bytes doubles twice, from 102400 to 204800 to 409600.
        position = lastElementEnd_;
    }

    std::uint8_t prefix[4];
    for (int i = 0; i < 4; ++i)
        prefix[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
    WriteAt(position, prefix, 4);
    WriteAt(position + 4, payload.data(), payload.size());

    lastElementEnd_ = position + need;
    // While the queue is ringed, this offset stays at the wrap point; otherwise it follows the
    // newest record.
    if (lastElementEnd_ >= firstElementStart_)
        lastUnringedElementEnd_ = lastElementEnd_;
    ++elementCount_;
    WriteHeader();
    return true;
}

void BinaryQueue::Expand()
{
    const auto size = bufferSize_;
    if (::ftruncate(fd_, HeaderSize + 2 * size) != 0)
        ThrowErrno("cannot grow the queue file");
    bufferSize_ = 2 * size;
    try {
        MapArea();
    } catch (...) {
        // The mapping may already be gone, so the old size is mapped again to keep the queue
        // usable before the error goes on.
        bufferSize_ = size;
        MapArea();
        throw;
    }
    if (Ringed()) {
        // The records at the start of the area are moved behind the wrap point, which restores
        // file order. With first 5000, wrap point 102400 and end 140, 100 bytes move and both ends
        // become 102500. They always fit, because the part moved is smaller than the room just
        // added.
        scratch_.resize(static_cast<std::size_t>(lastElementEnd_ - HeaderSize));
        ReadAt(HeaderSize, scratch_.data(), scratch_.size());
        WriteAt(lastUnringedElementEnd_, scratch_.data(), scratch_.size());
        lastUnringedElementEnd_ += static_cast<std::int64_t>(scratch_.size());
        lastElementEnd_ = lastUnringedElementEnd_;
    }
    writtenEnd_ = HeaderSize + bufferSize_;
    WriteHeader();
}

std::int32_t BinaryQueue::ReadLength(std::int64_t offset)
{
    std::uint8_t bytes[4];
    ReadAt(offset, bytes, 4);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

void BinaryQueue::ForEach(const std::function<bool(std::span<const std::uint8_t>)>& action)
{
    RequireOpen();
    auto position = firstElementStart_;
    bool wrapped = false;
    // Reused for each record, so the span given to action is valid only during that call.
    std::vector<std::uint8_t> payload;
    for (std::int64_t i = 0; i < elementCount_; ++i) {
        // The flag limits the jump to one per walk; after it, the records run up to
        // lastElementEnd_.
        if (Ringed() && !wrapped && position == lastUnringedElementEnd_) {
            position = HeaderSize;
            wrapped = true;
        }
        const auto segmentEnd = (Ringed() && !wrapped) ? lastUnringedElementEnd_ : lastElementEnd_;
        // The length is checked against this limit before it is used, so a torn record cannot
        // cause a large allocation or a read into the next run.
        const auto limit = std::min(segmentEnd, writtenEnd_);
        bool whole = position + 4 <= limit;
        std::int32_t length = 0;
        if (whole) {
            length = ReadLength(position);
            whole = length >= 0 && position + 4 + length <= limit;
        }
        if (whole) {
            payload.resize(static_cast<std::size_t>(length));
            ReadAt(position + 4, payload.data(), payload.size());
            whole = action(payload);
        }
        if (!whole) {
            // Nothing after the wrap was kept, so the end goes back to the wrap point and the
            // queue is no longer a ring.
            if (wrapped && position == HeaderSize)
                position = lastUnringedElementEnd_;
            KeepWholeRecords(i, position);
            return;
        }
        position += 4 + length;
    }
    // Every record proved whole, so the mark from a file cut short is no longer needed.
    writtenEnd_ = HeaderSize + bufferSize_;
}

void BinaryQueue::KeepWholeRecords(std::int64_t kept, std::int64_t end)
{
    engine::Log::Warning(fmt::format("[OVSSDK][Analytics] Queue file holds a damaged record; keeping the {} whole "
                                     "records before it of {}",
        kept, elementCount_));
    // The queue is the mapped file itself: its bytes as they are now are the copy to keep.
    if (map_)
        engine::AtomicFile::KeepCopyAside(filePath_, std::string_view(reinterpret_cast<const char*>(map_), mapSize_));
    elementCount_ = kept;
    lastElementEnd_ = end;
    if (lastElementEnd_ >= firstElementStart_)
        lastUnringedElementEnd_ = lastElementEnd_;
    writtenEnd_ = HeaderSize + bufferSize_;
    WriteHeader();
}

void BinaryQueue::Dequeue(std::int64_t count)
{
    RequireOpen();
    if (count > elementCount_)
        throw std::out_of_range("count: You tried to dequeue more items than are in the binary queue.");
    if (count < 0)
        throw std::invalid_argument("You tried to dequeue negative number of events. This is not allowed.");
    dequeueDebugData_ = GetDebugData() + " dequeueCount: " + std::to_string(count);
    // Worked out aside, so a damaged record leaves the queue as it was.
    auto first = firstElementStart_;
    auto unringed = lastUnringedElementEnd_;
    for (std::int64_t i = 0; i < count; ++i) {
        // The jump is made only when another record is wanted. If first reaches the wrap point
        // 102400 with the end at 140, the queue stays ringed; the next removal starts at 40, and
        // since 140 is not below 40 the ring is undone.
        if (lastElementEnd_ < first && first == unringed) {
            first = HeaderSize;
            unringed = lastElementEnd_;
        }
        // A length that runs past its run of records would put the offsets out of step, and a ring
        // whose oldest record lies behind its wrap point never unwinds again.
        const auto runEnd = lastElementEnd_ < first ? unringed : lastElementEnd_;
        const auto length = ReadLength(first);
        if (length < 0 || first + 4 + length > runEnd)
            throw std::runtime_error("the queue file holds a damaged record: " + GetDebugData());
        first += 4 + length;
    }
    // Records are removed by moving offsets only; their bytes stay in the file until later records
    // overwrite them.
    firstElementStart_ = first;
    lastUnringedElementEnd_ = unringed;
    elementCount_ -= count;
    WriteHeader();
}

void BinaryQueue::Delete()
{
    sync_.reset();
    Unmap();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::error_code error;
    // A file that is already missing is not an error here; remove only reports false.
    std::filesystem::remove(filePath_, error);
    if (error)
        throw std::system_error(error, "cannot delete the queue file " + filePath_.string());
}

bool BinaryQueue::Exists() const
{
    std::error_code error;
    return std::filesystem::exists(filePath_, error);
}

std::string BinaryQueue::GetDebugData() const
{
    // Used while building error messages, so file errors become text here instead of throwing.
    std::string position;
    if (fd_ >= 0)
        position = std::to_string(position_);
    else
        position = "std::logic_error:the file is not open";
    std::string fileSize;
    std::error_code error;
    if (!Exists()) {
        fileSize = "no file";
    } else {
        const auto size = std::filesystem::file_size(filePath_, error);
        fileSize = error ? "std::system_error:" + error.message() : std::to_string(size);
    }
    return fmt::format("bufferSize: {} firstElementStart: {} lastUnringedElementEnd: {} lastElementEnd: {} "
                       "elementCount: {} file.Position: {} fileSize: {}",
        bufferSize_, firstElementStart_, lastUnringedElementEnd_, lastElementEnd_, elementCount_, position, fileSize);
}

} // namespace orvani
