/*
 * Reads and writes client connections on one I/O thread and runs the HTTP handlers on a worker
 * pool, so a slow client does not occupy a worker. The accept loop registers a socket, the I/O
 * thread collects the request, a worker answers it in memory, and the answer is then sent without
 * blocking. The connection table and the stop flags are shared by these threads under mutex_. A
 * pipe wakes the I/O thread when another thread has changed something it must look at. Each
 * connection carries one request and is then closed.
 */
#include "gameserver/GuardedHttpServer.h"

#include "gameserver/ErrorCodes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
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

// Bytes taken from one connection per turn of the I/O loop, so that a fast sender does not keep the
// others waiting.
constexpr std::size_t ReadPerTurn = 256 * 1024;

// Fills ip and port from a peer address. For any other address family ip becomes empty and port
// keeps the caller's value.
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

const char* Reason(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// An answer written without a worker, for a request refused while it is read.
std::string Refusal(int status, const std::string& message)
{
    // 400 and 411 mean the request could not be understood; the other refusals, such as 413 and
    // 431, are reported as exceeding a limit.
    const auto code = status == 400 || status == 411 ? ErrorCodes::MalformedRequest : ErrorCodes::RequestTooLarge;
    const std::string body = nlohmann::json { { "code", code }, { "message", message } }.dump();
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Type: application/json\r\n"
        + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A request held in memory, answered into memory: the worker never waits for the client.
class BufferStream final : public httplib::Stream {
public:
    // Only references to the three strings are kept, so they must outlive the stream. Handle keeps
    // them alive around process_request.
    BufferStream(const std::string& request, std::string& answer, const std::string& remoteIp, int remotePort)
        : request_(request)
        , answer_(answer)
        , remoteIp_(remoteIp)
        , remotePort_(remotePort)
    { }

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override
    {
        // Never reads past the request. Once everything is consumed the count is 0, which the HTTP
        // parser takes as the end of the stream.
        const auto count = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, count, ptr);
        read_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        answer_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = remoteIp_;
        port = remotePort_;
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = "127.0.0.1";
        port = 0;
    }

    // The worker has no descriptor to use: the real socket stays with the connection table and may
    // be closed while the handler runs.
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& request_;
    std::string& answer_;
    const std::string& remoteIp_;
    int remotePort_;
    std::size_t read_ = 0;
};

// Runs the accept loop's hand-over at once: registering a connection with the I/O thread never waits.
class InlineQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { }
};

} // namespace

// State of one client, changed only with mutex_ held. The usual path is Reading, Working, Writing,
// Draining; a forced delay puts Delayed before Working, and a refusal goes from Reading straight
// to Writing.
struct GuardedHttpServer::Connection {
    enum class Phase { Reading, Delayed, Working, Writing, Draining };

    Connection(socket_t socket, FramingLimits limits)
        : sock(socket)
        , framing(limits)
    { }

    socket_t sock;
    Phase phase = Phase::Reading;
    RequestFraming framing;
    // When the current phase ends: the idle time-out, then the request's deadline, then the answer's.
    Clock::time_point until;
    // Fixed when the first bytes arrive, and passed to the handler in its RequestContext. Unlike
    // until, it does not move when the phase changes.
    Clock::time_point deadline;
    std::optional<ForcedAnswer> forced;
    std::string answer;
    // How much of answer the socket has accepted so far, so that a partial send resumes at the
    // right byte.
    std::size_t written = 0;
    std::string remoteIp;
    int remotePort = 0;
};

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits, std::size_t maxBodyBytes, TakeForced takeForced)
    : limits_(limits)
    , framing_ { limits.maxHeadBytes, limits.maxHeaders, maxBodyBytes }
    , takeForced_(std::move(takeForced))
    , workers_(std::make_unique<httplib::ThreadPool>(static_cast<std::size_t>(std::max(1, limits.workerThreads))))
{
    // Both ends are non-blocking: Wake must not stall its caller, and the I/O loop empties the
    // pipe by reading until nothing is left.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make the I/O thread's wake pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    set_payload_max_length(maxBodyBytes);
    // The HTTP library's accept loop hands each socket to this queue, which calls
    // process_and_close_socket directly on the accepting thread. The real worker pool is workers_.
    new_task_queue = [] { return new InlineQueue; };
    // Started last, because the loop uses the wake pipe and the connection table at once.
    io_ = std::thread([this] { IoLoop(); });
}

GuardedHttpServer::~GuardedHttpServer()
{
    // The order matters. Connections go first so that queued work finds nothing to answer, then
    // the I/O thread is joined because it can still enqueue work, then the workers finish. The
    // pipe is closed last, since a worker may still call Wake.
    CloseConnections();
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    Wake();
    io_.join();
    workers_->shutdown();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void GuardedHttpServer::CloseConnections()
{
    {
        std::lock_guard lock(mutex_);
        // Nothing here resets this flag, so later sockets are closed on arrival and requests still
        // queued are dropped by Handle. A handler already running finishes, but its answer is
        // discarded because its id is gone.
        closing_ = true;
        for (const auto& [id, connection] : connections_)
            ::close(connection->sock);
        connections_.clear();
    }
    Wake();
}

void GuardedHttpServer::EndDelays()
{
    std::lock_guard lock(mutex_);
    for (auto& [id, connection] : connections_) {
        // Delayed connections go to the workers now instead of when their wait ends. No Wake is
        // needed, as the I/O thread has nothing to do for a connection in Working.
        if (connection->phase == Connection::Phase::Delayed)
            Dispatch(id, *connection);
    }
}

void GuardedHttpServer::WidenAcceptQueue()
{
    // Calling listen again on a socket that already listens replaces its backlog, so the server
    // socket must be bound before this is called.
    if (::listen(svr_sock_, SOMAXCONN) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot widen the accept queue");
}

void GuardedHttpServer::Wake()
{
    const char byte = 1;
    // The value of the byte does not matter. If the pipe is full the write fails, but then the I/O
    // thread already has a wake-up waiting, so the result can be ignored.
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
}

// Takes over an accepted socket from the HTTP library. Despite the name, an accepted connection
// stays open here: it is registered for the I/O thread, which closes it later.
bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    {
        std::lock_guard lock(mutex_);
        // Connections in every phase count towards the limit, including those only draining. A
        // limit of zero or less turns every client away.
        if (closing_ || connections_.size() >= static_cast<std::size_t>(std::max(0, limits_.maxConnections))) {
            ::close(sock);
            return false;
        }
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        // The socket was made non-blocking first, because Read, Write and Drain run on the shared
        // I/O thread and rely on EAGAIN to stop.
        auto connection = std::make_unique<Connection>(sock, framing_);
        // A client that sends nothing is cut off after the idle time-out; its first bytes replace
        // this with the request's deadline.
        connection->until = Clock::now() + std::chrono::milliseconds(std::max(0, limits_.idleTimeoutMs));
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Address(address, connection->remoteIp, connection->remotePort);
        connections_.emplace(nextId_++, std::move(connection));
    }
    // The I/O thread may already be in poll with a list that lacks this socket, so it is woken to
    // build a new one.
    Wake();
    return true;
}

// Each turn lists the sockets to watch under the lock, waits without it, then handles the ready
// sockets and finally the expired times. Waiting unlocked lets workers and the accept loop change
// the table meanwhile.
void GuardedHttpServer::IoLoop()
{
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> ids;
    while (true) {
        polled.assign(1, pollfd { wakeRead_, POLLIN, 0 });
        // Slot 0 belongs to the wake pipe; the placeholder id keeps ids[i] matched to polled[i].
        ids.assign(1, 0);
        auto next = Clock::now() + std::chrono::seconds(1);
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return;
            for (const auto& [id, connection] : connections_) {
                // A worker owns the next step, so the connection is neither watched nor timed
                // until Handle stores its answer.
                if (connection->phase == Connection::Phase::Working)
                    continue;
                next = std::min(next, connection->until);
                // Only the end of the delay matters, so its time is counted but its socket is not
                // watched.
                if (connection->phase == Connection::Phase::Delayed)
                    continue;
                const short events = connection->phase == Connection::Phase::Writing ? POLLOUT : POLLIN;
                polled.push_back(pollfd { connection->sock, events, 0 });
                ids.push_back(id);
            }
        }
        // The cast drops fractions, so 1 ms is added to avoid waking just before the time and
        // looping: 2.7 ms left becomes 2, then 3. A time already past is clamped to 0.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        ::poll(polled.data(), polled.size(), static_cast<int>(std::clamp<long long>(wait + 1, 0, 1000)));

        char drained[64];
        // Emptied completely, since any byte left would make the next poll return at once.
        while (::read(wakeRead_, drained, sizeof drained) > 0) { }
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        for (std::size_t i = 1; i < polled.size(); ++i) {
            if (polled[i].revents == 0)
                continue;
            // The connection may have been removed while poll waited without the lock, so it is
            // looked up by id rather than kept as a pointer.
            const auto found = connections_.find(ids[i]);
            if (found == connections_.end())
                continue;
            auto& connection = *found->second;
            bool open = true;
            if (connection.phase == Connection::Phase::Reading)
                open = Read(found->first, connection, now);
            else if (connection.phase == Connection::Phase::Writing)
                open = Write(connection, now);
            else if (connection.phase == Connection::Phase::Draining)
                open = Drain(connection);
            if (!open) {
                ::close(connection.sock);
                connections_.erase(found);
            }
        }
        // Times are checked after the ready sockets, so data that arrived just in time is handled
        // first. An expired delay leads to the normal hand-over; the other expired phases close
        // the socket.
        for (auto it = connections_.begin(); it != connections_.end();) {
            auto& connection = *it->second;
            if (connection.phase == Connection::Phase::Working || connection.until > now) {
                ++it;
            } else if (connection.phase == Connection::Phase::Delayed) {
                Dispatch(it->first, connection);
                ++it;
            } else {
                // Cut off: not sent in time, not read in time, or not closed by the client in time.
                ::close(connection.sock);
                it = connections_.erase(it);
            }
        }
    }
}

// Called with mutex_ held. Returns false when the caller must close and erase the connection, true
// to keep it in whatever phase it has reached.
bool GuardedHttpServer::Read(std::uint64_t id, Connection& connection, Clock::time_point now)
{
    std::array<char, 16384> buffer;
    std::size_t taken = 0;
    // With a 16 KiB buffer, 16 full receives reach the 256 KiB limit. What remains stays in the
    // socket, and the next poll reports it again.
    while (taken < ReadPerTurn && connection.phase == Connection::Phase::Reading) {
        const auto got = ::recv(connection.sock, buffer.data(), buffer.size(), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        // Gone before its request was whole: nothing to answer.
        if (got <= 0)
            return false;
        // The deadline runs from the first bytes and later ones do not extend it, so sending
        // slowly gains no time.
        if (!connection.framing.Started()) {
            connection.deadline = now + std::chrono::milliseconds(std::max(1, limits_.requestTimeoutMs));
            connection.until = connection.deadline;
        }
        taken += static_cast<std::size_t>(got);
        switch (connection.framing.Add(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
        case RequestFraming::State::Reading:
            break;
        case RequestFraming::State::Refused:
            // Answered directly from the I/O thread: the request takes no worker and no forced
            // answer.
            StartAnswer(
                connection, Refusal(connection.framing.RefusalStatus(), connection.framing.RefusalMessage()), now);
            return true;
        case RequestFraming::State::Complete:
            Admit(id, connection, now);
            return true;
        }
    }
    return true;
}

// Decides what happens to a complete request. It runs with mutex_ held, and so does the
// takeForced_ callback.
void GuardedHttpServer::Admit(std::uint64_t id, Connection& connection, Clock::time_point now)
{
    if (takeForced_) {
        // The path is decoded so that an escaped spelling matches the same endpoint; false leaves
        // '+' as it is rather than turning it into a space.
        const std::string path = httplib::detail::decode_url(std::string(connection.framing.Path()), false);
        connection.forced = takeForced_(connection.framing.Method(), path);
    }
    if (connection.forced && connection.forced->delayMs > 0) {
        connection.phase = Connection::Phase::Delayed;
        // A delay cannot outlast the request: with 10 s left until the deadline, a 60 s delay ends
        // after 10 s.
        connection.until = std::min(connection.deadline, now + std::chrono::milliseconds(connection.forced->delayMs));
        return;
    }
    Dispatch(id, connection);
}

// Hands the request to the pool; the caller holds mutex_. The request bytes and the forced answer
// are moved out, so this must run only once per connection and framing must not be read
// afterwards.
void GuardedHttpServer::Dispatch(std::uint64_t id, Connection& connection)
{
    connection.phase = Connection::Phase::Working;
    // The job carries the id and its own copies, not a reference to the connection, which may be
    // erased before a worker starts.
    workers_->enqueue(
        [this, id, request = std::move(connection.framing.Bytes()),
            context = RequestContext { connection.deadline, std::move(connection.forced) }, ip = connection.remoteIp,
            port = connection.remotePort]() mutable { Handle(id, std::move(request), std::move(context), ip, port); });
}

void GuardedHttpServer::Handle(
    std::uint64_t id, std::string request, RequestContext context, const std::string& remoteIp, int remotePort)
{
    {
        std::lock_guard lock(mutex_);
        // Skips the handler when the connection was closed while the job waited in the queue.
        if (closing_ || !connections_.contains(id))
            return;
    }
    std::string answer;
    {
        // The lock is not held here, so handlers run in parallel and do not stall the I/O thread.
        // The scope lasts until process_request returns.
        const RequestScope scope(std::move(context));
        BufferStream stream(request, answer, remoteIp, remotePort);
        bool closed = false;
        // The true tells the library to close after this answer, which matches the single request
        // per connection.
        process_request(stream, true, closed, nullptr);
    }
    {
        std::lock_guard lock(mutex_);
        // Looked up again because CloseConnections may have run during the handler; the answer is
        // then dropped.
        const auto found = connections_.find(id);
        if (found == connections_.end())
            return;
        StartAnswer(*found->second, std::move(answer), Clock::now());
    }
    // The I/O thread did not watch this socket while it was in Working, so it must rebuild its
    // list to send the rest or to drain.
    Wake();
}

// Throws away whatever the client still sends after the answer. False means the client closed or
// the connection failed, and the caller then closes the socket.
bool GuardedHttpServer::Drain(Connection& connection)
{
    std::array<char, 16384> discarded;
    for (std::size_t taken = 0; taken < ReadPerTurn;) {
        const auto got = ::recv(connection.sock, discarded.data(), discarded.size(), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        if (got <= 0)
            return false;
        taken += static_cast<std::size_t>(got);
    }
    return true;
}

void GuardedHttpServer::StartAnswer(Connection& connection, std::string answer, Clock::time_point now)
{
    connection.phase = Connection::Phase::Writing;
    connection.answer = std::move(answer);
    connection.written = 0;
    // Sending gets a full time-out of its own, even if the handler used up the request's deadline.
    connection.until = now + std::chrono::milliseconds(std::max(1, limits_.requestTimeoutMs));
    // Tries at once, which often saves a turn of the loop. The result can be ignored: after a
    // failure the phase is still Writing, so the I/O loop meets the error again and closes the
    // socket.
    Write(connection, now);
}

bool GuardedHttpServer::Write(Connection& connection, Clock::time_point now)
{
    while (connection.written < connection.answer.size()) {
        // MSG_NOSIGNAL turns a send to a closed connection into an error return instead of a
        // SIGPIPE, which would end the process by default.
        const auto sent = ::send(connection.sock, connection.answer.data() + connection.written,
            connection.answer.size() - connection.written, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        if (sent <= 0)
            return false;
        connection.written += static_cast<std::size_t>(sent);
    }
    // The client may still be sending a body that was refused unread: closing now would reset the
    // connection and could lose the answer, so wait a little for the client to close first.
    ::shutdown(connection.sock, SHUT_WR);
    connection.answer.clear();
    connection.phase = Connection::Phase::Draining;
    // Bounds the drain, so a client that keeps its side open is cut off by the I/O loop when this
    // time passes.
    connection.until = now + std::chrono::milliseconds(std::max(0, limits_.idleTimeoutMs));
    return true;
}

} // namespace gameserver
