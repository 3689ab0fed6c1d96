#pragma once

#include "gameserver/ForcedAnswers.h"
#include "gameserver/RequestContext.h"
#include "gameserver/RequestFraming.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace gameserver {

struct ConnectionLimits {
    // A new connection that has sent nothing by then is closed.
    int idleTimeoutMs = 1000;
    // A request not read in full this long after its first byte is cut off; its handler stops at the
    // same deadline and answers 503. Writing the answer then has this long again.
    int requestTimeoutMs = 10000;
    // Requests run on this many threads.
    int workerThreads = 8;
    // Connections beyond this many open ones are closed at once.
    int maxConnections = 1024;
    // The request line and headers; larger heads, or more header lines, are answered 431.
    std::size_t maxHeadBytes = FramingLimits {}.maxHeadBytes;
    std::size_t maxHeaders = FramingLimits {}.maxHeaders;
};

// An httplib server on which no client holds a worker it does not use: one I/O thread reads each
// request in full (one deadline for the whole of it, however slowly the bytes come), holds it for a
// forced delay, and only then hands it to a worker, which handles it from memory; the I/O thread
// also writes the answer. Every connection serves one request and is then closed.
class GuardedHttpServer : public httplib::Server {
public:
    // Called on the I/O thread for every complete request with its method and decoded path: the
    // answer forced for it, if any. Its delay is waited out before a worker takes the request, which
    // finds it in RequestScope::Current().
    using TakeForced = std::function<std::optional<ForcedAnswer>(std::string_view method, const std::string& path)>;

    GuardedHttpServer(ConnectionLimits limits, std::size_t maxBodyBytes, TakeForced takeForced);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Closes every connection, whatever it is doing; new ones are closed at once. Call before stop().
    void CloseConnections();
    // Ends every forced delay now: the requests held go on to the workers.
    void EndDelays();
    // Lets the kernel queue as many new connections as it allows, not httplib's five: with a short
    // queue a burst of connects has clients' handshakes dropped and retried a second later. Call
    // after binding.
    void WidenAcceptQueue();

protected:
    bool process_and_close_socket(socket_t sock) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void IoLoop();
    void Wake();
    // The calls below run under mutex_.
    // Read, Write and Drain: false once the connection is to be closed.
    bool Read(std::uint64_t id, Connection& connection, Clock::time_point now);
    void Admit(std::uint64_t id, Connection& connection, Clock::time_point now);
    void Dispatch(std::uint64_t id, Connection& connection);
    void StartAnswer(Connection& connection, std::string answer, Clock::time_point now);
    bool Write(Connection& connection, Clock::time_point now);
    bool Drain(Connection& connection);
    void Handle(
        std::uint64_t id, std::string request, RequestContext context, const std::string& remoteIp, int remotePort);

    const ConnectionLimits limits_;
    const FramingLimits framing_;
    const TakeForced takeForced_;
    std::mutex mutex_;
    bool closing_ = false;
    bool stopped_ = false;
    std::uint64_t nextId_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread io_;
};

} // namespace gameserver
