/*
 * Runs a server's listening loop on its own thread and ends it by stopping the server and
 * connecting to its port until the thread reports that it has finished. The constructor returns
 * once the server is running or its loop has already ended.
 */
#include "support/HttpServerThread.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

void PokeLoopbackPort(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
}

} // namespace

void StopHttpServer(httplib::Server& server, int port, std::thread& thread, const std::atomic<bool>& finished)
{
    server.stop();
    while (!finished) {
        PokeLoopbackPort(port);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread.joinable())
        thread.join();
}

HttpServerThread::HttpServerThread(httplib::Server& server)
    : server_(server)
{
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so there is nothing to join.
    if (port_ <= 0)
        throw std::runtime_error("cannot bind a free loopback port");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        // Set however listening ends, so a loop that fails at once also releases the constructor's
        // wait.
        finished_ = true;
    });
    // stop() before the accept loop runs would be lost and leave the thread listening.
    while (!server_.is_running() && !finished_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServerThread::~HttpServerThread()
{
    Stop();
}

void HttpServerThread::Stop()
{
    // After the first Stop the thread is no longer joinable, so the destructor's call does
    // nothing.
    if (thread_.joinable())
        StopHttpServer(server_, port_, thread_, finished_);
}

} // namespace testsupport
