#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gameserver {

struct FramingLimits {
    // The request line and headers together; more is answered 431.
    std::size_t maxHeadBytes = 32 * 1024;
    // Header lines; more are answered 431.
    std::size_t maxHeaders = 100;
    // A larger Content-Length is answered 413 before the body is read.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
};

// Collects one request's bytes as they arrive, so that a worker takes a request only once all of it
// is here. Only what framing needs is read: the end of the headers, their size and count, and the
// body's length.
class RequestFraming {
public:
    enum class State { Reading, Complete, Refused };

    explicit RequestFraming(FramingLimits limits);

    // Takes the bytes that arrived; bytes past the request are dropped (one request a connection).
    State Add(std::string_view bytes);
    State Current() const { return state_; }
    bool Started() const { return !bytes_.empty(); }

    // The whole request, once Complete.
    std::string& Bytes() { return bytes_; }
    std::string_view Method() const { return method_; }
    // The request target's path, not yet percent-decoded.
    std::string_view Path() const { return path_; }

    // Once Refused: the status and the message of the answer.
    int RefusalStatus() const { return refusalStatus_; }
    const std::string& RefusalMessage() const { return refusalMessage_; }

private:
    State Refuse(int status, std::string message);
    State ReadHead(std::size_t headEnd);

    const FramingLimits limits_;
    State state_ = State::Reading;
    std::string bytes_;
    std::size_t scanned_ = 0;
    std::size_t headBytes_ = 0;
    std::size_t bodyBytes_ = 0;
    std::string method_;
    std::string path_;
    int refusalStatus_ = 0;
    std::string refusalMessage_;
};

} // namespace gameserver
