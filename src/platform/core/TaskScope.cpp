#include "platform/core/TaskScope.h"

#include "platform/core/Log.h"

namespace engine {

TaskScope::~TaskScope()
{
    Clear();
}

void TaskScope::Run(Task<> task)
{
    if (!task.Valid())
        return;
    if (task.IsCompleted()) {
        if (task.IsFaulted())
            Log::Exception(task.Exception());
        return;
    }
    tasks_.push_back({ this, std::move(task), {} });
    auto it = std::prev(tasks_.end());
    it->self = it;
    detail::TaskAccess::OnDone(it->task, &TaskScope::OnDone, &*it);
}

void TaskScope::Cancel()
{
    Clear();
    source_ = CancellationTokenSource();
}

void TaskScope::OnDone(void* context) noexcept
{
    auto* entry = static_cast<Entry*>(context);
    TaskScope* scope = entry->scope;
    if (entry->task.IsFaulted()) {
        try {
            Log::Exception(entry->task.Exception());
        } catch (...) { }
    }
    if (scope->clearing_)
        return;
    // The frame goes last: its parameters may hold the scope's owner, so destroying it may destroy
    // the scope.
    Task<> finished = std::move(entry->task);
    scope->tasks_.erase(entry->self);
}

void TaskScope::Clear()
{
    clearing_ = true;
    // Waits on the token end as cancelled first, so no frame is resumed while the rest are destroyed.
    source_.Cancel();
    while (!tasks_.empty()) {
        auto doomed = std::move(tasks_);
        tasks_.clear();
        doomed.clear();
    }
    clearing_ = false;
}

} // namespace engine
