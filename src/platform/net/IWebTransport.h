#pragma once

#include "platform/core/Task.h"
#include "platform/net/WebRecords.h"

namespace engine {

// Sends web requests. Answers arrive on the main thread; a failure to reach the server is an
// answer with isNetworkError set, never an exception.
class IWebTransport {
public:
    virtual ~IWebTransport() = default;
    virtual Task<WebResponse> Send(WebRequest request) = 0;
};

} // namespace engine
