/*
 * Calls a list of handlers that may themselves subscribe, unsubscribe or destroy the event during
 * the call. The event owns its core, a running Invoke shares that ownership, and a Subscription
 * holds only a weak reference and an id. Removal erases the entry when nothing is running, and
 * otherwise marks it dead until the outermost Invoke compacts the list. No lock guards the core,
 * so threads must not use it concurrently.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Hides the handler's argument types, so one Subscription type serves every Event instantiation.
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Unsubscribes when destroyed or reset; safe after the event is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id)
        : core_(std::move(core))
        , id_(id)
    { }
    Subscription(Subscription&& other) noexcept
        : core_(std::move(other.core_))
        , id_(std::exchange(other.id_, 0))
    { }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            // The handler held so far is unsubscribed first; overwriting core_ and id_ directly
            // would leave it subscribed with no owner.
            Reset();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (id_ == 0)
            return;
        // The lock fails once the event and its running Invokes have released the core, and then
        // there is nothing to remove.
        if (auto core = core_.lock())
            core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    explicit operator bool() const { return id_ != 0; }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    std::uint64_t id_ = 0;
};

// A multicast event. Handlers run in subscription order; one subscribed during Invoke first runs on
// the next Invoke, one unsubscribed during Invoke is not called again.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event()
        : core_(std::make_shared<Core>())
    { }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        // Ids start at 1 because 0 marks an empty Subscription. They only grow and are appended,
        // which keeps entries sorted for the binary search in Remove.
        auto id = ++core_->nextId;
        core_->entries.push_back({ id, std::move(handler) });
        return Subscription(core_, id);
    }

    void Invoke(Args... args) const
    {
        // This extra reference keeps the core alive if a handler destroys the event.
        auto core = core_;
        ++core->depth;
        // Runs on a throwing handler too, so depth is restored on each exit and only the outermost
        // Invoke compacts.
        struct Leave {
            Core& core;
            ~Leave()
            {
                if (--core.depth == 0)
                    core.Compact();
            }
        } leave { *core };
        // Fixing the count leaves out handlers added during this call. Indices stay valid because
        // nothing is erased while depth is above zero.
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (core->entries[i].alive)
                core->entries[i].handler(args...);
        }
    }

    std::size_t Count() const { return core_->entries.size() - core_->removed; }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool alive = true;
    };

    // A deque keeps a running handler in place while others subscribe; removed entries are dropped
    // once no Invoke is running.
    struct Core final : detail::EventCoreBase {
        std::deque<Entry> entries;
        std::uint64_t nextId = 0;
        int depth = 0;
        std::size_t removed = 0;

        void Remove(std::uint64_t id) override
        {
            auto it = std::lower_bound(
                entries.begin(), entries.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
            if (it == entries.end() || it->id != id || !it->alive)
                return;
            if (depth > 0) {
                // Erasing now would shift the indices of a running Invoke and could destroy the
                // handler being executed.
                it->alive = false;
                ++removed;
            } else {
                entries.erase(it);
            }
        }

        void Compact()
        {
            if (removed == 0)
                return;
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
            removed = 0;
        }
    };

    std::shared_ptr<Core> core_;
};

} // namespace engine
