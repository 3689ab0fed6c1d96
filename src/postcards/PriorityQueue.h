#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumvale {

// A list kept in order by a three-way comparer (above 0: the first argument sorts after the
// second); the front is the head. An item is appended and bubbled forward past every item
// greater than it, so items that compare equal keep their order of arrival.
template <class T> class PriorityQueue {
public:
    using Comparer = std::function<int(const T&, const T&)>;

    PriorityQueue()
        : PriorityQueue(0, DefaultComparer())
    { }
    explicit PriorityQueue(Comparer comparer)
        : PriorityQueue(0, std::move(comparer))
    { }
    explicit PriorityQueue(std::size_t capacity)
        : PriorityQueue(capacity, DefaultComparer())
    { }
    PriorityQueue(std::size_t capacity, Comparer comparer)
        : comparer_(std::move(comparer))
    {
        items_.reserve(capacity);
    }

    void Enqueue(T item)
    {
        items_.push_back(std::move(item));
        for (auto i = items_.size() - 1; i > 0 && comparer_(items_[i - 1], items_[i]) > 0; --i)
            std::swap(items_[i - 1], items_[i]);
    }
    template <class Range> void EnqueueRange(const Range& items)
    {
        for (const auto& item : items)
            Enqueue(item);
    }
    // Both throw std::out_of_range on an empty queue.
    const T& Peek() const
    {
        RequireItems();
        return items_.front();
    }
    T Dequeue()
    {
        RequireItems();
        T head = std::move(items_.front());
        items_.erase(items_.begin());
        return head;
    }

    std::size_t Count() const { return items_.size(); }
    bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    // Removes the first item equal to it; false when there is none.
    bool Remove(const T& item)
    {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end())
            return false;
        items_.erase(it);
        return true;
    }
    void Clear() { items_.clear(); }
    const std::vector<T>& Items() const { return items_; }

private:
    static Comparer DefaultComparer()
    {
        return [](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); };
    }
    void RequireItems() const
    {
        if (items_.empty())
            throw std::out_of_range("the priority queue is empty");
    }

    Comparer comparer_;
    std::vector<T> items_;
};

} // namespace lumvale
