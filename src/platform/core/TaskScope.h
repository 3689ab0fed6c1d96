#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"

#include <cstddef>
#include <list>

namespace engine {

// Owns work that is not awaited. A task is released as soon as it completes; an exception that escapes
// it goes to Log::Exception. Destroying the scope cancels its token and destroys the frames it still
// holds, which runs their destructors and never resumes them.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    void Run(Task<> task);
    // Cancelled when the scope is destroyed or Cancel() is called; pass it to the waits of its tasks.
    CancellationToken Token() const { return source_.Token(); }
    // Cancels the token and destroys every task still held; the scope stays usable with a fresh token.
    void Cancel();
    std::size_t Count() const { return tasks_.size(); }

private:
    struct Entry {
        TaskScope* scope;
        Task<> task;
        std::list<Entry>::iterator self;
    };

    static void OnDone(void* context) noexcept;
    void Clear();

    CancellationTokenSource source_;
    std::list<Entry> tasks_;
    bool clearing_ = false;
};

} // namespace engine
