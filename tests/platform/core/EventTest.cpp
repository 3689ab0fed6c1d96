/*
 * Checks what an Event does when its handlers change the subscriber list or invoke it again, and
 * how a Subscription's lifetime controls its handler. A handler stays registered as long as its
 * Subscription lives, so the tests keep them in variables declared outside the handlers.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(EventTest, SubscriptionsChangingDuringInvokeTakeEffectAsDocumented)
{
    engine::Event<int> event;
    std::vector<std::string> calls;
    std::optional<engine::Subscription> second;
    std::optional<engine::Subscription> late;
    engine::Subscription self;
    auto first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Removed before its turn, the second handler is skipped in the Invoke already under way.
        second.reset();
        if (!late)
            late = event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    self = event.Subscribe([&](int) {
        calls.push_back("self");
        self.Reset();
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string> { "first 1", "self" }));
    // What remains is the first handler and the late one, which was added during the Invoke and is
    // first called by the next.
    EXPECT_EQ(event.Count(), 2u);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string> { "first 2", "late 2" }));
}

TEST(EventTest, ASubscriptionUnsubscribesWhenDestroyedAndMayOutliveTheEvent)
{
    int calls = 0;
    engine::Subscription outliving;
    {
        engine::Event<> event;
        {
            auto scoped = event.Subscribe([&] { ++calls; });
            event.Invoke();
        }
        event.Invoke();
        outliving = event.Subscribe([&] { ++calls; });
        // Moving the subscription away and back must leave exactly one registration.
        auto moved = std::move(outliving);
        outliving = std::move(moved);
        event.Invoke();
        EXPECT_EQ(event.Count(), 1u);
    }
    // The event is already gone, so this must not reach for it. The two calls came from the first
    // and the last Invoke.
    outliving.Reset();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ANestedInvokeSeesTheSameHandlers)
{
    engine::Event<int> event;
    std::vector<int> seen;
    auto sub = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 2)
            event.Invoke(depth + 1);
    });
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int> { 0, 1, 2 }));
}

} // namespace
