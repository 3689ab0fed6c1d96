/*
 * Queues URLs on one process-wide object until a consumer takes them; std::exchange hands over the
 * whole list and leaves an empty one.
 */
#include "platform/device/UrlOpener.h"

#include "platform/core/Log.h"

#include <utility>

namespace engine {

UrlOpener& UrlOpener::Current()
{
    static UrlOpener opener;
    return opener;
}

void UrlOpener::OpenUrl(std::string url)
{
    if (url.empty()) {
        Log::Error("Cannot open an empty URL");
        return;
    }
    pending_.push_back(std::move(url));
}

std::vector<std::string> UrlOpener::TakePending()
{
    return std::exchange(pending_, {});
}

} // namespace engine
