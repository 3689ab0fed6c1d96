#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/net/IWebTransport.h"

#include <cstddef>
#include <memory>

namespace engine {

// Web requests over libcurl's multi interface. A tick on the frame loop advances every transfer
// once per frame, so answers and progress arrive on the main thread and no thread is started.
// Destroying the transport cancels the requests still running.
class CurlTransport final : public IWebTransport {
public:
    explicit CurlTransport(FrameLoop& loop);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // An answer held in memory (every one but a download's body) that grows past this is cut off
    // as a network error, so a broken or hostile server cannot fill the memory.
    static constexpr std::size_t MaxTextBytes = std::size_t { 16 } << 20;

    Task<WebResponse> Send(WebRequest request) override;

    std::size_t PendingCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    FrameLoop::Registration tick_;
};

} // namespace engine
