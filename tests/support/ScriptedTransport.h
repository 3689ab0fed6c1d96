#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/net/IWebTransport.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// One scripted answer: the response and when it arrives.
struct ScriptedAnswer {
    engine::WebResponse response;
    // Frames that start before the answer arrives; 0 answers inside Send.
    int frames = 1;
    // When positive, the answer arrives this many real seconds after the send instead.
    double seconds = 0;
    bool never = false;

    static ScriptedAnswer Text(std::string text, long responseCode = 200);
    static ScriptedAnswer NetworkError(std::string message);
    // Stays pending until the request times out or the transport goes away.
    static ScriptedAnswer Never();

    ScriptedAnswer& AfterFrames(int count);
    ScriptedAnswer& AfterSeconds(double delay);
    ScriptedAnswer& WithHeader(std::string_view name, std::string value);
};

// An in-memory web transport for tests. It answers from a script, records every request, and
// behaves like the real one where callers can tell: answers arrive from the frame loop, a request's
// time-out turns a late answer into a network error, a download writes its file only on success,
// and destroying the transport cancels what is still pending.
//
// Lookup order for a request: the AnswerOnce queue of its method and URL, then its Answer, then
// the Enqueue queue, then the handler. An unscripted request logs a warning and gets a network error.
class ScriptedTransport final : public engine::IWebTransport {
public:
    using Handler = std::function<std::optional<ScriptedAnswer>(const engine::WebRequest&)>;

    explicit ScriptedTransport(engine::FrameLoop& loop);
    ~ScriptedTransport() override;
    ScriptedTransport(const ScriptedTransport&) = delete;
    ScriptedTransport& operator=(const ScriptedTransport&) = delete;

    // Every request with this method and URL (exact, query included) gets this answer.
    void Answer(engine::WebMethod method, std::string url, ScriptedAnswer answer);
    // The next request with this method and URL gets this answer; several queue up in order.
    void AnswerOnce(engine::WebMethod method, std::string url, ScriptedAnswer answer);
    // The next request that no route answers gets this; several queue up in order.
    void Enqueue(ScriptedAnswer answer);
    // Asked last, for requests nothing else answers; nullopt leaves the request unscripted.
    void SetHandler(Handler handler);

    engine::Task<engine::WebResponse> Send(engine::WebRequest request) override;

    const std::vector<engine::WebRequest>& Requests() const { return requests_; }
    std::vector<engine::WebRequest> RequestsTo(engine::WebMethod method, std::string_view url) const;
    void ClearRequests() { requests_.clear(); }
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        engine::WebRequest request;
        engine::TaskCompletionSource<engine::WebResponse> completion;
        ScriptedAnswer answer;
        int framesLeft = 0;
        std::optional<engine::TimerId> answerTimer;
        std::optional<engine::TimerId> timeoutTimer;
    };
    using Route = std::pair<engine::WebMethod, std::string>;

    std::optional<ScriptedAnswer> Find(const engine::WebRequest& request);
    void Tick();
    void Deliver(int id, std::optional<engine::WebResponse> override);

    engine::FrameLoop& loop_;
    std::map<Route, std::vector<ScriptedAnswer>> once_;
    std::map<Route, ScriptedAnswer> always_;
    std::vector<ScriptedAnswer> queue_;
    Handler handler_;
    std::vector<engine::WebRequest> requests_;
    std::map<int, Pending> pending_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::FrameLoop::Registration tick_;
};

} // namespace testsupport
