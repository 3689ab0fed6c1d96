/*
 * Keeps the loop's state in one shared Impl that RunFrame takes through its stages, while
 * registrations and FrameLoopAccess hold weak references and may outlive the loop. Handler entries
 * and timers draw ids from one counter; a timer sits in a map by id and also in one of two queues
 * ordered by due time. Handlers, callbacks and the render hook run through Guarded, so one that
 * throws is logged and the frame goes on. Nothing here takes a lock, so use from another thread
 * needs outside synchronisation.
 */
#include "platform/core/FrameLoop.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

FrameLoop* current = nullptr;

// Timers due within this margin count as due, so n frames of dt reach a delay of n * dt.
constexpr double DueMargin = 1e-9;

// ListCount sizes Impl::lists, so it must stay last.
enum ListIndex { InputList, TickList, LateTickList, EndOfFrameList, ListCount };

// Stops exceptions at the call. One that escaped would leave inFrame set, and RunFrame would then
// throw from that point on.
template <class F> void Guarded(F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

struct FrameLoop::Impl {
    explicit Impl(Clock& c)
        : clock(c)
    {
        // CancelTimer stops adding at this size, so putting a node aside never reallocates these
        // vectors.
        spareTimers.reserve(MaxSpareTimers);
        spareQueueEntries.reserve(MaxSpareTimers);
    }

    int targetFrameRate = 60;

    struct Entry {
        // Ascending within a list, because entries are appended with a growing id; Remove's binary
        // search relies on it.
        std::uint64_t id;
        std::function<void()> handler;
        bool alive = true;
    };

    // A deque keeps a running entry in place while entries are added; removed entries are dropped
    // once the list is not running.
    struct List {
        std::deque<Entry> entries;
        bool running = false;
        // Entries marked dead during a run and still waiting to be erased by Run.
        std::size_t removed = 0;
    };

    struct Timer {
        // Measured on the clock that kind selects. Together with the id it is the key in the
        // queue, so it must not change while the timer is queued.
        double due;
        TimeKind kind;
        // Earliest frame number that may run the timer; 0 sets no limit.
        std::int64_t notBeforeFrame;
        std::function<void()> callback;
    };

    Clock& clock;
    List lists[ListCount];
    // Incremented before use, so the first id is 1 and 0 can mark an empty Registration.
    std::uint64_t nextId = 0;
    std::function<void()> render;
    std::deque<std::function<void()>> ready;
    std::map<TimerId, Timer> timers;
    // The id as second key puts timers with equal due times in order of creation.
    std::set<std::pair<double, TimerId>> frameTimers;
    std::set<std::pair<double, TimerId>> realTimers;
    // Spent timers' nodes and the due list are kept for the next timers, so a wait repeated every
    // second (the session clock, a poll) allocates nothing once the loop is warm.
    static constexpr std::size_t MaxSpareTimers = 64;
    std::vector<std::map<TimerId, Timer>::node_type> spareTimers;
    std::vector<std::set<std::pair<double, TimerId>>::node_type> spareQueueEntries;
    std::vector<std::pair<double, TimerId>> spareDue;
    std::int64_t frameCount = 0;
    bool inFrame = false;
    bool stopRequested = false;

    Registration Add(const std::shared_ptr<Impl>& self, int list, std::function<void()> handler)
    {
        const auto id = ++nextId;
        lists[list].entries.push_back({ id, std::move(handler) });
        return Registration(self, list, id);
    }

    void Remove(int listIndex, std::uint64_t id)
    {
        auto& list = lists[listIndex];
        auto it = std::lower_bound(
            list.entries.begin(), list.entries.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
        if (it == list.entries.end() || it->id != id || !it->alive)
            return;
        // Erasing during a run would shift the indexes Run is using and could destroy the handler
        // now executing, so the entry is only marked.
        if (list.running) {
            it->alive = false;
            ++list.removed;
        } else {
            list.entries.erase(it);
        }
    }

    void Run(List& list)
    {
        list.running = true;
        // Fixed before the first call: if one of three handlers adds a fourth, the loop still ends
        // after three.
        const std::size_t count = list.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (list.entries[i].alive)
                Guarded(list.entries[i].handler);
        }
        list.running = false;
        if (list.removed > 0) {
            std::erase_if(list.entries, [](const Entry& e) { return !e.alive; });
            list.removed = 0;
        }
    }

    TimerId AddTimer(double due, TimeKind kind, std::int64_t notBeforeFrame, std::function<void()> callback)
    {
        const TimerId id = ++nextId;
        Timer timer { due, kind, notBeforeFrame, std::move(callback) };
        auto& queue = kind == TimeKind::Frame ? frameTimers : realTimers;
        // A timer needs one node of each sort, so both stores must have one before either is used.
        if (spareTimers.empty() || spareQueueEntries.empty()) {
            timers.emplace(id, std::move(timer));
            queue.emplace(due, id);
            return id;
        }
        auto node = std::move(spareTimers.back());
        spareTimers.pop_back();
        // A node's key may be changed only while it is outside the map; reinserting it then needs
        // no allocation.
        node.key() = id;
        node.mapped() = std::move(timer);
        timers.insert(std::move(node));
        auto entry = std::move(spareQueueEntries.back());
        spareQueueEntries.pop_back();
        entry.value() = { due, id };
        queue.insert(std::move(entry));
        return id;
    }

    bool CancelTimer(TimerId id)
    {
        auto it = timers.find(id);
        if (it == timers.end())
            return false;
        // Must come before the map node is extracted, since the kind and due time are read through
        // it.
        auto entry = (it->second.kind == TimeKind::Frame ? frameTimers : realTimers).extract({ it->second.due, id });
        auto node = timers.extract(it);
        // Released after the node is put aside: what the callback holds may cancel other timers.
        const auto callback = std::move(node.mapped().callback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly before
        // the node is stored.
        node.mapped().callback = nullptr;
        if (spareTimers.size() < MaxSpareTimers)
            spareTimers.push_back(std::move(node));
        if (entry && spareQueueEntries.size() < MaxSpareTimers)
            spareQueueEntries.push_back(std::move(entry));
        return true;
    }

    void CollectDue(const std::set<std::pair<double, TimerId>>& queue, double now,
        std::vector<std::pair<double, TimerId>>& due) const
    {
        // The queue is sorted, so the first entry not yet due ends the scan. With the margin, a
        // clock at 0.9999999999 already reaches a due time of 1.0. A timer held back by its frame
        // number is skipped without ending the scan, as later ones may still run.
        for (const auto& entry : queue) {
            if (entry.first > now + DueMargin)
                break;
            if (timers.at(entry.second).notBeforeFrame <= frameCount)
                due.push_back(entry);
        }
    }

    void RunTimers()
    {
        if (timers.empty())
            return;
        // Works on a local list of what is due now, so a timer added by a callback waits for the
        // next frame even with a delay of zero. The list's storage is handed back at the end.
        auto due = std::move(spareDue);
        due.clear();
        CollectDue(frameTimers, clock.Time(), due);
        CollectDue(realTimers, clock.RealtimeSinceStartup(), due);
        std::sort(due.begin(), due.end());
        for (const auto& [when, id] : due) {
            auto it = timers.find(id);
            // A callback earlier in this pass may have cancelled it.
            if (it == timers.end())
                continue;
            // The timer is taken out before its callback runs, so cancelling its own id from
            // inside returns false, and a new timer set there can reuse the nodes.
            auto callback = std::move(it->second.callback);
            CancelTimer(id);
            Guarded(callback);
        }
        spareDue = std::move(due);
    }

    void RunReady()
    {
        if (ready.empty())
            return;
        // Work posted by the batch lands in the emptied queue and runs next frame, so work that
        // posts itself again cannot hold up this one.
        auto batch = std::move(ready);
        ready.clear();
        for (auto& work : batch)
            Guarded(work);
    }
};

FrameLoop::Registration::Registration(std::weak_ptr<Impl> impl, int list, std::uint64_t id)
    : impl_(std::move(impl))
    , list_(list)
    , id_(id)
{ }

FrameLoop::Registration::Registration(Registration&& other) noexcept
    : impl_(std::move(other.impl_))
    , list_(other.list_)
    , id_(std::exchange(other.id_, 0))
{ }

FrameLoop::Registration& FrameLoop::Registration::operator=(Registration&& other) noexcept
{
    // Without this check, self-assignment would remove the entry it is meant to keep.
    if (this != &other) {
        Reset();
        impl_ = std::move(other.impl_);
        list_ = other.list_;
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void FrameLoop::Registration::Reset()
{
    if (id_ == 0)
        return;
    if (auto impl = impl_.lock())
        impl->Remove(list_, id_);
    impl_.reset();
    id_ = 0;
}

// Scopes may nest, and must end in reverse order for the right loop to be restored.
FrameLoop::ScopedCurrent::ScopedCurrent(FrameLoop& loop)
    : previous_(current)
{
    current = &loop;
}

FrameLoop::ScopedCurrent::~ScopedCurrent()
{
    current = previous_;
}

FrameLoop::FrameLoop(Clock& clock)
    : impl_(std::make_shared<Impl>(clock))
{ }

FrameLoop::~FrameLoop()
{
    if (current == this)
        current = nullptr;
}

FrameLoop& FrameLoop::Current()
{
    if (!current)
        throw std::logic_error("no frame loop is installed");
    return *current;
}

FrameLoop* FrameLoop::TryCurrent()
{
    return current;
}

Clock& FrameLoop::GetClock() const
{
    return impl_->clock;
}

void FrameLoop::RunFrame()
{
    auto& impl = *impl_;
    if (impl.inFrame)
        throw std::logic_error("RunFrame called from inside a frame");
    impl.inFrame = true;
    // Raised before the timer pass: a NextFrame timer set during frame 5 holds 6 and is let
    // through once the count gets there.
    ++impl.frameCount;
    impl.clock.BeginFrame();
    impl.Run(impl.lists[InputList]);
    impl.RunTimers();
    impl.RunReady();
    impl.Run(impl.lists[TickList]);
    impl.Run(impl.lists[LateTickList]);
    impl.Run(impl.lists[EndOfFrameList]);
    if (impl.render)
        Guarded(impl.render);
    impl.inFrame = false;
}

void FrameLoop::RunFrames(int n, double dt)
{
    auto* manual = dynamic_cast<ManualClock*>(&impl_->clock);
    if (!manual)
        throw std::logic_error("RunFrames needs a ManualClock");
    for (int i = 0; i < n; ++i) {
        manual->Advance(dt);
        RunFrame();
    }
}

// Paces against a running deadline, so a slightly late frame shortens the next wait. At 60 frames
// per second the period is about 16.7 ms: a 20 ms frame skips the sleep and keeps the deadline,
// while a 40 ms frame is over one period late and resets it to now.
void FrameLoop::Run()
{
    auto& clock = impl_->clock;
    // Clears an earlier request, so a Stop made before Run has no effect.
    impl_->stopRequested = false;
    double next = clock.RealtimeSinceStartup();
    while (!impl_->stopRequested) {
        RunFrame();
        const double frameSeconds = 1.0 / impl_->targetFrameRate;
        next += frameSeconds;
        const double wait = next - clock.RealtimeSinceStartup();
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        else if (wait < -frameSeconds)
            next = clock.RealtimeSinceStartup(); // fell behind: do not try to catch up
    }
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond)
{
    // Run divides by this value.
    if (framesPerSecond <= 0)
        throw std::invalid_argument("frame rate must be positive");
    impl_->targetFrameRate = framesPerSecond;
}

int FrameLoop::TargetFrameRate() const
{
    return impl_->targetFrameRate;
}

// Checked between frames: the current frame and the wait after it still complete.
void FrameLoop::Stop()
{
    impl_->stopRequested = true;
}

FrameLoop::Registration FrameLoop::AddInput(std::function<void()> handler)
{
    return impl_->Add(impl_, InputList, std::move(handler));
}
FrameLoop::Registration FrameLoop::AddTick(std::function<void()> handler)
{
    return impl_->Add(impl_, TickList, std::move(handler));
}
FrameLoop::Registration FrameLoop::AddLateTick(std::function<void()> handler)
{
    return impl_->Add(impl_, LateTickList, std::move(handler));
}
FrameLoop::Registration FrameLoop::AddEndOfFrame(std::function<void()> handler)
{
    return impl_->Add(impl_, EndOfFrameList, std::move(handler));
}

void FrameLoop::SetRender(std::function<void()> render)
{
    impl_->render = std::move(render);
}

// Work posted by an input handler or timer runs in the same frame; from the ready pass or later it
// waits for the next.
void FrameLoop::Post(std::function<void()> work)
{
    impl_->ready.push_back(std::move(work));
}

TimerId FrameLoop::After(double seconds, std::function<void()> callback, TimeKind kind)
{
    const double now = kind == TimeKind::Frame ? impl_->clock.Time() : impl_->clock.RealtimeSinceStartup();
    return impl_->AddTimer(now + seconds, kind, 0, std::move(callback));
}

TimerId FrameLoop::NextFrame(std::function<void()> callback)
{
    return impl_->AddTimer(impl_->clock.Time(), TimeKind::Frame, impl_->frameCount + 1, std::move(callback));
}

bool FrameLoop::CancelTimer(TimerId id)
{
    return impl_->CancelTimer(id);
}

std::int64_t FrameLoop::FrameCount() const
{
    return impl_->frameCount;
}

namespace detail {

// The void type lets a holder track the loop's life without access to the private Impl.
std::weak_ptr<void> FrameLoopAccess::Lifetime(FrameLoop& loop)
{
    return loop.impl_;
}

void FrameLoopAccess::CancelTimer(const std::weak_ptr<void>& lifetime, TimerId id)
{
    // The cast relies on the pointer having come from Lifetime.
    if (auto impl = lifetime.lock())
        static_cast<FrameLoop::Impl*>(impl.get())->CancelTimer(id);
}

} // namespace detail

} // namespace engine
