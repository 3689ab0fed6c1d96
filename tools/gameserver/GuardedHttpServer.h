#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace gameserver {

struct ConnectionLimits {
    // A new connection that has sent nothing by then is closed; until it sends, it holds no worker.
    int idleTimeoutMs = 1000;
    // A request not read and answered within this is cut off.
    int requestTimeoutMs = 10000;
    // Requests run on this many threads.
    int workerThreads = 8;
    // Connections waiting for their first bytes beyond this are closed at once.
    int maxWaitingConnections = 1024;
};

// An httplib server on which idle or slow clients cannot hold the workers: a new connection waits
// for its first bytes on one poll thread, each connection serves one request, and reading and
// answering it has one deadline, however slowly the bytes come.
class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Closes every waiting connection and cuts off every running request; new ones are closed at
    // once. Call before stop().
    void CloseConnections();

protected:
    bool process_and_close_socket(socket_t sock) override;

private:
    using Clock = std::chrono::steady_clock;

    bool Serve(socket_t sock);
    void PollLoop();
    void Wake();

    const ConnectionLimits limits_;
    std::mutex mutex_;
    bool closing_ = false;
    bool stopped_ = false;
    httplib::TaskQueue* pool_ = nullptr;
    std::uint64_t nextId_ = 0;
    // Connections that have sent nothing yet, with the time they are closed at.
    std::map<std::uint64_t, std::pair<socket_t, Clock::time_point>> waiting_;
    // Sockets of the requests being served.
    std::map<std::uint64_t, socket_t> running_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread poller_;
};

} // namespace gameserver
