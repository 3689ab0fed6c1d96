#pragma once

#include "platform/core/Log.h"

namespace orvani {

// The engine log handler the facade installs: every line goes on to the handler that was in force
// before; exception lines are also reported to crash reporting once the cloud SDK is ready. Only
// exceptions are reported, never error or warning lines.
class SDKLogHandler {
public:
    explicit SDKLogHandler(engine::Log::Handler defaultLogHandler);

    void operator()(engine::LogLevel level, std::string_view message) const;

    const engine::Log::Handler& DefaultLogHandler() const { return defaultLogHandler; }

private:
    engine::Log::Handler defaultLogHandler;
};

} // namespace orvani
