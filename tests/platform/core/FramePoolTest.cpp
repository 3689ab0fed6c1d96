#include "platform/core/Task.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::Task;
using engine::TaskCompletionSource;

Task<int> Waits(TaskCompletionSource<int>* source)
{
    co_return co_await source->GetTask();
}

// A thread keeps the frames it frees for reuse. When it ends, they go back to the heap, and so does a
// frame freed later still, by a thread object destroyed after the pool's own (the leak checker and
// the address sanitizer of the test build watch both).
TEST(FramePoolTest, FramesGoBackToTheHeapWhenTheirThreadEnds)
{
    std::thread([] {
        struct Holder {
            TaskCompletionSource<int> source;
            Task<int> task;
        };
        // Made before the first frame is freed, so it is destroyed after the pool lets go of its blocks.
        thread_local Holder late;
        // More waits at once than the pool keeps, so some frames go back to the heap at once.
        std::vector<TaskCompletionSource<int>> sources(200);
        std::vector<Task<int>> tasks;
        for (auto& source : sources)
            tasks.push_back(Waits(&source));
        for (std::size_t i = 0; i < sources.size(); ++i) {
            sources[i].SetResult(static_cast<int>(i));
            EXPECT_EQ(tasks[i].Result(), static_cast<int>(i));
        }
        tasks.clear();
        sources.clear();
        late.task = Waits(&late.source);
    }).join();
}

} // namespace
