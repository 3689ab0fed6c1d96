// A finished postcard's party, opened from the lobby: its reward paid once across restarts, its
// entries and flight, the stamped finish and the move to the next postcard.
#include "PlayedGameFixture.h"
#include "PostcardFileServer.h"

#include "board/PlayerModel.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/MetagameScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "progression/RewardConfig.h"
#include "screenkit/SimplePopup.h"
#include "shell/LocalizationHelper.h"
#include "shell/MergeSave.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {

using namespace gametest;

constexpr const char* FirstPostcard = "postcard_1";

class PostcardCompleteIntegrationTest : public PlayedGameFixture {
protected:
    PostcardCompleteIntegrationTest() = default;
    explicit PostcardCompleteIntegrationTest(testsupport::LoopbackGameServer::Options options)
        : PlayedGameFixture(std::move(options))
    { }

    static LumvaleNavigationScreen& Navigation() { return App().Navigation(); }
    static std::int32_t Coins() { return Installer().Player().GetResourceValue(ResourceType::Coins); }

    // A fresh game in the lobby whose first postcard has every story order done.
    GameInstaller& FinishFirstPostcard()
    {
        auto& game = LoadGame();
        EXPECT_TRUE(RunReal([] { return Top<MetagameScreen>() && Top<MetagameScreen>()->IsLoaded(); }));
        auto& album = game.Album();
        album.CompleteOrdersImmediately(false, album.CurrentPostcard()->StoryOrders());
        album.Save();
        // The lobby looks again when it is on top again, as after any screen over it.
        SimplePopupIntent cover;
        cover.Title = "Covering";
        Navigation().Push<SimplePopup>(cover, false)->Close();
        return game;
    }

    // The first postcard's reward records, replaced for a case.
    static void SetFirstPostcardRewards(const nlohmann::json& records)
    {
        const auto* config = Installer().Album().GetPostcardById(FirstPostcard)->Config();
        const_cast<PostcardConfig*>(config)->Rewards = records.get<std::vector<RewardConfig>>();
    }

    static engine::Vector3 At(const MetagameRewardEntry* entry) { return entry->GetTransform().Position(); }

    MetagameCompleteScreen* WaitForParty()
    {
        EXPECT_TRUE(RunUntil([] { return Top<MetagameCompleteScreen>() != nullptr; }, 5));
        return Top<MetagameCompleteScreen>();
    }

    // Until the lobby is on top again and takes input, the party's close animation over.
    void RunPartyToTheEnd()
    {
        EXPECT_TRUE(RunUntil([] { return Top<MetagameScreen>() != nullptr && Navigation().InputEnabled(); }, 30));
    }
};

TEST_F(PostcardCompleteIntegrationTest, ThePostcardsLastOrderLeadsFromTheBoardToTheParty)
{
    auto& game = LoadGame();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    auto& album = game.Album();
    album.CompleteTillLastOrder();
    Click("PlayButton");
    auto* board = WaitForTop<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    // Behind the board: the postcard's scene, blurred, a quarter of the screen in each direction.
    const auto* backdrop = FindPath("ScreenHUD/Background")->GetComponent<engine::Image>();
    ASSERT_TRUE(backdrop->sprite && backdrop->sprite->texture);
    EXPECT_EQ(backdrop->sprite->name, "PostcardSnapshot");
    EXPECT_EQ(backdrop->sprite->texture->Width(), Width / 4);
    EXPECT_EQ(backdrop->sprite->texture->Height(), Height / 4);
    const auto& pixels = backdrop->sprite->texture->Pixels();
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels.front()), static_cast<std::ptrdiff_t>(pixels.size()))
        << "the snapshot holds the scene's picture, not a blank";

    const auto last = album.CurrentPostcard()->GetUncompletedStoryOrders();
    ASSERT_EQ(last.size(), 1u);
    while (!last.front()->AllTasksCompleted()) {
        album.CompleteOrderTask(last.front()->CurrentTask(), false);
        game.Orders().CompleteOrderAnimationFinished();
        RunFrames(1);
    }
    EXPECT_EQ(album.GetPostcardStatus(FirstPostcard), PostcardStatus::Passed);
    PressBack();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    // The order's reveal plays first, then the party opens.
    EXPECT_TRUE(RunUntil([] { return Top<MetagameCompleteScreen>() != nullptr; }, 20));
    RunPartyToTheEnd();
    EXPECT_NE(album.GetPostcardById(FirstPostcard)->Data().CompleteTime, 0);
}

TEST_F(PostcardCompleteIntegrationTest, ThePartyPaysRevealsFliesStampsAndMovesOn)
{
    auto& game = FinishFirstPostcard();
    SetFirstPostcardRewards(nlohmann::json::parse(R"([
        { "reward_type": "coins", "quantity": 100 }, { "reward_type": "gems", "quantity": 10 },
        { "reward_type": "xp", "quantity": 5 }, { "reward_type": "item", "quantity": 1, "internal_id": "chest_1" }])"));
    const auto coins = Coins();
    auto* party = WaitForParty();
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(Navigation().InputEnabled());
    EXPECT_EQ(party->postcardName->Text(), LocalizationHelper::GetPostcardName(FirstPostcard));

    // Three resources and a chest: two entries on top, two below, each revealed a beat after the
    // one before; the flight leaves after the last beat and the pause.
    std::vector<double> revealedAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& entries = party->Entries();
            while (revealedAt.size() < entries.size() && entries[revealedAt.size()]->GetGameObject().ActiveSelf())
                revealedAt.push_back(clock.Time());
            return !party->FlightStarts().empty();
        },
        10));
    const double flightAt = clock.Time();
    const auto& entries = party->Entries();
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_EQ(revealedAt.size(), 4u);
    const std::vector<std::string> types { "coins", "gems", "xp", "item" };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i]->rewardType, types[i]) << i;
        EXPECT_EQ(entries[i]->GetTransform().Parent(), i < 2 ? party->topRewardContainer : party->bottomRewardContainer)
            << i;
        if (i > 0) {
            EXPECT_NEAR(revealedAt[i] - revealedAt[i - 1], party->delayBetweenItemsDuration, 1.5 / 60) << i;
        }
    }
    EXPECT_EQ(entries[3]->itemId, "chest_1");
    EXPECT_NEAR(flightAt - revealedAt[3], party->delayBetweenItemsDuration + party->delayBeforeCloseDuration, 1.5 / 60);
    // Burst k leaves from entry k.
    ASSERT_EQ(party->FlightStarts().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(party->FlightStarts()[k], At(entries[k])) << k;

    auto* animator = party->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo().IsName("PhotoAddedToAlbum"); }, 15));
    // The dated polaroid of the party's picture, the story moved on.
    EXPECT_NE(party->polaroidPartyImage->sprite, nullptr);
    {
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        testsupport::ExpectMatchesGolden(
            renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/postcard_complete_polaroid.png");
    }
    const auto finished = game.Album().GetPostcardById(FirstPostcard);
    ASSERT_NE(finished->Data().CompleteTime, 0);
    EXPECT_EQ(
        party->polaroidCompleteDate->Text(), MetagameCompleteScreen::ShortLocalDate(finished->Data().CompleteTime));
    EXPECT_EQ(party->polaroidPostcardName->Text(), LocalizationHelper::GetPostcardName(FirstPostcard));
    // The next postcard is assigned, but the new player is below its unlock level.
    EXPECT_EQ(game.Album().Data().CurrentPostcardId, "postcard_2");
    EXPECT_EQ(party->nextPostcardName->Text(), LocalizationHelper::GetPostcardName("postcard_2"));
    EXPECT_FALSE(animator->GetBool(MetagameCompleteScreen::NextPostcardIsAvailableBool));

    RunPartyToTheEnd();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(game.Player().HasPaidPostcardReward(FirstPostcard));
    // The lobby stays the lobby: the stamped postcard opens no second party.
    RunFrames(30);
    EXPECT_NE(Top<MetagameScreen>(), nullptr);
}

TEST_F(PostcardCompleteIntegrationTest, EachBurstLeavesFromItsOwnEntry)
{
    // The bursts fly resources, then the refresh, then each distinct item; the entries stay as
    // listed, one per item unit.
    FinishFirstPostcard();
    SetFirstPostcardRewards(nlohmann::json::parse(R"([
        { "reward_type": "coins", "quantity": 100 }, { "reward_type": "item", "quantity": 2, "internal_id": "chest_1" },
        { "reward_type": "energy_refresh", "quantity": 1 }])"));
    auto* party = WaitForParty();
    ASSERT_NE(party, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !party->FlightStarts().empty(); }, 10));
    const auto& entries = party->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1]->itemId, "chest_1");
    EXPECT_EQ(entries[2]->itemId, "chest_1");
    EXPECT_EQ(entries[3]->rewardType, "energy_refresh");
    const std::vector<engine::Vector3> bursts { At(entries[0]), At(entries[3]), At(entries[1]) };
    EXPECT_EQ(party->FlightStarts(), bursts);
}

TEST_F(PostcardCompleteIntegrationTest, AnEmptyRewardShowsNothingAndStillMovesOn)
{
    auto& game = FinishFirstPostcard();
    SetFirstPostcardRewards(nlohmann::json::array());
    const auto coins = Coins();
    ASSERT_NE(WaitForParty(), nullptr);
    bool showedEntries = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (auto* party = Top<MetagameCompleteScreen>())
                showedEntries = showedEntries || !party->Entries().empty();
            return Top<MetagameScreen>() != nullptr && Navigation().InputEnabled();
        },
        30));
    EXPECT_FALSE(showedEntries);
    EXPECT_EQ(Coins(), coins);
    EXPECT_NE(game.Album().GetPostcardById(FirstPostcard)->Data().CompleteTime, 0);
    EXPECT_EQ(game.Album().Data().CurrentPostcardId, "postcard_2");
}

TEST_F(PostcardCompleteIntegrationTest, AnAnimatorThatNeverReachesItsStatesDoesNotStallTheParty)
{
    auto& game = FinishFirstPostcard();
    const auto coins = Coins();
    auto* party = WaitForParty();
    ASSERT_NE(party, nullptr);
    // A graph that opens and closes but has none of the party's states.
    party->GetGameObject().GetComponent<engine::Animator>()->controller
        = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
            "name": "Stalled", "default_state": "Open",
            "parameters": [{ "name": "Close", "type": "trigger" }, { "name": "Continue", "type": "trigger" }],
            "states": [{ "name": "Open", "clip": "ScreenIdle" }, { "name": "Close", "clip": "ScreenClose" },
                       { "name": "Off", "clip": "ScreenOff" }],
            "transitions": [{ "from": "Open", "to": "Close", "conditions": [{ "parameter": "Close", "mode": "if" }] },
                            { "from": "Close", "to": "Off", "has_exit_time": true, "exit_time": 1 }]})"));

    // Three waits of ten seconds each give up, and the party still pays, stamps and closes.
    EXPECT_TRUE(RunUntil([] { return Top<MetagameScreen>() != nullptr && Navigation().InputEnabled(); }, 60, 0.05));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "did not reach"), 3);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_NE(game.Album().GetPostcardById(FirstPostcard)->Data().CompleteTime, 0);
}

TEST_F(PostcardCompleteIntegrationTest, ARestartBetweenThePaymentAndTheStampPaysOnce)
{
    FinishFirstPostcard();
    const auto coins = Coins();
    ASSERT_NE(WaitForParty(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Installer().Player().HasPaidPostcardReward(FirstPostcard); }, 10));
    ASSERT_EQ(Installer().Album().GetPostcardById(FirstPostcard)->Data().CompleteTime, 0);

    // The run ends here: the reward is written, the finish is not.
    auto& game = LoadGame();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(RunReal([] { return Top<MetagameCompleteScreen>() != nullptr; }));
    // The party runs again, with nothing left to show.
    bool showedEntries = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (auto* party = Top<MetagameCompleteScreen>())
                showedEntries = showedEntries || !party->Entries().empty();
            return Top<MetagameScreen>() != nullptr && Navigation().InputEnabled();
        },
        30));
    EXPECT_FALSE(showedEntries);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_NE(game.Album().GetPostcardById(FirstPostcard)->Data().CompleteTime, 0);
}

// The next postcard's bundle is served, so the start after the finish gets past its art download.
class PostcardPaidAtLoadIntegrationTest : protected FileServer, public PostcardCompleteIntegrationTest {
protected:
    PostcardPaidAtLoadIntegrationTest()
        : PostcardCompleteIntegrationTest(GameServerOptions())
    {
        ServeSecondPostcardBundle();
    }
};

TEST_F(PostcardPaidAtLoadIntegrationTest, AFinishStampedButNotPaidIsPaidAtTheNextLoadOnly)
{
    auto& first = FinishFirstPostcard();
    const auto coins = Coins();
    // The finish reached the album's file but the payment never reached the player's.
    first.Album().CurrentPostcard()->Data().CompleteTime = 1'700'000'000;
    first.Album().Save();

    auto& second = LoadGame();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(second.Player().HasPaidPostcardReward(FirstPostcard));
    EXPECT_EQ(second.Album().Data().CurrentPostcardId, "postcard_2");

    LoadGame();
    EXPECT_EQ(Coins(), coins + 100);
}

TEST_F(PostcardCompleteIntegrationTest, ARecordFromBeforeThePaidListHoldsItsFinishedPostcardsAsPaid)
{
    auto& first = FinishFirstPostcard();
    const auto coins = Coins();
    first.Album().CurrentPostcard()->Data().CompleteTime = 1'700'000'000;
    first.Album().Save();
    // The player's record as it was written before it kept the paid postcards.
    auto record = ToOrderedJson(first.Player().Data());
    record.erase("PaidPostcards");
    MergeSave::CloudSave(PlayerModel::PlayerDataKey, record);

    auto& second = LoadGame();
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(second.Player().HasPaidPostcardReward(FirstPostcard));
}

} // namespace
