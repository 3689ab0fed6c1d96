// The composed game from the built-in world, headless against the loopback game server: a merge on
// the composed board readies the first story order, and its completion is saved and uploaded.
#include "ComposedGameFixture.h"

#include "services/cloudsave/CloudSave.h"

#include <algorithm>

namespace {

using namespace gametest;

class ComposedGameIntegrationTest : public ComposedGameFixture {
protected:
    // The empty, unlocked cells of the board, rows outer.
    static std::vector<Cell> FreeCells(const BoardLogic& board)
    {
        std::vector<Cell> cells;
        for (std::int32_t y = 0; y < board.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x; ++x)
                if (!board.Item({ x, y }) && !board.IsLocked({ x, y }))
                    cells.push_back({ x, y });
        return cells;
    }

    // The item of the catalogue that merges into `id`.
    static std::string MergesInto(const ItemCatalog& catalog, const std::string& id)
    {
        for (const auto& item : catalog.Items())
            if (item.MergeInto && *item.MergeInto == id)
                return item.Id;
        ADD_FAILURE() << "nothing merges into " << id;
        return {};
    }

    bool Uploaded(const std::string& orderId)
    {
        const auto publicId = Server().InitCallTask().Result().account->public_id;
        const auto stored = loopback.Save(publicId);
        if (!stored || !stored->data.contains("board") || !stored->data.contains("player_data")
            || !stored->data.contains("postcard_album"))
            return false;
        const auto album = nlohmann::json(stored->data["postcard_album"]);
        return album.dump().find(orderId) != std::string::npos;
    }
};

TEST_F(ComposedGameIntegrationTest, AMergeReadiesTheFirstStoryOrderAndItsCompletionReachesTheServer)
{
    loop.SetTargetFrameRate(30);
    auto& game = LoadGame();
    EXPECT_EQ(loop.TargetFrameRate(), 60);
    auto& board = game.Board();
    EXPECT_EQ(board.BoardSize(), (Cell { 7, 9 }));
    ASSERT_FALSE(game.Catalog().Items().empty());
    ASSERT_FALSE(game.Album().GetCurrentOrders().empty());
    EXPECT_TRUE(game.Connection().IsInternetReachable());

    // Take every copy of the first order's item off the board, then make one by a merge.
    const auto order = game.Album().GetCurrentOrders().front();
    auto& task = order->CurrentTask();
    const auto wanted = task.RequiredItems().front().Id;
    for (const auto& item : board.GetAllItems())
        if (item->Id() == wanted)
            board.Set(*board.TryGetItemCoordinates(*item), nullptr, nullptr);
    RunFrames(1);
    ASSERT_FALSE(task.IsReady());

    const auto free = FreeCells(board);
    ASSERT_GE(free.size(), 2u);
    const auto part = MergesInto(game.Catalog(), wanted);
    for (const auto cell : { free[0], free[1] }) {
        auto item = game.ItemFactory().Create(ItemData(&game.Catalog().GetItemConfig(part)));
        board.GetBoard().Item(cell, item);
        item->OnCreate();
    }
    ASSERT_TRUE(board.ResolveTwoPositions(free[0], free[1]));
    ASSERT_EQ(board.Item(free[1])->Id(), wanted);
    RunFrames(1);
    ASSERT_TRUE(task.IsReady());

    // Pull the ribbon and complete the task; the headless reward sequence ends at once.
    game.Orders().CompleteOrderRibbonPulled(*order);
    const auto coins = game.Player().Coins.Value();
    game.Album().CompleteOrderTask(task, false);
    game.Orders().CompleteOrderAnimationFinished();
    RunFrames(1);
    EXPECT_EQ(board.Item(free[1]), nullptr);
    EXPECT_EQ(game.Player().Coins.Value(), coins) << "a story reward is queued, not paid";
    EXPECT_TRUE(game.Player().HasUnclaimedRewardData());
    EXPECT_EQ(game.Album().CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { order->Id() }));
    auto& cloudSave = *orvani::CloudSave::Current();
    for (const char* key : { "board", "postcard_album", "player_data" })
        EXPECT_TRUE(cloudSave.HasKey(key)) << key;

    game.GetGameSave().SaveToCloud();
    EXPECT_TRUE(RunReal([&] { return Uploaded(order->Id()); }));
}

TEST_F(ComposedGameIntegrationTest, AnExpertsUnlockBringsItsFirstRandomOrder)
{
    auto& game = LoadGame();
    ASSERT_FALSE(game.Experts().IsUnlocked("hilda"));
    const auto hildas = [&] {
        return std::count_if(game.Album().RandomOrders().begin(), game.Album().RandomOrders().end(),
            [](const auto& order) { return order->Data().Config->Expert == "hilda"; });
    };
    ASSERT_EQ(hildas(), 0);

    game.Experts().UnlockExpert("hilda");
    EXPECT_EQ(hildas(), 1);
}

} // namespace
