/*
 * Checks easing curves, single tweens and sequences on a hand-driven clock. The fixture ties a
 * tween manager to the loop, and its helper tweens a float member through a getter and a setter.
 * Tests build a tween, run frames of a known length and compare the value or the recorded
 * callbacks. Delay, loops, time scale, kill, completion, target lifetime and awaiting are covered
 * for tweens, and sequences are tested for timeline order, long frames and replay.
 */
#include "platform/anim/Tween.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/TaskScope.h"

#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public testsupport::LoopFixture {
protected:
    TweenManager tweens { loop };
    float value = 0;

    // The tween reads and writes the fixture's value through these lambdas. The start is not an
    // argument: it is read from the getter when the tween starts.
    Tween Value(float to, float seconds)
    {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, seconds);
    }
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPointsOfEveryCurve)
{
    // Points worked out by hand. In and Out forms mirror each other, so their values at 0.5 add up
    // to 1, as in 0.234375 + 0.765625 for bounce. Back and elastic leave the range 0 to 1 on the
    // way.
    const EaseCase cases[] = {
        { Ease::Linear, 0.25f, 0.25f },
        { Ease::InQuad, 0.5f, 0.25f },
        { Ease::OutQuad, 0.5f, 0.75f },
        { Ease::InOutQuad, 0.25f, 0.125f },
        { Ease::InOutQuad, 0.75f, 0.875f },
        { Ease::InCubic, 0.5f, 0.125f },
        { Ease::OutCubic, 0.5f, 0.875f },
        { Ease::InOutCubic, 0.25f, 0.0625f },
        { Ease::InQuart, 0.5f, 0.0625f },
        { Ease::OutQuart, 0.5f, 0.9375f },
        { Ease::InOutQuart, 0.25f, 0.03125f },
        { Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4) },
        { Ease::OutSine, 0.5f, std::sin(3.14159265f / 4) },
        { Ease::InOutSine, 0.5f, 0.5f },
        { Ease::InBack, 0.5f, -0.0876975f },
        { Ease::OutBack, 0.5f, 1.0876975f },
        { Ease::OutElastic, 0.5f, 1.015625f },
        { Ease::InElastic, 0.5f, -0.015625f },
        { Ease::OutBounce, 0.5f, 0.765625f },
        { Ease::InBounce, 0.5f, 0.234375f },
        { Ease::InOutBounce, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease);
    // Walks the enum by number, so it relies on InOutBounce being the last value; an ease added
    // after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << "ease " << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << "ease " << e;
    }
}

TEST_F(TweenTest, FollowsItsEaseFrameByFrameOnTheManualClock)
{
    for (Ease ease : { Ease::Linear, Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBack, Ease::OutBounce }) {
        value = 2;
        // The returned handle is dropped; the manager keeps the tween running without it.
        Value(12, 1).SetEase(ease);
        for (int frame = 1; frame <= 10; ++frame) {
            RunFrames(1, 0.1);
            // For InQuad at frame 5 this is 2 + 10 * 0.25 = 4.5.
            EXPECT_NEAR(value, 2 + 10 * Evaluate(ease, 0.1f * static_cast<float>(frame)), 1e-3f)
                << "ease " << static_cast<int>(ease) << " frame " << frame;
        }
        // Ten steps of 0.1 may add up to slightly less than 1, so one more frame makes sure the
        // tween has ended on its exact target.
        RunFrames(1, 0.1);
        EXPECT_FLOAT_EQ(value, 12);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds)
{
    Value(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    RunFrames(3, 0.1);
    EXPECT_FLOAT_EQ(value, 0);
    value = 4; // changed during the delay: the tween starts from here
    RunFrames(3, 0.1); // 0.6 s: 0.1 s into the tween
    // 4 + (10 - 4) * 0.1 = 4.6; a start value read at creation would have given 1.
    EXPECT_NEAR(value, 4.6f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    std::vector<float> restart, yoyo;
    float a = 0, b = 0;
    int steps = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, 0.5);
        restart.push_back(a);
        yoyo.push_back(b);
    }
    // At 1 s the first pass ends and the value is already back at the start, 0. After the last
    // pass there is no restart, so it stays at 1.
    EXPECT_EQ(restart, (std::vector<float> { 0.5f, 0, 0.5f, 1 }));
    // The second pass runs backwards, so a tween with two yoyo loops ends where it began.
    EXPECT_EQ(yoyo, (std::vector<float> { 0.5f, 1, 0.5f, 0 }));
    // The step callback runs at the end of both passes, the last one included.
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, ScaledTimeFollowsTheTimeScaleAndUnscaledIgnoresIt)
{
    float scaled = 0, unscaled = 0;
    tweens.timeScale = 0.5f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenTime::Unscaled);
    RunFrames(4, 0.1);
    // 0.4 s of frames count as 0.2 s at half speed; the unscaled tween sees the full 0.4 s.
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-4f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd)
{
    std::vector<std::string> calls;
    auto killed = Value(10, 1).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    RunFrames(2, 0.1);
    killed.Kill();
    RunFrames(2, 0.1);
    // The value stays at 10 * 0.2 = 2; Kill neither finishes the move nor undoes it.
    EXPECT_NEAR(value, 2, 1e-4f);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string> { "kill" }));

    calls.clear();
    auto completed = Value(20, 1).OnComplete([&] { calls.push_back("complete"); });
    // Complete works at once, without a frame: it sets the end value and runs the completion
    // callback before returning.
    completed.Complete();
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_TRUE(completed.IsComplete());
    EXPECT_EQ(calls, (std::vector<std::string> { "complete" }));
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallbacks)
{
    // Gives the test a way to mark an Object as destroyed while its memory stays valid on the
    // stack.
    struct Target : Object {
        void Destroy() { MarkDestroyed(); }
    } target;
    bool completed = false;
    Value(10, 1).SetTarget(target).OnComplete([&] { completed = true; });
    RunFrames(2, 0.1);
    target.Destroy();
    // 2 s, well past the tween's 1 s, so a tween still alive would have reached 10 and called
    // back.
    RunFrames(20, 0.1);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 10);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The tween is taken by value, so the coroutine keeps its own handle across the suspension. The
// log is a plain pointer and must outlive the task.
Task<> AwaitTween(Tween tween, std::vector<std::string>* log)
{
    log->push_back("waiting");
    // If the tween is killed, the wait ends in cancellation and the line below does not run.
    co_await tween.AsyncWaitForCompletion();
    log->push_back("done");
}

TEST_F(TweenTest, CompletionIsAnAwaitableTaskAndAKillCancelsIt)
{
    std::vector<std::string> log;
    TaskScope scope;
    scope.Run(AwaitTween(Value(1, 0.3f), &log));
    RunFrames(2, 0.1);
    EXPECT_EQ(log, (std::vector<std::string> { "waiting" }));
    // The third frame reaches 0.3 s, and the waiting coroutine resumes within that same frame.
    RunFrames(1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string> { "waiting", "done" }));

    log.clear();
    auto tween = Value(2, 1);
    auto task = AwaitTween(tween, &log);
    tween.Kill();
    RunFrames(20, 0.1);
    // The kill reaches the task as a cancellation, not as a normal finish, so "done" is missing
    // from the log.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(log, (std::vector<std::string> { "waiting" }));
}

TEST_F(TweenTest, SequenceRunsItsItemsAndCallbacksInTimelineOrder)
{
    std::vector<std::string> calls;
    float a = 0, b = 0;
    auto tweenA = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f).OnComplete([&] {
        calls.push_back("a done");
    });
    auto tweenB = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.3f)
                      .OnStart([&] { calls.push_back("b start"); })
                      .OnComplete([&] { calls.push_back("b done"); });
    auto sequence = Tweens::CreateSequence();
    // Timeline: "first" at 0, tweenA from 0 to 0.5, a gap until 0.7, then the callback and tweenB
    // together from 0.7 to 1.0. InsertCallback takes an absolute time and does not move the other
    // items.
    sequence.AppendCallback([&] { calls.push_back("first"); })
        .Append(tweenA)
        .AppendInterval(0.2f)
        .AppendCallback([&] { calls.push_back("after interval"); })
        .Join(tweenB)
        .InsertCallback(0.25f, [&] { calls.push_back("inserted"); });
    sequence.OnComplete([&] { calls.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    RunFrames(3, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "inserted" }));
    RunFrames(3, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "inserted", "a done" }));
    EXPECT_FLOAT_EQ(a, 1);
    // 0.6 s falls inside the interval, so tweenB has not started.
    EXPECT_FLOAT_EQ(b, 0);
    RunFrames(5, 0.1);
    EXPECT_EQ(calls,
        (std::vector<std::string> {
            "first", "inserted", "a done", "after interval", "b start", "b done", "sequence done" }));
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(TweenTest, OneLongFrameStillRunsEveryCallbackInOrder)
{
    std::vector<int> calls;
    auto sequence = Tweens::CreateSequence();
    for (int i = 0; i < 5; ++i)
        sequence.AppendCallback([&calls, i] { calls.push_back(i); }).AppendInterval(0.1f);
    // A single 5 s frame passes the whole 0.5 s timeline; callbacks skipped over in one step must
    // still run, in order.
    RunFrames(1, 5);
    EXPECT_EQ(calls, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, ARestartingSequenceReplaysFromItsStart)
{
    int callbacks = 0;
    value = 0;
    auto sequence = Tweens::CreateSequence();
    sequence.Append(Value(1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    // One pass is 0.5 s, since the callback takes no time, so the two passes end at 1 s.
    sequence.SetLoops(2);
    RunFrames(3, 0.25);
    // The second pass starts from 0 again and not from the 1 reached before: 0.25 of 0.5 s is
    // halfway.
    EXPECT_NEAR(value, 0.5f, 1e-4f); // 0.75 s: a quarter second into the second loop
    RunFrames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 1);
    // The callback at the end of the pass runs once per loop.
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, AStartedTweenCannotJoinASequence)
{
    testsupport::LogCapture logs;
    auto running = Value(1, 1);
    RunFrames(1, 0.1);
    auto sequence = Tweens::CreateSequence();
    sequence.Append(running);
    // The refused tween adds nothing to the timeline, so the sequence stays empty and the reason
    // is logged.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0);
    EXPECT_TRUE(logs.Contains("sequence"));
    RunFrames(1, 0.1);
    // No ease was set, so OutQuad is the default: at 0.2 it gives 1 - 0.8 * 0.8 = 0.36.
    EXPECT_NEAR(value, Evaluate(Ease::OutQuad, 0.2f), 1e-4f); // still runs on its own
}

} // namespace
} // namespace engine
