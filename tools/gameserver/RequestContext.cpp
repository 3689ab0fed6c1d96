#include "gameserver/RequestContext.h"

namespace gameserver {

namespace {

const RequestContext none {};
thread_local const RequestContext* current = &none;

} // namespace

RequestScope::RequestScope(RequestContext context)
    : context_(std::move(context))
    , previous_(current)
{
    current = &context_;
}

RequestScope::~RequestScope()
{
    current = previous_;
}

const RequestContext& RequestScope::Current()
{
    return *current;
}

bool TimeIsUp()
{
    return current->deadline && std::chrono::steady_clock::now() >= *current->deadline;
}

void CheckTime()
{
    if (TimeIsUp())
        throw DeadlinePassed();
}

} // namespace gameserver
