#include "ShopTestSupport.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "services/cloudsave/CloudSave.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>

namespace shoptest {
namespace {

// What the player holds; a grant is seen as the difference from before.
struct Holdings {
    std::int32_t gems = 0;
    std::int32_t coins = 0;
    std::int32_t stock = 0;
    std::int32_t slots = 0;

    static Holdings Of(const PlayerModel& player)
    {
        return { player.Gems.Value(), player.Coins.Value(), player.ItemStockItemsCount(), player.AdditionalSlots() };
    }
    Holdings operator-(const Holdings& o) const
    {
        return { gems - o.gems, coins - o.coins, stock - o.stock, slots - o.slots };
    }
    friend bool operator==(const Holdings&, const Holdings&) = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h)
{
    return out << "{gems " << h.gems << ", coins " << h.coins << ", stock " << h.stock << ", slots " << h.slots << "}";
}

// One run of the game on a data folder: the shop's models over the cloud-save folder's files.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& folder)
        : scoped_(folder)
    {
        MergeSave::SetCloudKeyStore(&cloudSave_);
        world.LoadModels();
        world.rewards.Init();
        shop = world.MakeShop();
        shop->Load(ShopCatalog::Source::GameServer);
        world.Seconds(*shop, 1);
    }
    ~GameRun() { MergeSave::SetCloudKeyStore(nullptr); }

    engine::Paths::ScopedDataDir scoped_;
    testsupport::LogCapture log;
    ShopWorld world;
    orvani::CloudSave cloudSave_;
    std::unique_ptr<Shop> shop;
};

const orvani::UserReward& HeldReward()
{
    static const orvani::UserReward reward = [] {
        orvani::UserReward r;
        r.Id = 41;
        r.Reward = nlohmann::json::parse(R"({"reward_type": "bundle", "content": [
            {"reward_type": "gems", "quantity": 7}, {"reward_type": "item", "internal_id": "chest_1", "quantity": 1}]})")
                       .get<orvani::rewards::Reward>();
        return r;
    }();
    return reward;
}

struct Scenario {
    const char* name;
    std::function<void(GameRun&)> act;
    Holdings granted;
    bool serverReward = false;
};

const Scenario scenarios[] = {
    { "gems-priced coins pack", [](GameRun& run) { run.shop->PurchaseProduct((*run.shop->CoinsProducts())[1]); },
        { -120, 5000, 0, 0 } },
    { "item product", [](GameRun& run) { run.shop->PurchaseProduct((*run.shop->ItemProducts())[0]); },
        { -5, 0, 1, 0 } },
    { "coins, item and slot bundle", [](GameRun& run) { run.shop->PurchaseBundle(*run.shop->BundleProduct()); },
        { -50, 1500, 1, 1 } },
    { "server reward", [](GameRun& run) { run.world.rewards.RewardReceived.Invoke(HeldReward()); }, { 7, 0, 1, 0 },
        true },
};

// Whether the server would hand the reward over again: it does until the report is kept.
bool Reported(GameRun& run)
{
    const auto& ids = run.world.rewards.UnreportedIds();
    return std::find(ids.begin(), ids.end(), HeldReward().Id) != ids.end();
}

// A run is stopped right after each completed file write of the act in turn; the next run on the
// same folder finds nothing paid or granted, or all of it once, and the reward reported.
TEST(ShopCrashTest, APurchaseOrRewardCutOffAfterAnyWriteIsPaidAndGrantedOnceOrNotAtAll)
{
    testsupport::TempDir root;
    const auto baseline = root.Path() / "baseline";
    Holdings before;
    {
        std::filesystem::create_directories(baseline);
        GameRun setup(baseline);
        setup.world.StoreCatalog(Catalog());
        setup.world.registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "stone_3", "flower_2" });
        setup.world.player.UnlockGatedFeature(std::string(GatedFeature::Shop));
        setup.shop->RefreshItemProducts();
        before = Holdings::Of(setup.world.player);
    }

    for (const auto& scenario : scenarios) {
        for (int stopAfter = 1;; ++stopAfter) {
            const auto folder = root.Path() / (std::string(scenario.name) + " " + std::to_string(stopAfter));
            std::filesystem::copy(baseline, folder, std::filesystem::copy_options::recursive);
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                GameRun run(folder);
                // Counted on the key writer's thread and on this one.
                std::atomic<int> writes = 0;
                engine::AtomicFile::SetWriteObserver([&](const std::filesystem::path&) {
                    if (++writes == stopAfter)
                        _exit(0);
                });
                scenario.act(run);
                // The run's end is where its writes are acknowledged.
                engine::FileWriter::Shared().Flush();
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << scenario.name << ": the run crashed";
            const bool ranToTheEnd = WEXITSTATUS(status) == 3;

            GameRun restart(folder);
            if (scenario.serverReward && !Reported(restart))
                scenario.act(restart);
            const auto got = Holdings::Of(restart.world.player) - before;
            const bool granted = got == scenario.granted;
            EXPECT_TRUE(granted || got == Holdings {})
                << scenario.name << ", stopped after write " << stopAfter << ": " << got;
            if (scenario.serverReward) {
                EXPECT_TRUE(granted) << scenario.name << ", stopped after write " << stopAfter;
                EXPECT_TRUE(Reported(restart)) << scenario.name << ", stopped after write " << stopAfter;
            }
            EXPECT_TRUE(restart.shop->Data().PendingGrants.empty());
            if (ranToTheEnd) {
                EXPECT_TRUE(granted) << scenario.name << " run to its end";
                EXPECT_GT(stopAfter, 1) << scenario.name << " wrote nothing";
                break;
            }
        }
    }
}

} // namespace
} // namespace shoptest
