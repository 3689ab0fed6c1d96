#include "gameserver/GuardedHttpServer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;

bool HasBytes(socket_t sock)
{
    pollfd entry { sock, POLLIN, 0 };
    return ::poll(&entry, 1, 0) > 0;
}

void Address(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A connection's bytes with one deadline for the whole request: every wait for the socket ends at
// it, so a client sending a byte at a time cannot stretch the request past it.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline)
        : sock_(sock)
        , deadline_(deadline)
    { }

    bool is_readable() const override { return begin_ < end_ || Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (begin_ == end_) {
            if (!Wait(POLLIN))
                return -1;
            const auto got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got <= 0)
                return got;
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        const auto count = std::min(size, end_ - begin_);
        std::copy_n(buffer_.data() + begin_, count, ptr);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!Wait(POLLOUT))
            return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Address(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Address(address, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    bool Wait(short events) const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry { sock_, events, 0 };
        return ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 60000))) > 0
            && (entry.revents & (events | POLLHUP)) != 0;
    }

    socket_t sock_;
    Clock::time_point deadline_;
    std::array<char, 4096> buffer_ {};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits)
    : limits_(limits)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make the poll thread's wake pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    new_task_queue = [this] {
        auto* pool = new httplib::ThreadPool(static_cast<std::size_t>(std::max(1, limits_.workerThreads)));
        std::lock_guard lock(mutex_);
        pool_ = pool;
        return pool;
    };
    poller_ = std::thread([this] { PollLoop(); });
}

GuardedHttpServer::~GuardedHttpServer()
{
    CloseConnections();
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    Wake();
    poller_.join();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void GuardedHttpServer::CloseConnections()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        pool_ = nullptr;
        for (const auto& [id, entry] : waiting_)
            ::close(entry.first);
        waiting_.clear();
        for (const auto& [id, sock] : running_)
            ::shutdown(sock, SHUT_RDWR);
    }
    Wake();
}

void GuardedHttpServer::Wake()
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    if (HasBytes(sock))
        return Serve(sock);
    {
        std::lock_guard lock(mutex_);
        if (closing_ || waiting_.size() >= static_cast<std::size_t>(std::max(0, limits_.maxWaitingConnections))) {
            ::close(sock);
            return false;
        }
        waiting_.emplace(nextId_++,
            std::pair { sock, Clock::now() + std::chrono::milliseconds(std::max(0, limits_.idleTimeoutMs)) });
    }
    Wake();
    return true;
}

bool GuardedHttpServer::Serve(socket_t sock)
{
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (closing_) {
            ::close(sock);
            return false;
        }
        id = nextId_++;
        running_.emplace(id, sock);
    }
    DeadlineStream stream(sock, Clock::now() + std::chrono::milliseconds(std::max(1, limits_.requestTimeoutMs)));
    bool closed = false;
    // One request a connection: a kept-alive connection would hold its worker while it idles.
    const bool served = process_request(stream, true, closed, nullptr);
    {
        std::lock_guard lock(mutex_);
        running_.erase(id);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

void GuardedHttpServer::PollLoop()
{
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> ids;
    while (true) {
        polled.assign(1, pollfd { wakeRead_, POLLIN, 0 });
        ids.assign(1, 0);
        auto next = Clock::now() + std::chrono::seconds(1);
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return;
            for (const auto& [id, entry] : waiting_) {
                polled.push_back(pollfd { entry.first, POLLIN, 0 });
                ids.push_back(id);
                next = std::min(next, entry.second);
            }
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        ::poll(polled.data(), polled.size(), static_cast<int>(std::clamp<long long>(wait + 1, 0, 1000)));

        char drained[64];
        while (::read(wakeRead_, drained, sizeof drained) > 0) { }
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        for (std::size_t i = 1; i < polled.size(); ++i) {
            const auto found = waiting_.find(ids[i]);
            if (found == waiting_.end())
                continue;
            const auto sock = found->second.first;
            if (polled[i].revents != 0 && pool_) {
                waiting_.erase(found);
                pool_->enqueue([this, sock] { Serve(sock); });
            } else if (found->second.second <= now) {
                ::close(sock);
                waiting_.erase(found);
            }
        }
    }
}

} // namespace gameserver
