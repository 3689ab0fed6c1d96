/*
 * Checks that the queue keeps its items sorted as they arrive, with a comparer given by the test
 * and with the default one. Items() exposes the whole order, so most checks compare it with a full
 * expected list.
 */
#include "postcards/PriorityQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using lumvale::PriorityQueue;

// Ranked items: a higher rank comes first, equal ranks keep their order of arrival.
using Ranked = std::pair<int, std::string>;

PriorityQueue<Ranked> RankQueue()
{
    // A negative result puts a first: ranks 3 and 2 give 2 - 3 = -1, so the 3 leads. Equal ranks
    // give 0, and the names play no part.
    return PriorityQueue<Ranked>([](const Ranked& a, const Ranked& b) { return b.first - a.first; });
}

std::vector<std::string> Names(const PriorityQueue<Ranked>& queue)
{
    std::vector<std::string> names;
    for (const auto& item : queue.Items())
        names.push_back(item.second);
    return names;
}

TEST(PriorityQueueTest, HigherRanksMoveForwardAndEqualRanksKeepArrival)
{
    auto queue = RankQueue();
    queue.EnqueueRange(std::vector<Ranked> { { -1, "A" }, { 2, "B" }, { 3, "C" }, { 2, "D" }, { 3, "E" } });
    EXPECT_EQ(Names(queue), (std::vector<std::string> { "C", "E", "B", "D", "A" }));
    EXPECT_EQ(queue.Peek().second, "C");
    EXPECT_EQ(queue.Dequeue().second, "C");
    // B has rank 2 as well and stays, so removal goes by the whole item and not by its rank.
    EXPECT_TRUE(queue.Remove({ 2, "D" }));
    EXPECT_FALSE(queue.Remove({ 2, "D" }));
    EXPECT_EQ(Names(queue), (std::vector<std::string> { "E", "B", "A" }));
}

TEST(PriorityQueueTest, DefaultComparerSortsAscendingAndAnEmptyQueueRefusesItsHead)
{
    PriorityQueue<int> queue(8);
    for (int value : { 5, 1, 4, 1, 3 })
        queue.Enqueue(value);
    EXPECT_EQ(queue.Items(), (std::vector<int> { 1, 1, 3, 4, 5 }));
    EXPECT_TRUE(queue.Contains(4));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

} // namespace
