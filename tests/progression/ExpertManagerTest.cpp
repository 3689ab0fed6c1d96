/*
 * Checks how the expert manager merges stored records with the configured experts, unlocks them,
 * counts completed random orders and ends bundle downloads. The fixture builds on the matcher
 * fixture, so the album stands on postcard p1 and the cloud store holds the saved JSON. Each test
 * prepares stored or album state, calls Load, then drives the manager through album events or
 * direct calls. Results are read from raised events, live-ops triggers, the log and the saved
 * records.
 */
#include "progression/ExpertManager.h"
#include "CharacterTestSupport.h"
#include "MatcherTestSupport.h"
#include "progression/CharacterRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class ExpertManagerTest : public matchertest::MatcherFixture {
protected:
    ExpertManagerTest()
    {
        // The album has only p1, so gardener alone can meet its postcard condition; smith waits on
        // p0 and tailor on p2. The bundle named for smith is the one the download checks follow.
        characterConfigs.experts = { { "gardener", "p1", "p2", "", "garden" },
            { "smith", "p0", "p1", "bundle_smith", "forge" }, { "tailor", "p2", "p3", "", "cloth" } };
        // Done before a test body runs, so the registry is already loaded when the manager raises
        // unlocks from its own Load.
        characterRegistry.Load();
    }

    // Writes the ids straight into the postcard's data, so no completion event is raised and no
    // reward is made. The ids are appended without a duplicate check, so call it once per
    // postcard.
    void CompleteCurrentPostcard()
    {
        for (const auto& order : album.CurrentPostcard()->StoryOrders())
            album.CurrentPostcard()->Data().CompletedOrderIds.push_back(order->Id());
    }
    std::shared_ptr<Order> RandomOrder(const std::string& expert, int position)
    {
        // For "gardener" and 2 this gives {"id": "r_gardener2", "expert": "gardener", "position":
        // 2}. The position stays unquoted so that it parses as a number, and the expert name is
        // pasted in unescaped.
        const auto json = R"({"id": "r_)" + expert + std::to_string(position) + R"(", "expert": ")" + expert
            + R"(", "position": )" + std::to_string(position) + "}";
        return MakeOrder(OrderType::Random, json.c_str());
    }
    nlohmann::json& Stored() { return cloud.keys[ExpertManager::DataStorageKey]; }

    charactertest::StandInCharacterConfigs characterConfigs;
    charactertest::StandInBundles characterBundles;
    ordertest::LiveOpsRecorder expertLiveOps;
    ExpertManager expertManager { characterConfigs, characterBundles, expertLiveOps, album };
    CharacterRegistry characterRegistry { expertManager.ExpertUnlocked };
};

TEST_F(ExpertManagerTest, NewExpertsGetLockedRecordsAndRecordsOfRemovedExpertsStay)
{
    // No config lists this expert, so its record can only survive if Load merges into the stored
    // list instead of rebuilding it.
    cloud.keys[ExpertManager::DataStorageKey] = nlohmann::json::parse(
        R"({"experts": [{"id": "retired", "order_index": 4, "locked": false, "postcard_order_statistics": []}]})");
    expertManager.Load();
    ASSERT_EQ(Stored()["experts"].size(), 4u);
    EXPECT_EQ(Stored()["experts"][0]["id"], "retired");
    // Stored records keep their place and new ones follow in config order: one stored and three
    // configured give four, with gardener at index 1.
    EXPECT_EQ(Stored()["experts"][1],
        nlohmann::json::parse(
            R"({"id": "gardener", "order_index": 0, "locked": true, "postcard_order_statistics": []})"));
    EXPECT_TRUE(expertManager.IsUnlocked("retired"));
    // A kept record has no config behind it, so Config() can be null even for an expert that
    // FindExpert returns.
    EXPECT_EQ(expertManager.FindExpert("retired")->Config(), nullptr);
    EXPECT_FALSE(expertManager.IsUnlocked("gardener"));
    EXPECT_FALSE(expertManager.IsUnlocked("nobody"));
    EXPECT_EQ(expertManager.GetOrderIndex("retired"), 4);
    EXPECT_FALSE(expertManager.GetOrderIndex("nobody"));
    // The expert with a bundle starts its download.
    EXPECT_EQ(characterBundles.started, (std::vector<std::string> { "bundle_smith" }));
}

TEST_F(ExpertManagerTest, AnExpertUnlocksAtStartOnceItsPostcardIsCompletedAndItsCharacterIsMet)
{
    // Both this and the subscription must precede Load, because Load itself checks the unlock
    // conditions and raises the events.
    CompleteCurrentPostcard();
    std::vector<std::string> unlocked;
    auto subscription
        = expertManager.ExpertUnlocked.Subscribe([&](Expert& expert) { unlocked.push_back(expert.Id()); });
    expertManager.Load();
    EXPECT_EQ(cloud.writes[ExpertManager::DataStorageKey], 1) << "the merged list with its unlocks";
    // gardener: p1 completed, p2 not reached. smith: p0 never reached. tailor: p2 not reached.
    EXPECT_EQ(unlocked, (std::vector<std::string> { "gardener" }));
    EXPECT_TRUE(expertManager.IsUnlocked("gardener"));
    EXPECT_EQ(expertLiveOps.triggers, (std::vector<std::string> { R"(expert_unlocked {"expert_id":"gardener"})" }));
    // Nothing was stored beforehand, so gardener is at index 0 and smith at index 1 in this test.
    EXPECT_EQ(Stored()["experts"][0]["locked"], false);
    EXPECT_EQ(characterRegistry.GetDiscoveryLevel("gardener"), CharacterRegistry::DiscoveryLevel::Full);

    testsupport::LogCapture log;
    // A second unlock only logs: the subscriber is not called again and the count stays at 1.
    expertManager.UnlockExpert("gardener");
    EXPECT_TRUE(log.Contains("Attempt to unlock expert gardener which has been already unlocked"));
    EXPECT_EQ(unlocked.size(), 1u);
    // A direct unlock does not look at the postcard condition, so tailor opens although p2 was
    // never reached.
    expertManager.UnlockExpert("tailor");
    EXPECT_EQ(unlocked.back(), "tailor");

    // The experts of one reward are unlocked in one write, their events after it.
    const auto writes = cloud.writes[ExpertManager::DataStorageKey];
    auto stored = expertManager.ExpertUnlocked.Subscribe([&](Expert& expert) {
        EXPECT_EQ(Stored()["experts"][1]["locked"], false) << expert.Id() << " announced before its save";
    });
    // Tailor is already unlocked and nobody is unknown, so smith is the only new unlock and its
    // event is the last one recorded. The entries that cannot be unlocked do not stop the others.
    expertManager.UnlockExperts({ "smith", "tailor", "nobody" });
    EXPECT_EQ(cloud.writes[ExpertManager::DataStorageKey], writes + 1);
    EXPECT_EQ(unlocked.back(), "smith");
    EXPECT_TRUE(log.Contains("Attempt to unlock expert nobody which is not in the experts list"));
}

TEST_F(ExpertManagerTest, TheDebugUnlockIsSilent)
{
    // Loading before the postcard is completed leaves gardener locked, so the unlock seen below
    // comes from the debug call.
    expertManager.Load();
    CompleteCurrentPostcard();
    int raised = 0;
    auto subscription = expertManager.ExpertUnlocked.Subscribe([&](Expert&) { ++raised; });
    expertManager.UnlockAllExpertsWithoutCutscenes();
    // Despite its name, the call still honours the postcard condition: gardener's p1 is complete,
    // tailor's p2 is not.
    EXPECT_TRUE(expertManager.IsUnlocked("gardener"));
    EXPECT_FALSE(expertManager.IsUnlocked("tailor"));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(expertLiveOps.triggers.empty());
}

TEST_F(ExpertManagerTest, CompletedRandomOrdersMoveTheOrderIndexAndCountPerPostcard)
{
    expertManager.Load();
    struct Case {
        const char* expert;
        int position;
        int orderIndex;
        int countInP1;
    };
    // The rows run in sequence on one record, so each expectation builds on the row before.
    // Jumping from position 2 to 5 sets the index to 5 but raises the count only from 2 to 3,
    // since it counts orders and not positions.
    const Case cases[] = {
        { "gardener", 1, 1, 1 },
        { "gardener", 2, 2, 2 },
        { "gardener", 2, 2, 2 }, // a repeated config adds nothing
        { "gardener", 1, 2, 2 }, // an earlier one neither
        { "gardener", 5, 5, 3 },
    };
    for (const auto& c : cases) {
        // Raising the album's event directly leaves the board and the reward flow out of the test.
        album.OrderCompletedInModel.Invoke(*RandomOrder(c.expert, c.position));
        const auto& data = expertManager.FindExpert(c.expert)->Data();
        EXPECT_EQ(data.OrderIndex, c.orderIndex) << c.position;
        // Further completions on p1 extend the same statistics entry and do not add another.
        ASSERT_EQ(data.PostcardOrderStatistics.size(), 1u);
        EXPECT_EQ(data.PostcardOrderStatistics[0].PostcardId, "p1");
        EXPECT_EQ(data.PostcardOrderStatistics[0].CompletedCount, c.countInP1) << c.position;
    }
    EXPECT_EQ(Stored()["experts"][0]["order_index"], 5);

    // Story orders and unknown experts change nothing.
    testsupport::LogCapture log;
    album.OrderCompletedInModel.Invoke(*RandomOrder("nobody", 1));
    EXPECT_TRUE(log.Contains("names expert \"nobody\""));
    // Smith is configured and position 3 is above its index 0, so only the order type can keep
    // this one from counting.
    album.OrderCompletedInModel.Invoke(
        *MakeOrder(OrderType::Story, R"({"id": "x", "expert": "smith", "position": 3})"));
    EXPECT_EQ(expertManager.FindExpert("smith")->Data().OrderIndex, 0);
}

TEST_F(ExpertManagerTest, AFailedBundleDownloadStillEndsTheDownload)
{
    std::vector<std::string> downloaded;
    auto subscription = expertManager.ExpertDownloaded.Subscribe([&](std::string id) { downloaded.push_back(id); });
    expertManager.Load();
    // Gives the download a frame in which it could end; it is still pending, so nothing may be
    // announced yet.
    RunFrame();
    EXPECT_TRUE(downloaded.empty());
    characterBundles.Finish("bundle_smith", false);
    // The failed download's task never completes, so the manager can learn of the failure only by
    // asking the bundles again while frames run.
    RunFrame();
    EXPECT_EQ(downloaded, (std::vector<std::string> { "smith" }));

    // A cached bundle is not fetched again.
    characterBundles.cached.insert("bundle_smith");
    // Load already recorded one download, so the list is emptied to make a new request visible.
    characterBundles.started.clear();
    expertManager.DownloadExpert("smith");
    EXPECT_TRUE(characterBundles.started.empty());
}

} // namespace
