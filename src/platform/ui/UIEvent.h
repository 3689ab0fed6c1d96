/*
 * Keeps a list of callbacks under numeric ids and calls those in the list with the given
 * arguments.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners called in the order they were added. Adding or removing during Invoke affects the
// next Invoke only.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener listener)
    {
        // Ids start at 1 and are not reused after a removal.
        listeners_.push_back({ ++nextId_, std::move(listener) });
        return nextId_;
    }
    void RemoveListener(std::uint64_t id)
    {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args)
    {
        // The copy keeps the loop valid while listeners change the list. One added meanwhile is
        // not in it; one removed before its turn fails the check below and is skipped.
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            const bool stillThere
                = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere)
                entry.listener(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::uint64_t nextId_ = 0;
};

} // namespace engine
