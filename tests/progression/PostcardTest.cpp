/*
 * Builds postcards from small in-memory configs and checks which story and random orders they
 * offer, how near an order is to being reachable, and what becomes of saved progress. A config
 * goes into the fixture's configs, the factory turns a PostcardData with the same id into a
 * Postcard, and some tests then write completions into that data and ask again. The answers follow
 * the postcard's data, the player's level and the experts' progress without the postcard being
 * created anew. A config normally has to be in place before the postcard is made; the test of a
 * late file turns that order round.
 */
#include "progression/Postcard.h"
#include "OrderTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class PostcardTest : public ordertest::PostcardFixture {
protected:
    // A postcard file whose story orders are given as (id, prerequisites) pairs.
    void AddGraph(const std::string& postcardId,
        const std::vector<std::pair<std::string, std::vector<std::string>>>& orders, int unlockLevel = 0)
    {
        PostcardConfig config;
        config.Id = postcardId;
        config.UnlockLevel = unlockLevel;
        config.Position = 1;
        for (const auto& [id, prerequisites] : orders) {
            OrderConfig order;
            order.Id = id;
            order.RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 1 } };
            // An order without prerequisites leaves the field unassigned, which is not the same as
            // assigning an empty list.
            if (!prerequisites.empty())
                order.PrerequisiteOrders = prerequisites;
            config.StoryOrders.push_back(std::move(order));
        }
        // insert_or_assign replaces a config already stored under this id, where a plain insert
        // would silently keep the old one.
        configs.postcards.insert_or_assign(postcardId, std::move(config));
    }

    // The data holds nothing but the id, so the postcard starts without saved orders or
    // completions and takes its orders from the config stored under that id.
    std::shared_ptr<Postcard> Make(const std::string& id)
    {
        auto data = std::make_shared<PostcardData>();
        data->Id = id;
        return postcardFactory.Create(std::move(data));
    }

    // Keeps the sequence of its input, so a comparison through it checks sorting as well as
    // content.
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Order>>& orders)
    {
        std::vector<std::string> ids;
        for (const auto& order : orders)
            ids.push_back(order->Id());
        return ids;
    }
    // The reference points to an order held by the postcard and must not outlive it. An unknown id
    // throws, which ends the test at once instead of letting it go on with a wrong order.
    static const Order& OrderOf(const Postcard& postcard, const std::string& id)
    {
        for (const auto& order : postcard.StoryOrders())
            if (order->Id() == id)
                return *order;
        throw std::out_of_range(id);
    }
    // Records a completion in two places: the postcard's list of completed ids and the order's own
    // task index. The index goes to TaskCount, one past the last valid one, so an order with a
    // single task ends at 1. Setting just one of the two would leave them out of step.
    static void Complete(Postcard& postcard, const std::string& id)
    {
        postcard.Data().CompletedOrderIds.push_back(id);
        auto& order = const_cast<Order&>(OrderOf(postcard, id));
        order.Data().TaskIndex = order.TaskCount();
    }
};

TEST_F(PostcardTest, AChainOffersOneOrderAtATime)
{
    AddGraph("p1", { { "s1", {} }, { "s2", { "s1" } }, { "s3", { "s2" } } });
    auto postcard = Make("p1");
    const auto& s1 = OrderOf(*postcard, "s1");
    const auto& s3 = OrderOf(*postcard, "s3");

    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "s1" }));
    // Two uncompleted orders stand before s3; with s2 as the start nothing is counted.
    EXPECT_TRUE(postcard->ShouldBePrioritized(s3, s1, 2));
    // The walk from s3 finds s2 and then s1, a count of 2. That is within the limit of 2 above and
    // over the limit of 0 here.
    EXPECT_FALSE(postcard->ShouldBePrioritized(s3, s1, 0));
    EXPECT_TRUE(postcard->ShouldBePrioritized(s3, OrderOf(*postcard, "s2"), 0));

    Complete(*postcard, "s1");
    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "s2" }));
    EXPECT_EQ(Ids(postcard->GetUncompletedStoryOrders()), (std::vector<std::string> { "s2", "s3" }));
    // s1 is now completed, so s2 alone is counted and a limit of 1 is enough.
    EXPECT_TRUE(postcard->ShouldBePrioritized(s3, s1, 1));
    EXPECT_FALSE(postcard->IsCompleted());
    Complete(*postcard, "s2");
    Complete(*postcard, "s3");
    EXPECT_TRUE(postcard->IsCompleted());
    EXPECT_TRUE(postcard->GetCurrentStoryOrders().empty());
}

TEST_F(PostcardTest, ADiamondCountsEachPrerequisiteOnce)
{
    // D is listed before the orders it depends on, so links have to be found across the whole list
    // and not just among earlier entries. X is unrelated to D, so as a start it cuts nothing from
    // the walk.
    AddGraph("p1", { { "D", { "B", "C" } }, { "B", { "A" } }, { "C", { "A" } }, { "A", {} }, { "X", {} } });
    auto postcard = Make("p1");
    const auto& D = OrderOf(*postcard, "D");
    const auto& X = OrderOf(*postcard, "X");

    // Nodes keep the config's sequence, so the first is D. Its parents come out reversed, C before
    // B, although the config names B first, and that sequence decides which parents a start order
    // cuts off.
    const auto& node = postcard->StoryOrdersGraph().front();
    ASSERT_EQ(node.Parents.size(), 2u);
    EXPECT_EQ(node.Parents[0]->Id, "C");
    EXPECT_EQ(node.Parents[1]->Id, "B");

    // B, C and A: three, A counted once although two paths lead to it.
    EXPECT_TRUE(postcard->ShouldBePrioritized(D, X, 3));
    EXPECT_FALSE(postcard->ShouldBePrioritized(D, X, 2));
    // Starting at C, the parents after it (B) are neither counted nor walked.
    EXPECT_TRUE(postcard->ShouldBePrioritized(D, OrderOf(*postcard, "C"), 0));
    // Starting at B: C, then A through C.
    EXPECT_FALSE(postcard->ShouldBePrioritized(D, OrderOf(*postcard, "B"), 1));
    // B as the start is itself left out, which makes 2 and not the full 3.
    EXPECT_TRUE(postcard->ShouldBePrioritized(D, OrderOf(*postcard, "B"), 2));
    // Completed prerequisites are walked but not counted.
    Complete(*postcard, "A");
    EXPECT_TRUE(postcard->ShouldBePrioritized(D, X, 2));
    // D stays out because B and C are still open.
    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "B", "C", "X" }));
}

TEST_F(PostcardTest, ACycleIsReportedOnceAndTheWalkEnds)
{
    // The capture has to exist before Make, because the cycle is reported while the postcard is
    // being created.
    testsupport::LogCapture log;
    // c points back to a and closes a loop of three, while self names itself. None of them can
    // become current, as each waits for a completion inside its own loop.
    AddGraph("p1", { { "a", { "b" } }, { "b", { "c" } }, { "c", { "a" } }, { "self", { "self" } }, { "free", {} } });
    auto postcard = Make("p1");

    // The single error belongs to the loop of three; the order that names itself is not reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "a -> b -> c -> a"), 1);
    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "free" }));
    const auto& free = OrderOf(*postcard, "free");
    // b and c are counted, but a is not counted as its own prerequisite, so the result is 2. The
    // same rule gives 0 for self.
    EXPECT_TRUE(postcard->ShouldBePrioritized(OrderOf(*postcard, "a"), free, 2));
    EXPECT_FALSE(postcard->ShouldBePrioritized(OrderOf(*postcard, "a"), free, 1));
    EXPECT_TRUE(postcard->ShouldBePrioritized(OrderOf(*postcard, "self"), free, 0));
    // The walks above went through the loop again and logged nothing more.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(PostcardTest, CurrentOrdersAreSortedByIdAndHeldBackWhileLocked)
{
    AddGraph("p1", { { "b1", {} }, { "a2", {} }, { "c0", { "elsewhere" } } }, 2);
    auto postcard = Make("p1");
    ASSERT_EQ(player->Level(), 1);
    EXPECT_TRUE(postcard->IsLocked());
    EXPECT_TRUE(postcard->GetCurrentStoryOrders().empty());

    // The postcard made at level 1 opens without being rebuilt, so the lock is worked out from the
    // player's current level.
    player->SetLevel(2);
    EXPECT_FALSE(postcard->IsLocked());
    // A prerequisite outside the postcard counts once it is in the completed list.
    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "a2", "b1" }));
    postcard->Data().CompletedOrderIds.push_back("elsewhere");
    EXPECT_EQ(Ids(postcard->GetCurrentStoryOrders()), (std::vector<std::string> { "a2", "b1", "c0" }));
}

TEST_F(PostcardTest, SavedOrdersTakeTheFileConfigAndNeverStartPastTheirLastTask)
{
    configs.Add(R"({"id": "p1", "story_orders": [
        {"id": "s1", "tasks": [{"id": "t1", "required_items": [{"id": "A", "quantity": 1}]}, {"id": "t2"}]},
        {"id": "s2", "tasks": [{"id": "u1"}, {"id": "u2"}]},
        {"id": "s3"}]})");
    // The saved index 3 lies past the two tasks of both s1 and s2. What separates them is that s2
    // is in completed_orders and s1 is not.
    const auto saved = nlohmann::json::parse(R"({"id": "p1", "completed_orders": ["s2"], "story_orders": [
        {"id": "s1", "type": 0, "task_index": 3, "started_tasks_at": {"2": 50}, "config": {"id": "s1"}},
        {"id": "s2", "type": 0, "task_index": 3, "config": {"id": "s2"}},
        {"id": "gone", "type": 0, "task_index": 1, "config": {"id": "gone"}}]})");
    // The data stays shared with the postcard, so records added during creation can be seen
    // through this pointer.
    auto data = std::make_shared<PostcardData>(saved.get<PostcardData>());
    auto postcard = postcardFactory.Create(data);

    const auto& s1 = OrderOf(*postcard, "s1");
    // An open order that points past its tasks goes back to 0, and its start times are emptied
    // with it, so no time from the dropped progress remains.
    EXPECT_EQ(s1.CurrentTaskIndex(), 0);
    EXPECT_TRUE(s1.Data().TasksStartedAt->empty());
    // The saved config of s1 lists no tasks, so t1 must come from the file.
    EXPECT_EQ(s1.CurrentTask().Config().Id, "t1");
    EXPECT_EQ(OrderOf(*postcard, "s2").CurrentTaskIndex(), 3);
    // A new record for the order the save did not have; the one no longer configured stays.
    ASSERT_EQ(data->StoryOrders.size(), 4u);
    EXPECT_EQ(data->StoryOrders[2]->Id, "gone");
    EXPECT_EQ(data->StoryOrders[3]->Id, "s3");
    // The record of gone has no config in the file, so no Order is built for it: four records,
    // three orders.
    EXPECT_EQ(postcard->StoryOrders().size(), 3u);
}

TEST_F(PostcardTest, APostcardWithoutItsFileHasNoOrdersAndCountsAsCompleted)
{
    auto postcard = Make("unloaded");
    EXPECT_FALSE(postcard->Config());
    EXPECT_TRUE(postcard->StoryOrders().empty());
    // With no orders there is nothing left to complete. A true result therefore does not show that
    // the file was there; Config() tells that.
    EXPECT_TRUE(postcard->IsCompleted());
    EXPECT_FALSE(postcard->IsLocked());
    // The file is asked for again until it is there.
    AddGraph("unloaded", {});
    EXPECT_TRUE(postcard->Config());
}

TEST_F(PostcardTest, RandomOrdersFollowTheirExpertsProgress)
{
    configs.Add(R"({"id": "p1", "random_orders": [
        {"internal_id": "bake_2", "expert": "baker", "position": 2},
        {"internal_id": "bake_1", "expert": "baker", "position": 1},
        {"internal_id": "bake_again", "expert": "baker", "position": 1, "repeatable": true},
        {"internal_id": "pot_1", "expert": "potter", "position": 1}]})");
    experts.orderIndex = { { "baker", 2 } };
    auto postcard = Make("p1");

    // bake_2 matches the baker's index of 2. bake_1 lies behind that index and is done, while
    // bake_again lies behind it too but is repeatable and so still counts as uncompleted. pot_1 is
    // not current, as the potter has no index entry.
    EXPECT_EQ(Ids(postcard->GetCurrentRandomOrders()), (std::vector<std::string> { "bake_2" }));
    EXPECT_EQ(Ids(postcard->GetUncompletedRandomOrders()), (std::vector<std::string> { "bake_again", "pot_1" }));
    const auto baker = postcard->GetExpertOrders("baker");
    // Sorted by position, not by file sequence: bake_2 is listed first but comes last. The baker's
    // progress filters nothing out here.
    ASSERT_EQ(baker.size(), 3u);
    EXPECT_EQ(baker[0]->RandomOrderId, "bake_1");
    EXPECT_EQ(baker[1]->RandomOrderId, "bake_again");
    EXPECT_EQ(baker[2]->RandomOrderId, "bake_2");
    EXPECT_EQ(postcard->GetCurrentRandomOrders().front()->Data().Type, OrderType::Random);
}

TEST_F(PostcardTest, ExpertItemsOfEveryStoryTaskAreMarked)
{
    configs.Add(R"({"id": "p1", "story_orders": [
        {"id": "s1", "tasks": [{"id": "t1", "required_items": [{"id": "bread_1", "quantity": 2}, {"id": "A", "quantity": 1}]},
                               {"id": "t2", "required_items": [{"id": "vase_1", "quantity": 1}]}]},
        {"id": "s2", "required_items": [{"id": "A", "quantity": 1}]}]})");
    experts.expertOfItem = { { "bread_1", "baker" }, { "vase_1", "potter" } };
    auto postcard = Make("p1");
    postcard->SetExpertOrders();

    const auto& marks = OrderOf(*postcard, "s1").TaskPrioritizationInformationList;
    ASSERT_TRUE(marks);
    // One mark for each task with an expert's item: bread_1 from t1 and vase_1 from t2. A has no
    // expert and is passed over, and the quantity is that of the required item.
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_EQ((*marks)[0]->ExpertsItems.Id, "bread_1");
    EXPECT_EQ((*marks)[0]->ExpertsItems.Quantity, 2);
    EXPECT_EQ((*marks)[0]->ExpertId, "baker");
    EXPECT_EQ((*marks)[1]->ExpertId, "potter");
    // s2 asks for A alone, so its list stays unset instead of being set to an empty one. Readers
    // have to test it before dereferencing.
    EXPECT_FALSE(OrderOf(*postcard, "s2").TaskPrioritizationInformationList);
}

} // namespace
