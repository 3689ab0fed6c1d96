/*
 * Keeps analytics records in memory and in a binary queue file, and posts them to the game server
 * in batches. Logging an event appends it to both and starts a send loop if none runs; the loop
 * removes a batch from both once the server has accepted or refused it. Records marked
 * WarningEvent live in memory only, so removals from the file count just the others. If the file
 * fails, the queue goes on without it, and a null binaryQueue_ marks that state.
 */
#include "services/analytics/OrvaniAnalyticsTracker.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/device/Reachability.h"
#include "services/analytics/AnalyticEvents.h"
#include "services/analytics/EventsRequest.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/core/SceneSingleton.h"
#include "services/server/GameServer.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

namespace orvani {

namespace {

const engine::Clock& Clock()
{
    return engine::FrameLoop::Current().GetClock();
}

std::string NowText()
{
    return Stat::FormatDate(Clock().UtcNow());
}

std::string ErrorKind(const std::exception& error)
{
    // typeid on a reference to a polymorphic class gives the type actually thrown, not
    // std::exception.
    return SimpleTypeName(typeid(error));
}

bool DebugLogs()
{
    return SDK::Settings().DebugLogsEnabled;
}

} // namespace

bool OrvaniAnalyticsTracker::QueueIsEmpty() const
{
    // A lone warning record does not justify a request; it waits until another record joins it.
    return events_.empty() || (events_.size() == 1 && events_.front().WarningEvent);
}

void OrvaniAnalyticsTracker::Init()
{
    // Read back before anything is logged, so ids go on from the last run.
    eventCounter_ = PreferencesEx::Store().GetInt(EventCounterPrefsKey, 0);
    LoadQueue();
    if (!QueueIsEmpty()) {
        // Set before the loop starts, so an event logged meanwhile does not start a second one.
        // Leftover records go out without the batching delay of StartSendLoop.
        sendLoopIsActive_ = true;
        routines_.Run(SendLoop());
    }
}

void OrvaniAnalyticsTracker::DeleteOldCorruptedBinaryQueue()
{
    auto& store = PreferencesEx::Store();
    // A missing preference reads as 0, so a file without a recorded version counts as old. The
    // current version is stored whether or not a file was deleted.
    if (store.GetInt(BinaryQueueVersionPrefsKey, 0) <= 7 && binaryQueue_->Exists())
        binaryQueue_->Delete();
    store.SetInt(BinaryQueueVersionPrefsKey, BinaryQueueVersion);
}

void OrvaniAnalyticsTracker::LoadQueue()
{
    const bool forceFlush
        = SDK::RemoteConfig().GetBoolWithExplicitDefaultValue("analytics_binary_queue_force_flush", true);
    const auto path = engine::Paths::DataDir() / QueueFileName;
    try {
        binaryQueue_ = std::make_unique<BinaryQueue>(forceFlush, path);
        DeleteOldCorruptedBinaryQueue();
        // The version check may just have deleted the file, so a new queue object is made for the
        // path before Initialize.
        if (!binaryQueue_->Exists())
            binaryQueue_ = std::make_unique<BinaryQueue>(forceFlush, path);
        binaryQueue_->Initialize();
        const double start = Clock().RealtimeSinceStartup();
        std::int64_t unreadable = 0;
        binaryQueue_->ForEach([this, &unreadable](std::span<const std::uint8_t> bytes) {
            // The record's frame is whole, so the ones behind it are still readable.
            BinaryReader reader(bytes);
            // Caught per record: an exception that left the callback would reach the outer catch,
            // which gives up the whole file.
            try {
                events_.push_back(Stat::Deserialize(reader));
            } catch (const std::exception& e) {
                engine::Log::Error(
                    std::string("[OVSSDK][Analytics] Unreadable record in the queue file dropped: ") + e.what());
                ++unreadable;
            }
            return true;
        });
        // Must come before the BinaryQueueLoaded record is added, because the rewrite stores
        // everything in events_ and warning records do not belong in the file.
        if (unreadable > 0)
            RewriteQueueFile(forceFlush, path);
        const double milliseconds = (Clock().RealtimeSinceStartup() - start) * 1000.0;
        Stat loaded;
        loaded.Name = "BinaryQueueLoaded";
        loaded.Payload = analytics::ObjectMap { { "time", fmt::format("{}", milliseconds) },
            { "count", std::to_string(events_.size()) } };
        LogSaveQueueWarning(std::move(loaded));
        SDK::Log(fmt::format("[OVSSDK][Analytics] Loaded {} events to queue", events_.size()));
    } catch (const std::exception& e) {
        // Records read before the failure go too, since the new file starts without them and
        // memory must match it.
        events_.clear();
        // Comes after the clear, which would remove the new warning record, and before the reset,
        // because the record takes its debug data from binaryQueue_.
        LogLoadQueueException(e);
        // The unreadable file is kept aside for a look, never overwritten.
        binaryQueue_.reset();
        if (std::error_code error; std::filesystem::exists(path, error))
            engine::AtomicFile::KeepAside(path);
        try {
            binaryQueue_ = std::make_unique<BinaryQueue>(forceFlush, path);
            binaryQueue_->Initialize();
        } catch (const std::exception& fresh) {
            SDK::LogError("[OVSSDK][Analytics] Cannot make a new queue file; events are kept in memory only");
            engine::Log::Exception(fresh);
            // From here on events are still queued and sent, but those unsent when the process
            // ends are lost.
            binaryQueue_.reset();
        }
    }
}

void OrvaniAnalyticsTracker::RewriteQueueFile(bool forceFlush, const std::filesystem::path& path)
{
    // The file must hold exactly the stored records in memory, or removing a sent batch from its
    // front would remove the wrong ones.
    binaryQueue_->Delete();
    binaryQueue_ = std::make_unique<BinaryQueue>(forceFlush, path);
    binaryQueue_->Initialize();
    for (const auto& stat : events_) {
        // writer_ is shared by all serializing code here, so it is cleared before each record.
        writer_.Clear();
        stat.Serialize(writer_);
        binaryQueue_->Add(writer_.Bytes());
    }
}

void OrvaniAnalyticsTracker::DropUnsendable(std::size_t count)
{
    // A record the JSON writer cannot write would fail its batch on every retry. The next batch is
    // the first count records that remain, so every record dropped here lies in front of its end.
    for (std::size_t i = 0; i < count && i < events_.size();) {
        // Erasing moves the next record to index i, so i advances only past records that are kept.
        auto record = events_.begin() + static_cast<std::ptrdiff_t>(i);
        if (record->HasValidText()) {
            ++i;
            continue;
        }
        engine::Log::Error(fmt::format(
            "[OVSSDK][Analytics] Record {} holds text that is not UTF-8 and cannot be sent; dropped", record->Id));
        // The record is gone from memory but still in the file. SendLoop adds this count to its
        // next Dequeue.
        if (!record->WarningEvent)
            ++droppedStored_;
        events_.erase(record);
    }
}

int OrvaniAnalyticsTracker::IncrementEventCounter()
{
    ++eventCounter_;
    // Stored at every step, so a restart does not hand out the same id again.
    PreferencesEx::Store().SetInt(EventCounterPrefsKey, eventCounter_);
    return eventCounter_;
}

void OrvaniAnalyticsTracker::LogEventImplementation(analytics::Event e, std::optional<engine::DateTime> customTimestamp)
{
    // Taken when the event is logged; the record may be sent much later, when the connection has
    // changed.
    const bool offline = !engine::Reachability::Current().IsReachable();
    if (DebugLogs()) {
        nlohmann::json payload = nullptr;
        if (e.Payload) {
            payload = nlohmann::json::object();
            for (const auto& [key, value] : *e.Payload)
                payload[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        }
        engine::Log::Info(fmt::format(
            "[OVSSDK][Analytics] Event \"{}\" (\"{}\", \"{}\") offline: {}\n[OVSSDK][Analytics] payload: {}",
            e.Name.value_or(""), e.ArgumentType.value_or(""), e.ArgumentValue.value_or(""), offline ? "True" : "False",
            payload.dump()));
    }
    // A record without a name has no binary form; it must not take the file down with it.
    if (!e.Name) {
        engine::Log::Error("[OVSSDK][Analytics] Event without a name dropped");
        return;
    }

    Stat stat;
    stat.Name = std::move(*e.Name);
    // PayloadObject wins when both payloads are set; the text payload is converted only in its
    // absence.
    stat.Payload = e.PayloadObject ? std::move(e.PayloadObject) : DictionaryEx::ToObjDictionary(e.Payload);
    stat.AppVersion = engine::AppInfo::Current().Version();
    stat.CreatedAt = Stat::FormatDate(customTimestamp ? *customTimestamp : Clock().UtcNow());
    stat.Offline = offline;
    stat.SessionNumber = SDK::Stats().SessionCount();
    stat.GameType = std::move(e.GameType);
    stat.ScreenName = std::move(e.ScreenName);
    stat.ArgumentType = std::move(e.ArgumentType);
    stat.ArgumentValue = std::move(e.ArgumentValue);
    stat.Subgame = std::move(e.Subgame);
    // Taken after the name check, so a nameless event uses up no id.
    stat.Id = IncrementEventCounter();

    writer_.Clear();
    // Both this and the name test below need the record whole, so they come before it is moved
    // into events_.
    stat.Serialize(writer_);
    const bool startsLoop = stat.Name != AnalyticEvents::AdImpressionBanner && !sendLoopIsActive_;
    events_.push_back(std::move(stat));
    // The new record is still the last one when the action runs, so pop_back removes exactly that
    // one. If Add throws instead, the record stays in memory and SaveQueue gives up the file.
    SaveQueue([this] {
        // A record the full file has no room for is dropped from memory too, so both stay in step.
        if (binaryQueue_ && !binaryQueue_->Add(writer_.Bytes()))
            events_.pop_back();
    });
    // Banner impressions never start a send loop; they leave with the next batch.
    if (startsLoop) {
        sendLoopIsActive_ = true;
        routines_.Run(StartSendLoop());
    }
}

// Time spent waiting for the init call counts towards the batching delay: with a delay of 2000 ms,
// a wait of 500 leaves 1500 and a wait of 3000 leaves none. Delay takes seconds, hence the
// division.
engine::Task<> OrvaniAnalyticsTracker::StartSendLoop()
{
    const auto waited = co_await WaitForInitCallCompletion();
    const auto delay = std::max<std::int64_t>(BatchingDelay() - waited, 0);
    co_await engine::Delay(static_cast<double>(delay) / 1000.0, routines_.Token(), engine::TimeKind::Real);
    co_await SendLoop();
}

// Returns the milliseconds waited, close to zero when there is no server to wait for.
engine::Task<std::int64_t> OrvaniAnalyticsTracker::WaitForInitCallCompletion()
{
    const auto start = Clock().UtcNow();
    auto* server = GameServer::Current();
    if (server)
        co_await server->InitCallTask();
    co_return static_cast<std::int64_t>((Clock().UtcNow() - start).TotalMilliseconds());
}

std::int64_t OrvaniAnalyticsTracker::BatchingDelay()
{
    auto& config = SDK::RemoteConfig();
    const auto window = config.GetLongWithExplicitDefaultValue("analytics_batching_startup_duration", 20000);
    if (Clock().RealtimeSinceStartup() * 1000.0 > static_cast<double>(window))
        return config.GetLongWithExplicitDefaultValue("analytics_batching_delay_startup", 2000);
    return config.GetLongWithExplicitDefaultValue("analytics_batching_delay", 15000);
}

engine::Task<> OrvaniAnalyticsTracker::SendLoop()
{
    while (true) {
        // Runs before the emptiness test, since dropping records may leave nothing worth sending.
        DropUnsendable(MaxBatchSize);
        if (QueueIsEmpty())
            break;
        const auto n = std::min(events_.size(), MaxBatchSize);
        SDK::Log(fmt::format("[OVSSDK][Analytics] Sending {} events to server", n));
        // The batch is a copy. The originals stay at the front of events_ until the server
        // answers, so a failure loses nothing, and events logged during the wait join at the back.
        std::vector<Stat> batch(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n));
        auto result = co_await Send(std::move(batch));
        if (result == SendResult::Failed) {
            co_await engine::Delay(RetryDelaySeconds, routines_.Token(), engine::TimeKind::Real);
            // Nothing was removed, so the next pass takes its batch from the same front records
            // again.
            continue;
        }
        if (result == SendResult::Refused)
            engine::Log::Warning(fmt::format("[OVSSDK][Analytics] Server refused a batch of {} events; dropped", n));
        // Counts what the file must lose: records dropped earlier plus the stored ones of this
        // batch. With one dropped and a batch of five that holds one warning, that is 1 + 4 = 5.
        std::int64_t stored = droppedStored_;
        droppedStored_ = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!events_.front().WarningEvent)
                ++stored;
            events_.pop_front();
        }
        // The file is shortened only after the answer. If the process ends before this, the batch
        // is still in the file and is sent again after the next start.
        SaveQueue([this, stored] {
            if (binaryQueue_)
                binaryQueue_->Dequeue(stored);
        });
    }
    // Lets the next event start a new loop. A lone warning record may still be waiting in the
    // queue.
    sendLoopIsActive_ = false;
}

// Sorts the answer into three outcomes: Sent and Refused both let SendLoop remove the batch, while
// Failed keeps it for a retry.
engine::Task<OrvaniAnalyticsTracker::SendResult> OrvaniAnalyticsTracker::Send(std::vector<Stat> batch)
{
    auto* server = GameServer::Current();
    // Without a server the batch counts as failed, so it is kept until one exists.
    if (!server)
        co_return SendResult::Failed;
    EventsRequest request;
    request.wifi = engine::Reachability::Current().Get() != engine::NetworkReachability::ViaCarrier;
    request.events = std::move(batch);
    auto response = co_await server->Call<GameServerEmptyResponse>("/events/log", std::move(request));
    const int code = response.HttpStatusCode;
    if (code == 200)
        co_return SendResult::Sent;
    if (code >= 400 && code < 500) {
        // An answer without error data gets code 0, which matches neither token code and so ends
        // as a refusal.
        const auto error = response.ErrorData ? response.ErrorData->code : 0;
        // A token the server no longer knows is renewed by the session; the batch waits for it.
        if (error == 2000 || error == 2020) {
            server->ForceReinit();
            co_return SendResult::Failed;
        }
        engine::Log::Warning(fmt::format("[OVSSDK][Analytics] /events/log refused with HTTP {} code {}", code, error));
        co_return SendResult::Refused;
    }
    // Whatever is neither 200 nor 4xx, such as a server error, is treated as passing and retried.
    co_return SendResult::Failed;
}

// Runs one change to the file and times it. An exception ends the use of the file: it is deleted
// and the queue goes on in memory, so a file out of step with events_ is not used further.
void OrvaniAnalyticsTracker::SaveQueue(const std::function<void()>& action)
{
    const double start = Clock().RealtimeSinceStartup();
    try {
        action();
    } catch (const std::exception& e) {
        // Must come before the reset below, as the record reads its debug data from binaryQueue_.
        LogSaveQueueException(e);
        if (binaryQueue_) {
            // A failed delete is only logged; the queue object is let go either way.
            try {
                binaryQueue_->Delete();
            } catch (const std::exception& deleteError) {
                engine::Log::Exception(deleteError);
            }
        }
        binaryQueue_.reset();
    }
    const double milliseconds = (Clock().RealtimeSinceStartup() - start) * 1000.0;
    if (DebugLogs())
        SDK::Log(fmt::format("[OVSSDK][Analytics] Saving {} event queue took {} ms", events_.size(), milliseconds));
    // The reporting below only appends to memory and does not call SaveQueue, so a slow save
    // cannot set off another.
    if (milliseconds > 100.0)
        LogSaveQueueTooMuchTime(milliseconds);
}

// Adds a record about the queue itself, in memory only. It gets no id and starts no send loop, and
// it leaves with a later batch.
void OrvaniAnalyticsTracker::LogSaveQueueWarning(Stat stat)
{
    stat.CreatedAt = NowText();
    stat.AppVersion = engine::AppInfo::Current().Version();
    stat.WarningEvent = true;
    // insert reports false for a name already seen, so each kind of warning is recorded once and
    // repeats are dropped.
    if (!reportOncePerSession_.insert(stat.Name).second)
        return;
    events_.push_back(std::move(stat));
}

// Describes the failure together with the state of the queue. The stack_trace entry holds just the
// exception's type and message.
Stat OrvaniAnalyticsTracker::ExceptionRecord(const std::string& name, const std::exception& error)
{
    Stat stat;
    stat.Name = name;
    // May be null when the queue object could not be made; the debug entries are then empty texts.
    const auto* queue = binaryQueue_.get();
    stat.Payload = analytics::ObjectMap {
        { "exception", ErrorKind(error) },
        { "exception_message", std::string(error.what()) },
        { "event_count", std::to_string(events_.size()) },
        { "stack_trace", ErrorKind(error) + ": " + error.what() },
        { "debug_data", queue ? queue->GetDebugData() : std::string() },
        { "debug_data_dequeue", queue ? queue->DequeueDebugData() : std::string() },
        { "debug_data_init", queue ? queue->InitialDebugData() : std::string() },
        { "bq_version", std::to_string(BinaryQueueVersion) },
    };
    return stat;
}

// The log line is written for every failure, the record only for the first, because
// LogSaveQueueWarning filters by name.
void OrvaniAnalyticsTracker::LogSaveQueueException(const std::exception& error)
{
    engine::Log::Error(std::string("[OVSSDK][Analytics] Saving the event queue failed: ") + error.what());
    LogSaveQueueWarning(ExceptionRecord("Analytics_SaveQueue_Exception", error));
}

void OrvaniAnalyticsTracker::LogLoadQueueException(const std::exception& error)
{
    engine::Log::Error(std::string("[OVSSDK][Analytics] Loading the event queue failed: ") + error.what());
    LogSaveQueueWarning(ExceptionRecord("Analytics_LoadQueue_Exception", error));
}

// Only the first slow save leaves a record, so its time is not necessarily the longest.
void OrvaniAnalyticsTracker::LogSaveQueueTooMuchTime(double milliseconds)
{
    Stat stat;
    stat.Name = "Analytics_SaveQueue_TooMuchTime";
    stat.Payload = analytics::ObjectMap { { "ms", fmt::format("{}", milliseconds) },
        { "event_count", std::to_string(events_.size()) } };
    LogSaveQueueWarning(std::move(stat));
}

} // namespace orvani
