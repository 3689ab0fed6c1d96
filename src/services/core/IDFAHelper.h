#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"

#include <string>

namespace orvani {

// The advertising id of the process: asked once, cached after the first answer; the zero id when
// tracking is limited or no answer came.
class IDFAHelper {
public:
    static constexpr const char* ZeroIDFA = "00000000-0000-0000-0000-000000000000";

    static engine::Event<>& ForceRefreshed();

    static std::string Get();
    // The cached id at once; otherwise asks and waits up to 10 s in steps of one second.
    static engine::Task<std::string> GetAsync();
    static engine::Task<std::string> ForceRefresh();

    // Forgets the cached id.
    static void Reset();
};

} // namespace orvani
