#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Vectors lent out and taken back, so a walk that runs every frame keeps its capacity instead of
// allocating. A lender may be called again while a lease is out (a callback that activates more
// objects): each nested call takes the next buffer, and a deque keeps the lent ones in place.
template <class T> class ScratchBuffers {
public:
    class Lease {
    public:
        explicit Lease(ScratchBuffers& owner)
            : owner_(owner)
            , items_(owner.Next())
        { }
        ~Lease()
        {
            items_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() const { return items_; }
        std::vector<T>* operator->() const { return &items_; }

    private:
        ScratchBuffers& owner_;
        std::vector<T>& items_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<T>& Next()
    {
        if (depth_ == buffers_.size())
            buffers_.emplace_back();
        return buffers_[depth_++];
    }

    std::deque<std::vector<T>> buffers_;
    std::size_t depth_ = 0;
};

} // namespace engine
