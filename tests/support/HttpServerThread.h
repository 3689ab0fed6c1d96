#pragma once

#include <httplib.h>

#include <atomic>
#include <thread>

namespace testsupport {

// Serves an httplib::Server on a free loopback port from a thread of its own.
// Stopping is race-free: httplib's stop() can miss an accept() that is already under way, so the
// listening thread is woken with a connection of our own until it has left its loop.
class HttpServerThread {
public:
    explicit HttpServerThread(httplib::Server& server);
    ~HttpServerThread();
    HttpServerThread(const HttpServerThread&) = delete;
    HttpServerThread& operator=(const HttpServerThread&) = delete;

    int Port() const { return port_; }
    void Stop();

private:
    httplib::Server& server_;
    int port_ = -1;
    std::atomic<bool> finished_ { false };
    std::thread thread_;
};

// Stops a server whose listening thread is `thread`, waking an accept() that stop() missed.
void StopHttpServer(httplib::Server& server, int port, std::thread& thread, const std::atomic<bool>& finished);

} // namespace testsupport
