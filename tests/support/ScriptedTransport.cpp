/*
 * Keeps each sent request in pending_ until its scripted answer is due, then settles the request's
 * task. Send picks the answer through Find and either delivers at once, sets a timer, or leaves
 * the countdown to Tick, which runs once per frame. A time-out timer may run beside either. All of
 * these end in Deliver, which removes the entry first, so a request is settled once, by whichever
 * comes first. Code run by a completion may send again or destroy the transport, which shapes the
 * order of steps below.
 */
#include "support/ScriptedTransport.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace testsupport {

using engine::WebMethod;
using engine::WebRequest;
using engine::WebResponse;

namespace {

// Same contract as the real transport: the target is replaced only by a complete answer.
std::optional<std::string> WriteDownload(const std::filesystem::path& target, const std::string& bytes)
{
    std::error_code ignored;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    // The temporary file sits beside the target, so the rename stays within one folder: "a.bundle"
    // is first written as "a.bundle.download".
    auto temp = target;
    temp += ".download";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check flushes the buffer, so a write that fails only at the flush is
        // noticed too.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ignored);
            return fmt::format("cannot write download file {}", temp.string());
        }
    }
    std::error_code failed;
    std::filesystem::rename(temp, target, failed);
    if (failed) {
        std::filesystem::remove(temp, ignored);
        return fmt::format("cannot move download into {}: {}", target.string(), failed.message());
    }
    return std::nullopt;
}

} // namespace

ScriptedAnswer ScriptedAnswer::Text(std::string text, long responseCode)
{
    ScriptedAnswer answer;
    answer.response.responseCode = responseCode;
    answer.response.text = std::move(text);
    return answer;
}

ScriptedAnswer ScriptedAnswer::NetworkError(std::string message)
{
    ScriptedAnswer answer;
    answer.response = WebResponse::NetworkError(std::move(message));
    return answer;
}

ScriptedAnswer ScriptedAnswer::Never()
{
    ScriptedAnswer answer;
    answer.never = true;
    return answer;
}

ScriptedAnswer& ScriptedAnswer::AfterFrames(int count)
{
    frames = count;
    // Send prefers a positive delay in seconds over frames, so an earlier AfterSeconds has to be
    // cleared for the frame count to count.
    seconds = 0;
    return *this;
}

ScriptedAnswer& ScriptedAnswer::AfterSeconds(double delay)
{
    seconds = delay;
    return *this;
}

ScriptedAnswer& ScriptedAnswer::WithHeader(std::string_view name, std::string value)
{
    response.SetHeader(name, std::move(value));
    return *this;
}

ScriptedTransport::ScriptedTransport(engine::FrameLoop& loop)
    : loop_(loop)
    , tick_(loop.AddTick([this] { Tick(); }))
{ }

ScriptedTransport::~ScriptedTransport()
{
    *alive_ = false;
    // Dropping the registration and emptying pending_ before completing anything means that code
    // run by a cancellation finds no half-destroyed entries.
    tick_ = {};
    auto pending = std::move(pending_);
    pending_.clear();
    // The timer callbacks hold this, so they are cancelled for every entry before the first task
    // is told of its cancellation.
    for (auto& [id, entry] : pending) {
        if (entry.answerTimer)
            loop_.CancelTimer(*entry.answerTimer);
        if (entry.timeoutTimer)
            loop_.CancelTimer(*entry.timeoutTimer);
    }
    for (auto& [id, entry] : pending)
        entry.completion.SetCanceled();
}

void ScriptedTransport::Answer(WebMethod method, std::string url, ScriptedAnswer answer)
{
    always_.insert_or_assign(Route { method, std::move(url) }, std::move(answer));
}

void ScriptedTransport::AnswerOnce(WebMethod method, std::string url, ScriptedAnswer answer)
{
    once_[Route { method, std::move(url) }].push_back(std::move(answer));
}

void ScriptedTransport::Enqueue(ScriptedAnswer answer)
{
    queue_.push_back(std::move(answer));
}

void ScriptedTransport::SetHandler(Handler handler)
{
    handler_ = std::move(handler);
}

std::vector<WebRequest> ScriptedTransport::RequestsTo(WebMethod method, std::string_view url) const
{
    std::vector<WebRequest> matching;
    for (const auto& request : requests_) {
        if (request.method == method && request.url == url)
            matching.push_back(request);
    }
    return matching;
}

std::optional<ScriptedAnswer> ScriptedTransport::Find(const WebRequest& request)
{
    Route route { request.method, request.url };
    // A used-up queue stays in the map as an empty vector, so finding the route is not enough.
    // With two AnswerOnce entries and one Answer for a route, the third request falls through to
    // the Answer.
    if (auto once = once_.find(route); once != once_.end() && !once->second.empty()) {
        ScriptedAnswer answer = std::move(once->second.front());
        once->second.erase(once->second.begin());
        return answer;
    }
    if (auto always = always_.find(route); always != always_.end())
        return always->second;
    if (!queue_.empty()) {
        ScriptedAnswer answer = std::move(queue_.front());
        queue_.erase(queue_.begin());
        return answer;
    }
    if (handler_)
        return handler_(request);
    return std::nullopt;
}

engine::Task<WebResponse> ScriptedTransport::Send(WebRequest request)
{
    // The request is recorded before the lookup, so unscripted ones show up in Requests() as well.
    requests_.push_back(request);
    auto answer = Find(request);
    if (!answer) {
        auto message = fmt::format("no scripted answer for {} {}", engine::ToString(request.method), request.url);
        engine::Log::Warning(message);
        answer = ScriptedAnswer::NetworkError(std::move(message));
    }

    const int id = nextId_++;
    Pending& entry = pending_[id];
    entry.request = std::move(request);
    entry.answer = std::move(*answer);
    entry.framesLeft = entry.answer.frames;
    // The task is taken now because a delivery inside Send erases the entry, after which the
    // reference must not be used.
    auto task = entry.completion.GetTask();

    if (const auto& timeout = entry.request.timeoutSeconds; timeout && *timeout > 0) {
        entry.timeoutTimer = loop_.After(
            *timeout,
            [this, id, milliseconds = static_cast<long>(*timeout * 1000.0)] {
                // This timer has already fired, so its id is forgotten before Deliver would cancel
                // it. The entry is sure to exist, as Deliver cancels both timers when it removes
                // one.
                pending_.at(id).timeoutTimer.reset();
                Deliver(id,
                    WebResponse::NetworkError(fmt::format("Operation timed out after {} milliseconds", milliseconds)));
            },
            engine::TimeKind::Real);
    }
    // The time-out is already armed here, so a request that gets no answer can still end through
    // it.
    if (entry.answer.never)
        return task;
    // AfterSeconds leaves frames at its default of 1, so the delay is tested first, and Tick skips
    // such entries to match.
    if (entry.answer.seconds > 0) {
        entry.answerTimer = loop_.After(
            entry.answer.seconds,
            [this, id] {
                pending_.at(id).answerTimer.reset();
                Deliver(id, std::nullopt);
            },
            engine::TimeKind::Real);
    } else if (entry.framesLeft <= 0) {
        Deliver(id, std::nullopt);
    }
    return task;
}

void ScriptedTransport::Tick()
{
    // Due ids are collected first because Deliver erases from pending_ and a completion may add to
    // it, which would upset the iteration. An answer with frames 1 drops to 0 on the first tick
    // after the send and is delivered then.
    std::vector<int> due;
    for (auto& [id, entry] : pending_) {
        if (entry.answer.never || entry.answer.seconds > 0)
            continue;
        if (--entry.framesLeft <= 0)
            due.push_back(id);
    }
    // This copy of the shared flag outlives the transport, so the loop can see that a completion
    // destroyed it and stop before touching members.
    auto alive = alive_;
    for (int id : due) {
        if (!*alive)
            return;
        Deliver(id, std::nullopt);
    }
}

void ScriptedTransport::Deliver(int id, std::optional<WebResponse> override)
{
    // An id in the due list may have been settled by an earlier completion of the same tick.
    auto found = pending_.find(id);
    if (found == pending_.end())
        return;
    // The entry is moved out and its timers cancelled before any callback runs, so nothing can
    // deliver it a second time.
    Pending entry = std::move(found->second);
    pending_.erase(found);
    if (entry.answerTimer)
        loop_.CancelTimer(*entry.answerTimer);
    if (entry.timeoutTimer)
        loop_.CancelTimer(*entry.timeoutTimer);

    WebResponse response = override ? std::move(*override) : entry.answer.response;
    // An HTTP error still reports progress and keeps its text, but writes no file; a network error
    // skips both steps.
    if (!response.isNetworkError) {
        const auto size = static_cast<std::int64_t>(response.text.size());
        if (entry.request.onProgress)
            entry.request.onProgress(engine::WebProgress { size, size });
        if (entry.request.downloadFile && response.IsSuccess()) {
            if (auto failure = WriteDownload(*entry.request.downloadFile, response.text)) {
                engine::Log::Error(*failure);
                response = WebResponse::NetworkError(std::move(*failure));
            } else {
                // A successful download leaves its bytes in the file only, so the text comes back
                // empty.
                response.text.clear();
            }
        }
    }
    // This stays the last step, since the completion may destroy the transport.
    entry.completion.SetResult(std::move(response));
}

} // namespace testsupport
