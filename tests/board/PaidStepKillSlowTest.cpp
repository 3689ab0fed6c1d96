// The paid steps of board items, killed at every step of their writes: a restart finds the step
// done and paid once, or neither, never one without the other.
#include "AbilityTestSupport.h"
#include "SaveKillSupport.h"
#include "board/BoardStateRecords.h"
#include "board/Inventory.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/UnixTimestamp.h"
#include "shell/GameState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace lumvale;
using savekill::Ended;
using savekill::RunChild;
using savekill::RunChildForText;
using savekill::TrialDir;

// The board with its abilities, a real player model and the cloud-save folder, as one process of
// the game holds them. A new player holds 50 coins and 10 gems.
class PaidWorld {
public:
    // scopedDataDir_ is the first member, so the data directory is set before the other members
    // are constructed, and its destructor runs last.
    explicit PaidWorld(const std::filesystem::path& dataDir)
        : scopedDataDir_(dataDir)
    {
        MergeSave::SetCloudKeyStore(&cloudSave_);
        remote_->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", 120 }, { "init_coins_balance", 50 },
            { "init_gems_balance", 10 },
            { "world", nlohmann::json::parse(R"({"unbubbling_configuration":{"id":1,"bubbling_timeout":3600,
                "transforms_into":[{"id":"coins_1","probability":1}]}})") } });
        orvani::SDK::SetRemoteConfig(remote_);
        orvani::SDK::CloudSaveSlot().Set(progress_);
        registry_.Load();
        levels_.xp = { { 1, 100 }, { 2, 150 } };
        // factory_ was constructed with the address of abilities_, so the pointers filled in here
        // reach it even though it already exists. Registration comes last, when the services are
        // complete.
        abilities_.bubbleSettings = &bubbleSettings_;
        abilities_.notifications = &notifications_;
        abilities_.remoteSettings = &recorder_;
        abilities_.producerCooldowns = &recorder_;
        abilities_.analytics = &recorder_;
        abilities_.funnel = &playerRecorder_;
        abilities_.gameSave = &playerRecorder_;
        abilities_.tasks = &tasks_;
        RegisterItemAbilities(factory_);
    }
    ~PaidWorld()
    {
        // The key store is a global pointer to this object's cloudSave_. The destructor body runs
        // before members are destroyed, so clearing it here keeps it from dangling.
        MergeSave::SetCloudKeyStore(nullptr);
        orvani::SDK::Reset();
    }

    // Start-up in the game's order: the player first, then the board.
    void Load()
    {
        player_.Load();
        gameState_.Load();
    }

    // OnCreate runs only once the item stands on its cell, so abilities that look at the board
    // from there find it in place.
    std::shared_ptr<Item> Place(const std::string& id, Cell cell, std::vector<std::string> extra = {})
    {
        ItemData record(&catalog_.GetItemConfig(id));
        record.AddAbilities(extra);
        auto item = factory_.Create(std::move(record));
        boardLogic_.GetBoard().Item(cell, item);
        item->OnCreate();
        return item;
    }

    // One frame: the items tick and the board is saved on the late tick.
    void RunFrame()
    {
        // The clock moves 16 ms before the loop runs, so timers see the new time within this
        // frame.
        time_.clock.Advance(0.016);
        time_.loop.RunFrame();
    }

    BoardLogic& Board() { return boardLogic_; }
    PlayerModel& Player() { return player_; }
    ItemRegistry& Registry() { return registry_; }

private:
    // Called from the initialiser of boardLogic_, when player_, factory_ and inventory_ are not
    // yet constructed. It may only take their addresses; reading through them here would touch
    // objects that do not exist yet.
    BoardServices BoardCollaborators()
    {
        BoardServices board;
        board.itemFactory = &factory_;
        board.itemRegistry = &registry_;
        board.catalog = &catalog_;
        board.playerModel = &player_;
        board.inventory = &inventory_;
        board.flights = &recorder_;
        return board;
    }

    engine::Paths::ScopedDataDir scopedDataDir_;
    boardtest::ClockAndLoop time_;
    orvani::CloudSave cloudSave_;
    std::shared_ptr<playertest::AppliedRemoteConfig> remote_ = std::make_shared<playertest::AppliedRemoteConfig>();
    std::shared_ptr<playertest::ProgressSummary> progress_ = std::make_shared<playertest::ProgressSummary>();
    ItemCatalog catalog_ = *ItemCatalog::Load(nlohmann::json::parse(abilitytest::AbilityCatalogJson));
    ItemRegistry registry_ { catalog_, {} };
    playertest::StandInLevels levels_;
    playertest::Recorder playerRecorder_;
    abilitytest::AbilityRecorder recorder_;
    abilitytest::RecordingNotifications notifications_;
    BubbleSettings bubbleSettings_ { *remote_ };
    engine::TaskScope tasks_;
    BoardLogic boardLogic_ { 7, 9, BoardCollaborators(), &gameState_ };
    // player_ and resources_ name each other in their initialisers, so whichever is declared first
    // sees the other before its construction. Swapping the two lines would only turn the problem
    // round.
    PlayerModel player_ { playertest::RecordedServices(
        playerRecorder_, catalog_, registry_, levels_, resources_, &boardLogic_) };
    ResourceController resources_ { player_ };
    ItemAbilityServices abilities_ { .playerModel = player_, .boardLogic = boardLogic_ };
    Item::Factory factory_ { ItemServices { &catalog_, &registry_, &boardLogic_, nullptr, &time_.loop, &abilities_ } };
    boardtest::StandInPlayer stockPlayer_;
    Inventory inventory_ { stockPlayer_, factory_, nullptr };
    BoardStateRecords records_ { boardLogic_, inventory_ };
    GameState gameState_ { records_ };
};

constexpr Cell At { 3, 3 };
// Locked below the immovable item; its unlock opens it.
constexpr Cell Below { 3, 4 };

// The taps and the state readers go through here, so an item lost by a cut-short write raises an
// error that names the cause instead of a null dereference.
const std::shared_ptr<Item>& ItemAt(PaidWorld& world)
{
    const auto& item = world.Board().Item(At);
    if (!item)
        throw std::runtime_error("no item at the step's cell");
    return item;
}

// A tap producer with every charge spent and a full cooldown ahead.
void EmptyTree(PaidWorld& world)
{
    // The pointer Place returns is gone after this statement. The board keeps the item alive,
    // which is what keeps the reference valid for the lines below.
    auto& record = *world.Place("tree_1", At)->Data().GetAbility<ItemActiveProducerAbilityData>();
    record.SpentCharges = 3;
    // In milliseconds: 60'000 is the 60 s cooldown that makes the skip cost its full 20 gems.
    record.Timestamp = UnixTimestamp::GetTotalMilliseconds() + 60'000;
    record.ResetTimestamp = record.Timestamp;
}

// Appended to each state that is read, so a step done without its payment, or paid without being
// done, gives a text equal to neither expected one.
std::string Balances(PaidWorld& world)
{
    return "coins " + std::to_string(world.Player().Coins.Value()) + ", gems "
        + std::to_string(world.Player().Gems.Value());
}

// One paid tap as data: how to set it up, run it and read it back. The callbacks take the world as
// an argument because seeding, running and reading each happen in a different PaidWorld.
struct Step {
    const char* name;
    // Puts the item on the board and sets the balances the kills start from.
    std::function<void(PaidWorld&)> seed;
    // The player's tap, as the item's panel runs it.
    std::function<bool(PaidWorld&)> run;
    // The item's state after a restart, without the balances.
    std::function<std::string(PaidWorld&)> read;
    // The whole text as Read builds it, balances included, although the read callback leaves them
    // out.
    std::string before;
    std::string after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Step& step, std::ostream* out)
{
    *out << step.name;
}

// Joins the item's charge, kept with the board, with two marks kept by the player, so a refill
// saved without its marks shows up. The tutorial part appears only once that tutorial is
// completed.
std::string ProducerState(PaidWorld& world)
{
    const auto& item = ItemAt(world);
    return std::string(item->IsCharging() ? "charging" : "charged") + ", free skip "
        + (world.Player().FreeProducerSkipDone() ? "used" : "unused")
        + (world.Player().IsTutorialCompleted(TutorialType::Producer) ? ", tutorial done" : "");
}

const Step Steps[] = {
    // 3600 s left of a 30-gem skip.
    { "ChestSkip",
        [](PaidWorld& world) {
            // The unlock must be running for there to be time to skip. 40 gems less the price of
            // 30 leaves the 10 in the expected text.
            world.Place("chest_1", At)->StartUnlock();
            world.Player().Gems.SetValue(40);
        },
        [](PaidWorld& world) { return ItemAt(world)->SkipUnlock(); },
        // A skipped chest opens on its first tick.
        [](PaidWorld& world) { return ItemAt(world)->Id(); }, "chest_1, coins 50, gems 40",
        "apple_2, coins 50, gems 10" },
    // 60 of 60 s left of a 20-gem skip.
    { "ProducerSkip",
        [](PaidWorld& world) {
            EmptyTree(world);
            // With the free skip marked as used, the tap has to pay: 40 gems less 20 leaves 20.
            // The tutorial is not completed here, so its part is absent from both texts.
            world.Player().SetFreeProducerSkipDone(true);
            world.Player().Gems.SetValue(40);
        },
        [](PaidWorld& world) { return ItemAt(world)->TrySkipCharge(); }, ProducerState,
        "charging, free skip used, coins 50, gems 40", "charged, free skip used, coins 50, gems 20" },
    // The first skip is free; its marks go with the refill.
    { "FreeProducerSkip", EmptyTree, [](PaidWorld& world) { return ItemAt(world)->TrySkipCharge(); }, ProducerState,
        "charging, free skip unused, coins 50, gems 10", "charged, free skip used, tutorial done, coins 50, gems 10" },
    { "BubbleBreak", [](PaidWorld& world) { world.Place("stone_2", At, { "bubble" }); },
        [](PaidWorld& world) { return ItemAt(world)->TryUnBubble(); },
        [](PaidWorld& world) { return std::string(ItemAt(world)->IsBubble() ? "bubbled" : "free"); },
        "bubbled, coins 50, gems 10", "free, coins 50, gems 5" },
    { "ImmovableUnlock",
        [](PaidWorld& world) {
            world.Place("stone_2", At, { "immovable" });
            // Locked by hand so that the unlock has a neighbour to open; a cell already open would
            // prove nothing.
            world.Board().SetLockState(Below.x, Below.y, true);
        },
        [](PaidWorld& world) {
            // The neighbours open only if the unlock was accepted. A result with just one half
            // done would read "movable, below locked", which matches neither text.
            if (!ItemAt(world)->UnlockImmovable())
                return false;
            world.Board().UnlockAdjacentSlots(At);
            return true;
        },
        [](PaidWorld& world) {
            // The discovery level comes from the registry, a third place besides the board and the
            // player that has to agree with the step.
            const bool discovered = world.Registry().GetDiscoveryLevel("stone_2")
                >= static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked);
            return std::string(ItemAt(world)->IsImmovable() ? "immovable" : "movable") + ", below "
                + (world.Board().IsLocked(Below) ? "locked" : "open") + (discovered ? ", discovered" : "");
        },
        "immovable, below locked, coins 50, gems 10", "movable, below open, discovered, coins 50, gems 5" },
};

// Seeds one data directory per test, then gives each kill its own copy, so no trial sees files
// left by another.
class PaidStepKillSlowTest : public testing::TestWithParam<Step> {
protected:
    void SetUp() override
    {
#ifndef LUMVALE_TEST_HOOKS
        // A skip raised in SetUp also keeps the test body from running, so the kill loop never
        // starts without the hooks.
        GTEST_SKIP() << "the file writer's test hooks are not built";
#endif
        // The seed is made in a child too, so the globals PaidWorld sets stay out of the test
        // process. If it does not complete, the fatal assertion stops the test before its body.
        ASSERT_EQ(RunChild([&] {
            PaidWorld world(seed_.Path());
            world.Load();
            GetParam().seed(world);
            // No frame runs while seeding, so the board has to be saved explicitly.
            if (!world.Board().SaveNow())
                throw std::runtime_error("board not saved");
        }),
            Ended::Completed);
    }

    std::unique_ptr<TrialDir> Trial() const
    {
        auto trial = std::make_unique<TrialDir>();
        std::filesystem::copy(seed_.Path(), trial->Path(), std::filesystem::copy_options::recursive);
        return trial;
    }

    // A restart: what it loads, after its first frame.
    std::optional<std::string> Read(const std::filesystem::path& dir) const
    {
        return RunChildForText([&] {
            PaidWorld world(dir);
            world.Load();
            // A chest killed after its skip was saved but before it opened would still read
            // "chest_1" with 10 gems. This frame lets it open, and saves the result.
            world.RunFrame();
            return GetParam().read(world) + ", " + Balances(world);
        });
    }

    TrialDir seed_;
};

TEST_P(PaidStepKillSlowTest, AKillAtAnyStepLeavesTheStepPaidOnceOrNotAtAll)
{
    const auto& step = GetParam();
    // Checks first that the untouched seed reads as the before text; otherwise a later match would
    // say nothing about the step. The temporary trial lives until the whole expression ends, so
    // its directory outlasts Read.
    ASSERT_EQ(Read(Trial()->Path()).value_or("(no restart)"), step.before);
    Ended ended = Ended::Killed;
    // The number of write steps is not fixed here: the kill point moves on by one until the child
    // outlives it and completes, which ends the loop.
    for (long kill = 1; ended == Ended::Killed; ++kill) {
        SCOPED_TRACE("killed after step " + std::to_string(kill));
        const auto trial = Trial();
        ended = RunChild(
            [&] {
                PaidWorld world(trial->Path());
                world.Load();
                // A refused tap changes nothing and would pass as the before text, so it has to
                // count as a failure.
                if (!step.run(world))
                    throw std::runtime_error("the step was refused");
                // The same order as in play: the tap, its result on the board, then the frame
                // whose late tick saves the board.
                world.Board().ApplyResult();
                world.RunFrame();
            },
            kill);
        ASSERT_NE(ended, Ended::Failed);
        const auto found = Read(trial->Path());
        ASSERT_TRUE(found);
        // Only an uninterrupted run must show the step done; a killed one may show either side,
        // but no mixture.
        if (ended == Ended::Completed)
            EXPECT_EQ(*found, step.after);
        else
            EXPECT_TRUE(*found == step.before || *found == step.after) << *found;
        // The restart that settled a cut-short step saved it: the next one finds the same.
        EXPECT_EQ(Read(trial->Path()).value_or("(no restart)"), *found);
        // The EXPECT checks do not stop the test, so leave here rather than repeat the same
        // failure for each later kill point.
        if (HasFailure())
            return;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// which limits what Step::name may hold.
INSTANTIATE_TEST_SUITE_P(Steps, PaidStepKillSlowTest, testing::ValuesIn(Steps),
    [](const testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

} // namespace
