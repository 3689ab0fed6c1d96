// A change the player sees as one step, killed at every step of its writes: a restart finds the
// whole change or none of it, never a part.
#include "SaveKillSupport.h"
#include "shell/LocalStoragePrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace savekill;

// Level 1 needs 100 experience and pays 25 coins; a new player starts with 50 coins.
void LevelTable(Game& game)
{
    game.Levels().xp = { { 1, 100 }, { 2, 150 } };
    game.Levels().coinsReward = { { 1, 25 } };
}

constexpr const char* OfferVersion = "1.4.0";

RewardContents SoftUpdateReward()
{
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Coins, 100);
    return reward;
}

struct Change {
    const char* name;
    // Prepares the folder the kills start from.
    std::function<void(Game&)> seed;
    // The step the player sees, as the game runs it.
    std::function<void(Game&)> run;
    // What a restart finds, as one text to compare.
    std::function<std::string(Game&)> read;
    std::string before;
    std::string after;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

std::string PlayerState(Game& game)
{
    const auto& player = game.Player();
    return "level " + std::to_string(player.Level()) + ", experience " + std::to_string(player.Reputation())
        + ", coins " + std::to_string(player.Coins.Value());
}

// Collected from the lobby: the gift is claimed when its screen opens, the bag reaches the stack
// when the player taps Collect.
std::string GiftState(Game& game)
{
    std::string stack;
    for (const auto& [id, count] : game.Player().ItemStock())
        stack += id + " x" + std::to_string(count);
    return std::string(game.Player().HasGift() ? "gift stored" : "no gift") + ", stack "
        + (stack.empty() ? "-" : stack);
}

constexpr const char* StickerItem = "flower_1";

RewardContents StickerPay()
{
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Coins, 10);
    return reward;
}

const Change Changes[] = {
    { "LevelUp", [](Game& game) { game.Player().AddReputation(120); },
        [](Game& game) {
            if (!game.Player().CompleteLevel())
                throw std::runtime_error("no level-up");
        },
        PlayerState, "level 1, experience 120, coins 50", "level 2, experience 20, coins 75" },
    // Paid when the reward screen opens, the stored offer cleared when the popup closes. A restart
    // would pay an offer that is still stored unless the player record holds it.
    { "SoftUpdateReward",
        [](Game&) {
            LocalStoragePrefs prefs;
            prefs.Data().SoftUpdateVersion = OfferVersion;
            prefs.Data().RewardsForSoftUpdate
                = std::vector<nlohmann::json> { { { "reward_type", "coins" }, { "quantity", 100 } } };
            prefs.Save();
        },
        [](Game& game) {
            game.Player().ClaimSoftUpdateReward(OfferVersion, SoftUpdateReward(), true);
            LocalStoragePrefs prefs;
            prefs.Data().SoftUpdateVersion.reset();
            prefs.Data().RewardsForSoftUpdate.reset();
            prefs.Save();
        },
        [](Game& game) {
            LocalStoragePrefs prefs;
            const bool stored = prefs.Data().SoftUpdateVersion == OfferVersion && prefs.Data().RewardsForSoftUpdate;
            const bool due = stored && !game.Player().HasPaidSoftUpdateReward(OfferVersion);
            return "coins " + std::to_string(game.Player().Coins.Value()) + (due ? ", reward due" : "");
        },
        "coins 50, reward due", "coins 150" },
    { "GiftBag",
        [](Game& game) {
            game.Player().AddGift({ "flower_1", "flower_2" }, {});
        },
        [](Game& game) {
            if (!game.Player().ClaimGift() || !game.Player().CollectGiftBag())
                throw std::runtime_error("no gift bag");
        },
        GiftState, "gift stored, stack -", "no gift, stack gift_bag_1 x1" },
    // The album pays an unlocked sticker, then marks it collected in the item registry's own key.
    { "Sticker",
        [](Game& game) { game.Registry().DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { StickerItem }); },
        [](Game& game) {
            if (!game.Player().ClaimStickerReward(StickerItem, StickerPay(), true))
                throw std::runtime_error("sticker refused");
            game.Registry().DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { StickerItem });
        },
        [](Game& game) {
            const bool collectable = game.Registry().GetDiscoveryLevel(StickerItem)
                == static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked);
            return "coins " + std::to_string(game.Player().Coins.Value()) + (collectable ? ", sticker to collect" : "");
        },
        "coins 50, sticker to collect", "coins 60" },
};

class ChangeKillTest : public testing::TestWithParam<Change> {
protected:
    void SetUp() override
    {
#ifndef LUMVALE_TEST_HOOKS
        GTEST_SKIP() << "the file writer's test hooks are not built";
#endif
        ASSERT_EQ(RunChild([&] {
            Game game(seed_.Path());
            LevelTable(game);
            game.Load();
            GetParam().seed(game);
        }),
            Ended::Completed);
    }

    std::optional<std::string> Read(const std::filesystem::path& dir) const
    {
        return RunChildForText([&] {
            Game game(dir);
            LevelTable(game);
            game.Load();
            return GetParam().read(game);
        });
    }

    TrialDir seed_;
};

TEST_P(ChangeKillTest, AKillAtAnyStepLeavesTheWholeChangeOrNone)
{
    const auto& change = GetParam();
    ASSERT_EQ(Read(seed_.Path()).value_or("(no restart)"), change.before);
    Ended ended = Ended::Killed;
    for (long step = 1; ended == Ended::Killed; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        TrialDir trial;
        std::filesystem::copy(seed_.Path(), trial.Path(), std::filesystem::copy_options::recursive);
        ended = RunChild(
            [&] {
                Game game(trial.Path());
                LevelTable(game);
                game.Load();
                change.run(game);
            },
            step);
        ASSERT_NE(ended, Ended::Failed);
        const auto found = Read(trial.Path());
        ASSERT_TRUE(found);
        if (ended == Ended::Completed)
            EXPECT_EQ(*found, change.after);
        else
            EXPECT_TRUE(*found == change.before || *found == change.after) << *found;
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeKillTest, testing::ValuesIn(Changes),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace
