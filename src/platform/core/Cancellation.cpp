/*
 * Lets a source tell its tokens' holders that work is cancelled. Source and tokens share one state
 * with the flag and the callback queue; Register appends to the queue, and Cancel sets the flag
 * and empties it from the front. A registration refers to the state weakly and takes its own
 * callback out again on Reset.
 */
#include "platform/core/Cancellation.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace engine {

namespace detail {

struct CancellationState {
    bool cancelled = false;
    // Raised before use, so the first id is 1 and 0 can mark an empty registration.
    std::uint64_t nextId = 0;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> callbacks;

    void Remove(std::uint64_t id)
    {
        // Ids grow and are appended at the back, so the queue stays sorted for a binary search.
        // The id of a callback that already ran is simply not found.
        auto it = std::lower_bound(
            callbacks.begin(), callbacks.end(), id, [](const auto& entry, std::uint64_t v) { return entry.first < v; });
        if (it != callbacks.end() && it->first == id)
            callbacks.erase(it);
    }
};

} // namespace detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
    : state_(std::move(state))
    , id_(id)
{ }

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_))
    , id_(std::exchange(other.id_, 0))
{ }

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other) {
        // The callback registered here before must be removed first, or its id would be lost.
        Reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationRegistration::Reset()
{
    if (id_ == 0)
        return;
    if (auto state = state_.lock())
        state->Remove(id_);
    state_.reset();
    id_ = 0;
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state)
    : state_(std::move(state))
{ }

bool CancellationToken::IsCancellationRequested() const
{
    return state_ && state_->cancelled;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const
{
    // A token without a source can't be cancelled, so the callback is dropped.
    if (!state_)
        return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    const auto id = ++state_->nextId;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<detail::CancellationState>())
{ }

void CancellationTokenSource::Cancel()
{
    // A callback may destroy this source, so the state is held here.
    auto state = state_;
    if (state->cancelled)
        return;
    // Set before the callbacks run, so a nested Cancel returns at once and a nested Register calls
    // back immediately.
    state->cancelled = true;
    while (!state->callbacks.empty()) {
        // Taken off the queue before the call, so the callback may reset its own or other
        // registrations.
        auto callback = std::move(state->callbacks.front().second);
        state->callbacks.pop_front();
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

bool CancellationTokenSource::IsCancellationRequested() const
{
    return state_->cancelled;
}

CancellationToken CancellationTokenSource::Token() const
{
    return CancellationToken(state_);
}

} // namespace engine
