#include "services/storage/SaveFailureNotice.h"

#include "platform/device/AtomicFile.h"

namespace orvani {

namespace {
// Runs told so far in this process.
std::uint64_t& ToldRuns()
{
    static std::uint64_t told = 0;
    return told;
}
} // namespace

SaveFailureNotice::SaveFailureNotice(engine::FrameLoop& loop)
    // Polled: a write on the background writer's thread cannot reach the loop otherwise.
    : tick_(loop.AddTick([this] { Check(); }))
{ }

void SaveFailureNotice::Check()
{
    const auto runs = engine::AtomicFile::FailureRuns();
    if (runs == ToldRuns())
        return;
    ToldRuns() = runs;
    SavingFailed.Invoke();
}

} // namespace orvani
