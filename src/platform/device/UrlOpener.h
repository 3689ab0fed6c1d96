#pragma once

#include <string>
#include <vector>

namespace engine {

// Opening a URL in the system's browser. The game only records the request; the desktop backend
// takes the pending ones each frame and hands them to the system.
class UrlOpener {
public:
    static UrlOpener& Current();

    // An empty URL is refused with an error line.
    void OpenUrl(std::string url);

    const std::vector<std::string>& Pending() const { return pending_; }
    // The pending requests in the order made; none remain afterwards.
    std::vector<std::string> TakePending();

private:
    std::vector<std::string> pending_;
};

} // namespace engine
