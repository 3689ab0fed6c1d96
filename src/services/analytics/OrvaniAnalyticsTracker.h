#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/analytics/AnalyticsTracker.h"
#include "services/analytics/BinaryQueue.h"
#include "services/analytics/BinaryStream.h"
#include "services/analytics/Stat.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvani {

// Keeps every event as a record, in memory and in the queue file "ovs_analytics_binary_queue",
// and uploads the records in batches of at most 50 to "/events/log", removing them only after the
// server took them. Its own trouble travels as warning records in the same batches.
class OrvaniAnalyticsTracker : public AnalyticsTracker {
public:
    static constexpr const char* EventCounterPrefsKey = "OVS_Analytics_EventCounter";
    static constexpr const char* BinaryQueueVersionPrefsKey = "OVSAnalytics_BinaryQueueVersion";
    static constexpr int BinaryQueueVersion = 8;
    static constexpr const char* QueueFileName = "ovs_analytics_binary_queue";
    static constexpr std::size_t MaxBatchSize = 50;
    static constexpr double RetryDelaySeconds = 30.0;

    // What became of one upload.
    enum class SendResult {
        Sent, // answered 200: the batch leaves the queues
        Refused, // a client error other than a session renewal: retrying cannot help, the batch is dropped
        Failed, // network or server error, or no session: retried after 30 s
    };

    void Init() override;
    void LogEventImplementation(analytics::Event e, std::optional<engine::DateTime> customTimestamp) override;

    // One upload call.
    virtual engine::Task<SendResult> Send(std::vector<Stat> batch);

    const std::deque<Stat>& Events() const { return events_; }
    BinaryQueue* Queue() const { return binaryQueue_.get(); }
    bool QueueIsEmpty() const;
    bool SendLoopIsActive() const { return sendLoopIsActive_; }

private:
    engine::Task<> StartSendLoop();
    engine::Task<> SendLoop();
    engine::Task<std::int64_t> WaitForInitCallCompletion();
    std::int64_t BatchingDelay();
    void SaveQueue(const std::function<void()>& action);
    void LoadQueue();
    void RewriteQueueFile(bool forceFlush, const std::filesystem::path& path);
    void DropUnsendable(std::size_t count);
    void DeleteOldCorruptedBinaryQueue();
    int IncrementEventCounter();

    void LogSaveQueueWarning(Stat stat);
    void LogSaveQueueException(const std::exception& error);
    void LogLoadQueueException(const std::exception& error);
    void LogSaveQueueTooMuchTime(double milliseconds);
    Stat ExceptionRecord(const std::string& name, const std::exception& error);

    std::deque<Stat> events_;
    std::unique_ptr<BinaryQueue> binaryQueue_;
    bool sendLoopIsActive_ = false;
    // Stored records dropped from memory but still at the front part of the file; the next
    // successful batch removes them from the file with its own.
    std::int64_t droppedStored_ = 0;
    int eventCounter_ = 0;
    std::set<std::string> reportOncePerSession_;
    BinaryWriter writer_;
    engine::TaskScope routines_;
};

} // namespace orvani
