/*
 * Tests how a HintWatcher keeps its targets and cooldown, how a HintManager ticks several
 * watchers, and how the hint times are read from JSON. Recording targets log each call they get,
 * and stub watchers log each tick in one shared journal, so the tests compare whole sequences of
 * calls. The fixture supplies the clock and the frame loop, and a log capture counts the errors
 * reported.
 */
#include "onboarding/HintWatcher.h"
#include "onboarding/HintManager.h"
#include "platform/core/DateTime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace lumvale;

// What a target was told, in order: "hint:<kind>" or "stop:<kind>".
class RecordingTarget : public IHintable {
public:
    void Hint(const HintData& data) override { calls.push_back("hint:" + Kind(data)); }
    void StopHint(const HintData& data) override { calls.push_back("stop:" + Kind(data)); }
    // The derived kinds are tried first; anything else, including HintData::Empty(), counts as
    // plain.
    static std::string Kind(const HintData& data)
    {
        if (dynamic_cast<const HintDataProducerItem*>(&data))
            return "producer";
        if (dynamic_cast<const HintDataSellItem*>(&data))
            return "sell";
        return "plain";
    }
    std::vector<std::string> calls;
};

// A view on the scene that can be destroyed while it is a target.
class TargetView final : public engine::Component, public RecordingTarget { };

// Shows when told to; clears or reads the shared flag as its kind does.
class StubWatcher final : public HintWatcher {
public:
    StubWatcher(HintWatcherType type, std::vector<std::string>& journal, bool clears, bool reads)
        : journal_(journal)
        , clears_(clears)
        , reads_(reads)
    {
        WatcherType = type;
    }
    // A stub that is paused, or that reads a flag already cleared, leaves no entry and does not
    // touch the flag. Otherwise it writes its type's number first and clears the flag afterwards,
    // for the watchers ticked after it.
    void Tick(bool& canProceed) override
    {
        if (paused || (reads_ && !canProceed))
            return;
        journal_.push_back(std::to_string(static_cast<int>(WatcherType)));
        if (clears_)
            canProceed = false;
    }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool IsPaused() const { return paused; }

private:
    // A reference, so that several stubs can write to one list and show their order relative to
    // each other. The list must outlive them.
    std::vector<std::string>& journal_;
    bool clears_;
    bool reads_;
};

class HintWatcherTest : public engine::testing::UiFixture {
protected:
    void SetNow(std::int64_t unixSeconds) { clock.SetUtcNow(engine::DateTime::FromUnixSeconds(unixSeconds)); }

    // Declared before watcher, which keeps a reference to it.
    std::vector<std::string> journal;
    StubWatcher watcher { HintWatcherType::Merge, journal, false, false };
    testsupport::LogCapture log;
};

TEST_F(HintWatcherTest, CooldownIsWholeSecondsSinceTheLastShowAndASetBackClockCountsAsExpired)
{
    struct CooldownCase {
        const char* name;
        std::int64_t shownAt; // 0: never shown
        std::int64_t now;
        bool onCooldown;
    };
    constexpr std::int64_t t = 1'900'000'000;
    // With a cooldown of 4, three seconds after a show is still inside and exactly four is already
    // outside. The first row guards the meaning of 0: taken as a real time, it would lie 2 seconds
    // before now and look like a cooldown. The last row uses times too large for 32 bits, signed
    // or unsigned.
    const std::vector<CooldownCase> cases {
        { "never shown", 0, 2, false },
        { "never shown, late", 0, t, false },
        { "three seconds after", t, t + 3, true },
        { "four seconds after", t, t + 4, false },
        { "the clock set back", t, t - 600, false },
        { "past 2038", 4'300'000'000, 4'300'000'001, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watcher for each case, so that no show time is carried over from the case before.
        StubWatcher fresh { HintWatcherType::Merge, journal, false, false };
        if (c.shownAt != 0) {
            SetNow(c.shownAt);
            fresh.ShowItemsHint();
            EXPECT_EQ(fresh.LastHintShowTime(), c.shownAt);
        }
        SetNow(c.now);
        EXPECT_EQ(fresh.IsHintOnCooldown(4), c.onCooldown);
    }
}

TEST_F(HintWatcherTest, AnAddedTargetKeepsItsMarkerAndANewTargetSetsItForAll)
{
    RecordingTarget a, b;
    watcher.Add(HintTarget::Plain(a), std::make_shared<HintDataProducerItem>());
    // Adding the same target again leaves one item and keeps the first marker, even though the
    // data differs.
    watcher.Add(HintTarget::Plain(a), std::make_shared<HintDataSellItem>());
    EXPECT_EQ(RecordingTarget::Kind(watcher.CurrentHintData()), "producer");
    EXPECT_EQ(watcher.CurrentItems().size(), 1u);
    // The new target replaces the marker for the whole watcher, so a is also hinted with "sell"
    // below, although it was added with "producer".
    watcher.Add(HintTarget::Plain(b), std::make_shared<HintDataSellItem>());
    watcher.ShowItemsHint();
    EXPECT_EQ(a.calls, std::vector<std::string> { "hint:sell" });
    EXPECT_EQ(b.calls, std::vector<std::string> { "hint:sell" });

    // Choosing one target withdraws the others first; clearing tells nobody.
    watcher.AddHintable(HintTarget::Plain(a), HintData::Empty());
    // The withdrawal still carries the old marker: the stop is sent before the plain data takes
    // its place.
    EXPECT_EQ(b.calls.back(), "stop:sell");
    watcher.ClearHintData();
    EXPECT_TRUE(watcher.CurrentItems().empty());
    EXPECT_EQ(RecordingTarget::Kind(watcher.CurrentHintData()), "plain");
    EXPECT_EQ(a.calls, (std::vector<std::string> { "hint:sell", "stop:sell" }));
}

TEST_F(HintWatcherTest, ADestroyedViewIsSkippedNeverCalled)
{
    RecordingTarget plain;
    auto& object = engine::GameObject::Create("View");
    auto& view = object.AddComponent<TargetView>();
    watcher.AddHintables({ HintTarget::Of(view), HintTarget::Plain(plain) }, HintData::Empty());
    engine::Destroy(object);
    loop.RunFrames(1, 0.02);
    // The plain target listed after the destroyed view must still get both calls, so the dead
    // entry may not end the walk over the targets.
    watcher.ShowItemsHint();
    watcher.StopHint();
    EXPECT_EQ(plain.calls, (std::vector<std::string> { "hint:plain", "stop:plain" }));
}

TEST_F(HintWatcherTest, TheManagerTicksByKindWithOneFlagAndPausesWithoutACount)
{
    HintManager manager(loop);
    // The last two arguments are clears and reads. The first two stubs do both; the play and merge
    // stubs clear the flag without reading it, so they tick whatever its value.
    StubWatcher inactive { HintWatcherType::Inactive, journal, true, true };
    StubWatcher grid { HintWatcherType::GridIsFull, journal, true, true };
    StubWatcher play { HintWatcherType::PlayButton, journal, true, false };
    StubWatcher merge { HintWatcherType::Merge, journal, true, false };
    for (auto* w : { &inactive, &grid, &play, &merge })
        manager.AddWatcher(*w);
    // A second watcher of a kind already present is refused with an error. It never ticks, which
    // is why the journal below holds only one entry for Merge.
    StubWatcher second { HintWatcherType::Merge, journal, false, false };
    manager.AddWatcher(second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already added"), 1);

    loop.RunFrames(1, 0.02);
    EXPECT_TRUE(journal.empty()) << "nothing ticks before Load";
    manager.Load();
    loop.RunFrames(1, 0.02);
    // The play-button watcher clears the flag: the full-board and inactivity watchers hold back.
    EXPECT_EQ(journal, (std::vector<std::string> { "1", "2" }));

    journal.clear();
    // Two pauses are followed by one resume. If pauses were counted, the watchers would still be
    // paused at the end.
    manager.PauseAllHints();
    manager.PauseAllHints();
    loop.RunFrames(1, 0.02);
    EXPECT_TRUE(journal.empty());
    manager.ResumeAllHints();
    for (auto* w : { &inactive, &grid, &play, &merge })
        EXPECT_FALSE(w->IsPaused());
}

TEST_F(HintWatcherTest, SettingsTimesBelowZeroOrNotFiniteKeepTheDefaults)
{
    auto json = nlohmann::json::parse(R"({"GridHintTime": 6, "MergeHintWaitTime": -1,
        "LevelUpHintWaitTime": 120, "MergeHintCooldownTime": "soon"})");
    // Set from code because JSON text has no way to write infinity.
    json["InactiveHintWaitTime"] = std::numeric_limits<double>::infinity();
    const auto data = json.get<HintWatcher::Data>();
    EXPECT_FLOAT_EQ(data.GridHintTime, 6);
    EXPECT_EQ(data.LevelUpHintWaitTime, 120);
    EXPECT_FLOAT_EQ(data.MergeHintWaitTime, 2);
    EXPECT_FLOAT_EQ(data.InactiveHintWaitTime, 10);
    EXPECT_FLOAT_EQ(data.MergeHintCooldownTime, 4);
    // One error for each rejected value: the negative time, the infinite one and the string.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

    // The one integer time keeps its default for what it cannot hold.
    for (const char* text : { "1e30", "2147483648", "18446744073709551615" }) {
        SCOPED_TRACE(text);
        // 2147483648 is one more than a 32-bit int can hold. Each of the three texts falls back to
        // 300 and logs one error.
        const auto tooLarge = nlohmann::json { { "LevelUpHintWaitTime", nlohmann::json::parse(text) } };
        EXPECT_EQ(tooLarge.get<HintWatcher::Data>().LevelUpHintWaitTime, 300);
    }
    EXPECT_EQ(nlohmann::json({ { "LevelUpHintWaitTime", 2147483647 } }).get<HintWatcher::Data>().LevelUpHintWaitTime,
        2147483647);
    // Three errors from the first part and three from the loop; the largest value that fits adds
    // none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

} // namespace
