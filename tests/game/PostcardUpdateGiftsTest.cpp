// What a player in the middle of a postcard is owed when the postcard's file changes.
#include "game/PostcardUpdateGifts.h"

#include "progression/OrderRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lumvale;

RewardConfig Reward(const char* type, const char* id, int quantity = 1)
{
    RewardConfig reward;
    reward.Type = type;
    reward.InternalId = id;
    reward.Quantity = quantity;
    return reward;
}

// The position is given explicitly because it, not the place in the list, is what the cases set
// against the saved task index.
OrderTaskConfig Task(int position, std::vector<RewardConfig> rewards)
{
    OrderTaskConfig task;
    task.Position = position;
    task.Rewards = std::move(rewards);
    return task;
}

OrderConfig Order(const char* id, std::vector<OrderTaskConfig> tasks)
{
    OrderConfig order;
    order.Id = id;
    order.Tasks = std::move(tasks);
    return order;
}

PostcardResponse File(std::vector<OrderConfig> orders)
{
    PostcardResponse file;
    file.Postcard.Id = "p1";
    file.Postcard.StoryOrders = std::move(orders);
    return file;
}

// A startedAt of 0 stands for an order not yet started; the cases use 100 for one that is under
// way.
std::shared_ptr<OrderData> Saved(const char* id, std::int64_t startedAt, int taskIndex)
{
    auto data = std::make_shared<OrderData>();
    data->Id = id;
    data->StartedAt = startedAt;
    data->TaskIndex = taskIndex;
    return data;
}

// One comparison: the file the player had, the file that replaces it, and the saved progress.
// Expected items repeat an id once per unit, so a quantity of two is { "A", "A" }.
struct GiftCase {
    const char* name;
    PostcardResponse local;
    PostcardResponse remote;
    std::shared_ptr<OrderData> saved;
    bool completed;
    std::vector<std::string> items;
    std::vector<std::string> experts;
};

TEST(PostcardUpdateGiftsTest, PaysWhatTheNewFileAddsForTasksAlreadyPassed)
{
    // The same reward on all three tasks makes the number of gifts tell how many tasks were
    // counted. From 1 to 2 units at task index 1, positions 0 and 1 count: 4 new less 2 old leaves
    // two.
    const auto three = [](const char* type, const char* id, int quantity) {
        return Order("o1",
            { Task(0, { Reward(type, id, quantity) }), Task(1, { Reward(type, id, quantity) }),
                Task(2, { Reward(type, id, quantity) }) });
    };
    // Two units paid by the order itself, with no tasks. Against a new file that pays one unit for
    // position 0, 1 less 2 leaves nothing to give.
    OrderConfig orderLevel;
    orderLevel.Id = "o1";
    orderLevel.Rewards = std::vector { Reward("item", "A", 2) };

    // In the multiset case three units less one give two items, while the expert is expected
    // although both files have it: experts are not subtracted.
    const std::vector<GiftCase> cases {
        { "not started", File({ three("item", "A", 1) }), File({ three("item", "A", 2) }), Saved("o1", 0, 2), false, {},
            {} },
        { "task index 1 counts positions 0 and 1", File({ three("item", "A", 1) }), File({ three("item", "A", 2) }),
            Saved("o1", 100, 1), false, { "A", "A" }, {} },
        { "completed counts every task", File({ three("item", "A", 1) }), File({ three("item", "A", 2) }),
            Saved("o1", 100, 0), true, { "A", "A", "A" }, {} },
        { "multiset difference and experts always",
            File({ Order("o1", { Task(0, { Reward("item", "A", 1), Reward("expert", "E") }) }) }),
            File({ Order("o1", { Task(0, { Reward("item", "A", 3), Reward("expert", "E") }) }) }), Saved("o1", 100, 0),
            false, { "A", "A" }, { "E" } },
        { "old order-level rewards are subtracted whatever the index", File({ orderLevel }),
            File({ three("item", "A", 1) }), Saved("o1", 100, 0), false, {}, {} },
        { "lowered rewards are not taken back", File({ three("item", "A", 3) }), File({ three("item", "A", 1) }),
            Saved("o1", 100, 2), false, {}, {} },
        { "order missing from the new file", File({ three("item", "A", 1) }), File({}), Saved("o1", 100, 2), false, {},
            {} },
        { "order missing from the old file", File({}), File({ three("item", "A", 1) }), Saved("o1", 100, 2), false, {},
            {} },
    };
    for (const auto& c : cases) {
        PostcardData saved;
        saved.Id = "p1";
        saved.StoryOrders.push_back(c.saved);
        // The saved task index is 0 in the completed case, so only this list can make all three
        // tasks count: 6 new units less 3 old leave three.
        if (c.completed)
            saved.CompletedOrderIds.push_back("o1");
        const auto gifts = GetPostcardUpdateGifts(saved, c.local, c.remote);
        // The lists are compared whole, so an extra, missing or reordered gift fails; the case
        // name tells which row it was.
        EXPECT_EQ(gifts.Items, c.items) << c.name;
        EXPECT_EQ(gifts.Experts, c.experts) << c.name;
    }
}

TEST(PostcardUpdateGiftsTest, ASkippedOrderLeavesTheOthersCompared)
{
    PostcardData saved;
    // The order dropped by the new file comes first on purpose: if the comparison stopped there
    // instead of moving on, the second order's "B" would be lost.
    saved.StoryOrders = { Saved("gone", 100, 0), Saved("o2", 100, 0) };
    const auto local = File({ Order("gone", { Task(0, {}) }), Order("o2", { Task(0, {}) }) });
    const auto remote = File({ Order("o2", { Task(0, { Reward("item", "B") }) }) });
    EXPECT_EQ(GetPostcardUpdateGifts(saved, local, remote).Items, std::vector<std::string> { "B" });
}

} // namespace
