#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct CancellationState;
}

// Unregisters its callback when destroyed or reset.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Reset(); }

    void Reset();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A cheap copyable view of a source's cancellation. The default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Runs the callback once on Cancel(); runs it at once when cancellation was already requested.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // Runs the registered callbacks in registration order; later calls do nothing. A callback that
    // throws is logged and the rest still run.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace engine
