#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace engine::detail {

// Every suspending await allocates a coroutine frame and often a completion state, and frees them
// moments later. Blocks are kept per size class on the freeing thread and handed out again, so the
// common await does not go through malloc. Blocks on a free list are poisoned for the address
// sanitizer, so a dangling frame is still caught while its block waits for reuse.
class FramePool {
public:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t Classes = 8;
    // Enough for the waits in flight during a busy frame; a burst beyond it goes back to malloc.
    static constexpr std::uint32_t MaxFreePerClass = 64;

    static void* Allocate(std::size_t size)
    {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= Classes)
            return ::operator new(size);
        Block*& head = lists.free[sizeClass];
        if (Block* block = head) {
            ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
            head = block->next;
            --lists.count[sizeClass];
            return block;
        }
        return ::operator new(BlockSize(sizeClass));
    }

    static void Deallocate(void* pointer, std::size_t size) noexcept
    {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= Classes) {
            ::operator delete(pointer, size);
            return;
        }
        if ((lists.state != State::Open && !Open()) || lists.count[sizeClass] >= MaxFreePerClass) {
            ::operator delete(pointer, BlockSize(sizeClass));
            return;
        }
        auto* block = static_cast<Block*>(pointer);
        block->next = lists.free[sizeClass];
        lists.free[sizeClass] = block;
        ++lists.count[sizeClass];
        ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass));
    }

private:
    struct Block {
        Block* next;
    };
    enum class State : std::uint8_t { Unused, Open, Closed };

    // Plain data, so the lists stay usable by frames freed while the thread's objects are destroyed.
    struct Lists {
        Block* free[Classes];
        std::uint32_t count[Classes];
        State state;
    };

    // Gives the thread's blocks back when it ends; later frees go straight to the heap.
    struct Reaper {
        ~Reaper() noexcept
        {
            lists.state = State::Closed;
            for (std::size_t sizeClass = 0; sizeClass < Classes; ++sizeClass) {
                while (Block* block = lists.free[sizeClass]) {
                    ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
                    lists.free[sizeClass] = block->next;
                    ::operator delete(block, BlockSize(sizeClass));
                }
                lists.count[sizeClass] = 0;
            }
        }
    };

    static constexpr std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }
    static constexpr std::size_t BlockSize(std::size_t sizeClass) { return (sizeClass + 1) * Granule; }

    static bool Open() noexcept
    {
        if (lists.state == State::Closed)
            return false;
        static thread_local Reaper reaper;
        (void)reaper;
        lists.state = State::Open;
        return true;
    }

    static inline thread_local Lists lists {};
};

// Hands std::allocate_shared the pool, for states that live as briefly as the frames awaiting them.
template <class T> struct FramePoolAllocator {
    using value_type = T;

    FramePoolAllocator() = default;
    template <class U> FramePoolAllocator(const FramePoolAllocator<U>&) noexcept { }

    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    T* allocate(std::size_t count) { return static_cast<T*>(FramePool::Allocate(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t count) noexcept { FramePool::Deallocate(pointer, count * sizeof(T)); }

    template <class U> bool operator==(const FramePoolAllocator<U>&) const noexcept { return true; }
};

} // namespace engine::detail
