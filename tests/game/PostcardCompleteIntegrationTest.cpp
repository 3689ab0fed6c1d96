// A finished postcard's party, opened from the lobby: its reward paid once across restarts, its
// entries and flight, the stamped finish and the move to the next postcard.
#include "ComposedGameFixture.h"

#include "board/PlayerModel.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MetagameScreen.h"
#include "platform/anim/Animator.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "postcards/MetagameCompleteScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "shell/LocalizationHelper.h"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

constexpr const char* FirstPostcard = "postcard_1";

struct HeadlessScreen {
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 432, 768, 160 } };
};

class PostcardCompleteIntegrationTest : protected HeadlessScreen, public ComposedGameFixture {
protected:
    static LumvaleNavigationScreen& Navigation()
    {
        return engine::GameObject::Find("LumvaleApplication")->GetComponent<LumvaleApplication>()->Navigation();
    }
    template <class TScreen> static TScreen* Top()
    {
        const auto& stack = Navigation().Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }
    static std::int32_t Coins() { return Installer().Player().GetResourceValue(ResourceType::Coins); }

    // A fresh game in the lobby whose first postcard has every story order done.
    GameInstaller& FinishFirstPostcard()
    {
        auto& game = LoadGame();
        EXPECT_TRUE(RunReal([] { return Top<MetagameScreen>() && Top<MetagameScreen>()->IsLoaded(); }));
        auto& album = game.Album();
        album.CompleteOrdersImmediately(false, album.CurrentPostcard()->StoryOrders());
        album.Save();
        return game;
    }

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

TEST_F(PostcardCompleteIntegrationTest, ThePartyPaysRevealsFliesStampsAndMovesOn)
{
    auto& game = FinishFirstPostcard();
    const auto coins = Coins();
    auto* party = WaitForParty();
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(Navigation().InputEnabled());
    EXPECT_EQ(party->postcardName->Text(), LocalizationHelper::GetPostcardName(FirstPostcard));

    // The first postcard pays 100 coins, 10 gems and one chest: two entries on top, one below,
    // each revealed a beat after the one before.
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
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(revealedAt.size(), 3u);
    EXPECT_EQ(entries[0]->rewardType, "coins");
    EXPECT_EQ(entries[1]->rewardType, "gems");
    EXPECT_EQ(entries[2]->itemId, "chest_1");
    EXPECT_EQ(entries[0]->GetTransform().Parent(), party->topRewardContainer);
    EXPECT_EQ(entries[1]->GetTransform().Parent(), party->topRewardContainer);
    EXPECT_EQ(entries[2]->GetTransform().Parent(), party->bottomRewardContainer);
    constexpr double frame = 1.0 / 60.0;
    EXPECT_NEAR(revealedAt[1] - revealedAt[0], party->delayBetweenItemsDuration, 1.5 * frame);
    EXPECT_NEAR(revealedAt[2] - revealedAt[1], party->delayBetweenItemsDuration, 1.5 * frame);
    EXPECT_NEAR(flightAt - revealedAt[2], party->delayBetweenItemsDuration + party->delayBeforeCloseDuration, 1.5 * frame);
    // Burst k leaves from entry k.
    ASSERT_EQ(party->FlightStarts().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(party->FlightStarts()[k], entries[k]->GetTransform().Position()) << k;

    auto* animator = party->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo().IsName("PhotoAddedToAlbum"); }, 15));
    const auto finished = game.Album().GetPostcardById(FirstPostcard);
    ASSERT_NE(finished->Data().CompleteTime, 0);
    EXPECT_EQ(party->polaroidCompleteDate->Text(), MetagameCompleteScreen::ShortLocalDate(finished->Data().CompleteTime));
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

TEST_F(PostcardCompleteIntegrationTest, AFinishStampedButNotPaidIsPaidAtTheNextLoadOnly)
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

} // namespace
