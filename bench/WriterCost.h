#pragma once

#include "platform/device/FileWriter.h"

#include <ctime>

namespace benchsupport {

// The CPU the key writer spends beside the main thread: the process's CPU time less the calling
// thread's, from Start until Stop has flushed the writer.
class WriterCost {
public:
    void Start() { others_ = OtherThreadsSeconds(); }
    // Seconds of the writer's CPU since Start.
    double Stop()
    {
        engine::FileWriter::Shared().Flush();
        return OtherThreadsSeconds() - others_;
    }

private:
    static double Seconds(clockid_t clock)
    {
        timespec now {};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    static double OtherThreadsSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID) - Seconds(CLOCK_THREAD_CPUTIME_ID); }

    double others_ = 0;
};

} // namespace benchsupport
