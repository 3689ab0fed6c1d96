/*
 * Keeps one process-wide quit request, which Take reports once and clears.
 */
#include "platform/device/QuitRequest.h"

#include <utility>

namespace engine {

QuitRequest& QuitRequest::Current()
{
    static QuitRequest request;
    return request;
}

bool QuitRequest::Take()
{
    return std::exchange(pending_, false);
}

} // namespace engine
