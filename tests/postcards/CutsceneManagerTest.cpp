/*
 * Exercises the cutscene queue from outside: tests add records to the manager, open what it
 * requests and play the screen to its end, which makes the manager request the next one. The
 * results are read from four places: the queue itself, the pending ids in the stored preferences,
 * the started and ended signals, and the funnel events. Where a test builds a new
 * LocalStoragePrefs, it reads what was written to the data folder instead of the fixture's copy in
 * memory.
 */
#include "CutsceneTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace cutscenetest {
namespace {

using Strings = std::vector<std::string>;

class CutsceneManagerTest : public CutsceneFixture {
protected:
    Strings QueuedIds() const
    {
        Strings ids;
        for (const auto& config : manager.Queued())
            ids.push_back(config->Id);
        return ids;
    }
    // Reduces the analytics to the funnel steps in the order they were logged. A step without a
    // value stays in the list as an empty string, so it still breaks a comparison.
    Strings FunnelSteps() const
    {
        Strings steps;
        for (const auto& e : analytics.events)
            if (e.Name == "User_Funnel")
                steps.push_back(e.ArgumentValue.value_or(""));
        return steps;
    }
};

TEST_F(CutsceneManagerTest, TheFirstArrivalOpensFirstAndTheRestFollowByRankThenArrival)
{
    manager.Add(Cutscene("A", "asset_displayed"));
    manager.Add(Cutscene("B", "order_completed"));
    manager.Add(Cutscene("C", "first_start"));
    manager.Add(Cutscene("D", "order_completed"));

    // A met an empty queue and was requested at once, though its trigger ranks last. B and D share
    // a rank and keep their order of arrival. The pending ids are stored by arrival, not by rank.
    EXPECT_EQ(QueuedIds(), (Strings { "C", "B", "D", "A" }));
    EXPECT_EQ(RequestedIds(), (Strings { "A" }));
    EXPECT_EQ(prefs.Data().PendingCutscenes, (Strings { "A", "B", "C", "D" }));

    Strings opened;
    // Each pass opens the latest request, and its id is noted before the play-through because
    // closing the screen appends the next request. After D nothing more is requested and the last
    // entry is still D, so without the break on "ended" the loop would open it again.
    while (!requested.empty() && requested.back() && Top() == nullptr) {
        auto& screen = OpenRequested();
        opened.push_back(requested.back()->Id);
        PlayToEnd(screen);
        if (flow.back() == "ended")
            break;
    }
    EXPECT_EQ(opened, (Strings { "A", "C", "B", "D" }));
    EXPECT_TRUE(manager.Queued().empty());
    EXPECT_TRUE(prefs.Data().PendingCutscenes.empty());
    // Each cutscene signals its own start, but the flow ends once, when the queue has run empty.
    EXPECT_EQ(flow, (Strings { "started", "started", "started", "started", "ended" }));
    // The first request was not an opening one, so the opening counts as seen at once and C logs
    // no start step.
    EXPECT_TRUE(prefs.Data().FirstCutsceneShown);
    EXPECT_EQ(FunnelSteps(), (Strings { "A_complete", "C_complete", "B_complete", "D_complete" }));
}

// A better rank changes the order of the queue but does not interrupt the screen. X stays queued
// until it closes, yet it is no longer pending, because opening it took its id off the stored
// list.
TEST_F(CutsceneManagerTest, AHigherRankArrivingMidCutsceneIsRequestedWhenItCloses)
{
    manager.Add(Cutscene("X", "asset_displayed", { Phrase("Hi.", { Portrait("anna", CharacterSide::Left) }) }));
    auto& screen = OpenRequested();
    manager.Add(Cutscene("Y", "expert_unlocked"));

    EXPECT_EQ(QueuedIds(), (Strings { "Y", "X" }));
    EXPECT_EQ(RequestedIds(), (Strings { "X" }));
    EXPECT_EQ(prefs.Data().PendingCutscenes, (Strings { "Y" }));

    PlayToEnd(screen);
    EXPECT_EQ(QueuedIds(), (Strings { "Y" }));
    EXPECT_EQ(RequestedIds(), (Strings { "X", "Y" }));
    EXPECT_EQ(characterRegistry.GetDiscoveredCharacters(), (Strings { "anna" }));
}

TEST_F(CutsceneManagerTest, OnlyCutscenesQueuedAndNotOpenedComeBackOnTheNextStart)
{
    manager.Add(Cutscene("open", "first_start"));
    manager.Add(Cutscene("waiting", "order_completed"));
    OpenRequested();

    // The next run reads the stored record.
    LocalStoragePrefs nextRun;
    EXPECT_EQ(nextRun.Data().PendingCutscenes, (Strings { "waiting" }));
    // The opening is on screen but its flow has not ended, so it does not count as seen yet.
    EXPECT_FALSE(nextRun.Data().FirstCutsceneShown);
    EXPECT_EQ(FunnelSteps(), (Strings { "open_start" }));
}

// Pending cutscenes are stored as ids without repeats, while the queue holds records. Two records
// of one id therefore share a single entry, which may go when the second of them opens and not
// before.
TEST_F(CutsceneManagerTest, OpeningOneOfTwoQueuedRecordsOfAnIdKeepsItPendingForTheOther)
{
    const auto first = Cutscene("twin", "order_completed");
    const auto second = Cutscene("twin", "order_completed");
    manager.Add(first);
    manager.Add(second);
    EXPECT_EQ(prefs.Data().PendingCutscenes, (Strings { "twin" }));

    PlayToEnd(OpenRequested());
    EXPECT_EQ(LocalStoragePrefs().Data().PendingCutscenes, (Strings { "twin" }));
    // Shared pointers compare by address, so this shows that the other record was requested, which
    // the equal ids could not.
    EXPECT_EQ(requested.back(), second);
    OpenRequested();
    EXPECT_TRUE(LocalStoragePrefs().Data().PendingCutscenes.empty());
}

TEST_F(CutsceneManagerTest, TheSameRecordIsQueuedOnceAtATimeAndAgainAfterItWasShown)
{
    testsupport::LogCapture log;
    const auto once = Cutscene("once", "order_completed");
    manager.Add(once);
    manager.Add(once);
    EXPECT_EQ(manager.Queued().size(), 1u);
    EXPECT_TRUE(log.Contains("Attempt to play the same cutscene twice"));

    PlayToEnd(OpenRequested());
    // Closing took the record off the queue, so the same pointer is accepted again and, with
    // nothing else waiting, requested at once.
    manager.Add(once);
    EXPECT_EQ(manager.Queued().size(), 1u);
    EXPECT_EQ(RequestedIds(), (Strings { "once", "once" }));
}

TEST_F(CutsceneManagerTest, TheOpeningFlowMarksTheOpeningSeenWhenItEnds)
{
    manager.Add(Cutscene("intro_1", "first_start"));
    manager.Add(Cutscene("intro_2", "first_start"));
    PlayToEnd(OpenRequested());
    // One opening cutscene has closed but the second is still queued, so the flow goes on and the
    // mark is not set.
    EXPECT_FALSE(prefs.Data().FirstCutsceneShown);
    PlayToEnd(OpenRequested());

    EXPECT_TRUE(LocalStoragePrefs().Data().FirstCutsceneShown);
    EXPECT_EQ(FunnelSteps(), (Strings { "intro_1_start", "intro_1_complete", "intro_2_start", "intro_2_complete" }));
}

TEST_F(CutsceneManagerTest, FullyDiscoveredCharactersAreNotDiscoveredAgain)
{
    characterRegistry.DiscoverCharacter("ben", CharacterRegistry::DiscoveryLevel::Full);
    // Starts after ben was discovered by hand, so a message from that call cannot be mistaken for
    // one from the cutscene.
    testsupport::LogCapture log;
    manager.Add(Cutscene("meet", "order_completed",
        { Phrase("Hi.", { Portrait("ben", CharacterSide::Left), Portrait("cleo", CharacterSide::Right) }),
            Phrase("Bye.", { Portrait("anna", CharacterSide::Left) }) }));
    PlayToEnd(OpenRequested());

    // Ben keeps his earlier place, and the new characters follow in the order in which the stages
    // show them.
    EXPECT_EQ(characterRegistry.GetDiscoveredCharacters(), (Strings { "ben", "cleo", "anna" }));
    EXPECT_FALSE(log.Contains("Unlocked new character: ben"));
    EXPECT_TRUE(log.Contains("Unlocked new character: cleo"));
}

TEST_F(CutsceneManagerTest, ClearingRequestsNoneAndKeepsThePendingIds)
{
    manager.Add(Cutscene("a", "order_completed"));
    manager.Add(Cutscene("b", "order_completed"));
    manager.ClearCutsceneQueue();

    EXPECT_EQ(manager.Peek(), nullptr);
    EXPECT_EQ(RequestedIds(), (Strings { "a", "<none>" }));
    EXPECT_EQ(LocalStoragePrefs().Data().PendingCutscenes, (Strings { "a", "b" }));
}

// The queue is all a clear takes: the cutscene on screen still closes its flow, so an opening cut
// short by a debug clear is not shown again on the next start.
TEST_F(CutsceneManagerTest, ClearingWhileACutsceneIsOnScreenStillEndsItsFlow)
{
    manager.Add(Cutscene("intro", "first_start", { Phrase("Hello.", { Portrait("cleo", CharacterSide::Left) }) }));
    auto& screen = OpenRequested();
    manager.ClearCutsceneQueue();
    PlayToEnd(screen);

    EXPECT_EQ(flow, (Strings { "started", "ended" }));
    EXPECT_EQ(characterRegistry.GetDiscoveredCharacters(), (Strings { "cleo" }));
    EXPECT_TRUE(LocalStoragePrefs().Data().FirstCutsceneShown);
    // The empty request came from the clear, and closing the screen adds none after it.
    EXPECT_EQ(RequestedIds(), (Strings { "intro", "<none>" })) << "nothing more is requested";
}

TEST_F(CutsceneManagerTest, ACutsceneWithoutStagesClosesAtOnceAndTheQueueMovesOn)
{
    manager.Add(Cutscene("empty", "first_start", {}));
    manager.Add(Cutscene("next", "order_completed"));
    // Calls the manager directly, since OpenRequested returns a reference to the top screen and
    // here none stays open. No frames run either, so the cutscene starts, closes and hands over to
    // "next" within this one call.
    manager.InitiateCutscene(requested.back());

    EXPECT_EQ(flow, (Strings { "started" }));
    EXPECT_EQ(RequestedIds(), (Strings { "empty", "next" }));
    EXPECT_EQ(QueuedIds(), (Strings { "next" }));
    EXPECT_EQ(Top(), nullptr);
}

} // namespace
} // namespace cutscenetest
