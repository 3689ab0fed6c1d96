#pragma once

#include "gameserver/ForcedAnswers.h"

#include <chrono>
#include <optional>
#include <stdexcept>

namespace gameserver {

// What a worker knows of the request it handles: when its time is up, and the answer forced for it
// when it arrived.
struct RequestContext {
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::optional<ForcedAnswer> forced;
};

// The request's time is up: the work stops and the request is answered 503.
struct DeadlinePassed : std::runtime_error {
    DeadlinePassed()
        : std::runtime_error("the request's time is up")
    { }
};

// Makes a context the current thread's while it lives; the one before comes back after.
class RequestScope {
public:
    explicit RequestScope(RequestContext context);
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    // The current thread's context; without a scope, one with neither deadline nor forced answer.
    static const RequestContext& Current();

private:
    RequestContext context_;
    const RequestContext* previous_;
};

bool TimeIsUp();
// Throws DeadlinePassed once the current request's time is up.
void CheckTime();

} // namespace gameserver
