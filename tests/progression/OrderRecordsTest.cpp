/*
 * Checks how order, postcard and album records are read from JSON and written back. Most tests
 * parse a literal, inspect the members and, where the record is also saved, compare the written
 * JSON with the input, so a lost or renamed member shows up. Others cover optional members,
 * refused input and values derived from a record, such as play time and the list of experts.
 */
#include "progression/OrderRecords.h"
#include "progression/PostcardRecords.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

TEST(OrderRecordsTest, OrderConfigReadsAndWritesItsMembers)
{
    const auto json = nlohmann::json::parse(R"({"id": "s1", "internal_id": "r1", "prerequisite_orders": ["s0"],
        "tasks": [{"id": "t1", "position": 1, "required_items": [{"id": "A", "quantity": 2}],
                   "rewards": [{"reward_type": "xp", "quantity": 4}]}],
        "expert": "baker", "position": 3, "repeatable": true})");
    const auto config = json.get<OrderConfig>();
    // The JSON name differs from the member: "internal_id" is read into RandomOrderId.
    EXPECT_EQ(config.RandomOrderId, "r1");
    EXPECT_EQ(config.PrerequisiteOrders, (std::vector<std::string> { "s0" }));
    ASSERT_TRUE(config.Tasks);
    EXPECT_EQ((*config.Tasks)[0].RequiredItems->at(0).Quantity, 2);
    // The items belong to the task here. An absent list at order level stays unset, which is not
    // the same as an empty list.
    EXPECT_FALSE(config.RequiredItems);
    // Whole-object equality works both ways: it fails on a member that is dropped and on one that
    // is added, such as an empty "required_items".
    EXPECT_EQ(nlohmann::json(config), json);

    // Without a task list no "tasks" member is written, and reading it back gives none again.
    const auto plain = nlohmann::json::parse(R"({"id": "s2"})").get<OrderConfig>();
    const auto written = nlohmann::json(plain);
    EXPECT_FALSE(written.contains("tasks"));
    EXPECT_FALSE(written.get<OrderConfig>().Tasks);
}

TEST(OrderRecordsTest, OrderDataTakesItsIdFromTheKindOfOrder)
{
    auto config = std::make_shared<OrderConfig>();
    config->Id = "story_id";
    config->RandomOrderId = "random_id";
    // The same config gives two different ids: a random order takes RandomOrderId, a story order
    // takes Id.
    EXPECT_EQ(OrderData(OrderType::Random, config).Id, "random_id");
    EXPECT_EQ(OrderData(OrderType::Story, config).Id, "story_id");
}

TEST(OrderRecordsTest, OrderDataRoundTripsAndItsCopyDropsTheTaskStartTimes)
{
    const auto json = nlohmann::json::parse(R"({"id": "s1", "type": 0, "task_index": 1,
        "config": {"id": "s1", "internal_id": "", "expert": "", "position": 1, "repeatable": false},
        "started_at": 100, "finished_at": 250, "finishedFromGameScreen": true,
        "started_tasks_at": {"0": 100, "1": 180}})");
    const auto data = json.get<OrderData>();
    EXPECT_TRUE(data.FinishedFromOrderPopup);
    // JSON object keys are strings, so the task indices "0" and "1" are converted to integers on
    // reading and back again on writing.
    EXPECT_EQ(data.TasksStartedAt, (std::map<std::int32_t, std::int64_t> { { 0, 100 }, { 1, 180 } }));
    EXPECT_EQ(nlohmann::json(data), json);

    const auto copy = OrderData::CopyOf(data);
    // Config is a pointer, so equality here means that the copy shares the config and does not
    // duplicate it.
    EXPECT_EQ(copy.Config, data.Config);
    EXPECT_EQ(copy.TaskIndex, 1);
    EXPECT_TRUE(copy.FinishedFromOrderPopup);
    // With no start times left the member is omitted altogether, not written as an empty object.
    EXPECT_FALSE(nlohmann::json(copy).contains("started_tasks_at"));
}

TEST(OrderRecordsTest, UnreadableOrderRecordsAreRefused)
{
    // In turn: an order type that does not exist, a task index that is no number, a list where a
    // map belongs, and a record that is no object. Reading must throw and not fall back to
    // defaults.
    for (const char* text : { R"({"id": "s", "type": 7})", R"({"id": "s", "started_tasks_at": {"one": 3}})",
             R"({"id": "s", "started_tasks_at": [1, 2]})", R"([1])" }) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(nlohmann::json::parse(text).get<OrderData>());
    }
}

TEST(OrderRecordsTest, PlayTimeIsKnownOnlyWithBothTimes)
{
    struct Case {
        std::int64_t start, end;
        bool known;
        std::int64_t seconds;
    };
    // A time of 0 means not set, so either one missing gives an unknown duration. With both set
    // the result is the difference, 1000 - 100 = 900 seconds.
    for (const auto& c : { Case { 0, 1000, false, 0 }, Case { 100, 0, false, 0 }, Case { 100, 1000, true, 900 } }) {
        OrderData order;
        order.StartedAt = c.start;
        order.FinishedAt = c.end;
        PostcardData postcard;
        postcard.StartTime = c.start;
        postcard.CompleteTime = c.end;
        // Starts at -1 so that the 0 expected for an unknown duration proves that the call wrote
        // to it.
        std::int64_t orderSeconds = -1;
        std::int64_t postcardSeconds = -1;
        EXPECT_EQ(order.GetTimeSpendForComplete(orderSeconds), c.known);
        EXPECT_EQ(postcard.GetTimeSpendForComplete(postcardSeconds), c.known);
        EXPECT_EQ(orderSeconds, c.seconds);
        EXPECT_EQ(postcardSeconds, c.seconds);
    }
}

TEST(OrderRecordsTest, ASavedAlbumReadsBackEqual)
{
    const auto json = nlohmann::json::parse(R"({
        "postcards": [{"id": "p1", "completed_orders": ["s1"], "start_time": 10, "complete_time": 0,
            "story_orders": [{"id": "s1", "type": 0, "task_index": 1, "started_at": 10, "finished_at": 20,
                "finishedFromGameScreen": false, "started_tasks_at": {"0": 10},
                "config": {"id": "s1", "internal_id": "", "expert": "", "position": 1, "repeatable": false,
                           "required_items": [{"id": "A", "quantity": 1}]}}]}],
        "current_postcard_id": "p1",
        "random_orders": [{"id": "r1", "type": 1, "task_index": 0, "started_at": 15, "finished_at": 0,
            "finishedFromGameScreen": false,
            "config": {"id": "", "internal_id": "r1", "expert": "baker", "position": 1, "repeatable": true}}],
        "prioritized_task_orders": [{"expert_items": {"id": "bread_1", "quantity": 2}, "expert_id": "baker"}]})");
    const auto album = json.get<PostcardAlbumData>();
    // Equality with the input covers the nested records too: a story order with its start times
    // and a random order whose config has an empty "id" and goes by "internal_id".
    EXPECT_EQ(nlohmann::json(album), json);
    ASSERT_EQ(album.RandomOrders.size(), 1u);
    EXPECT_EQ(album.RandomOrders[0]->Type, OrderType::Random);

    // Records saved before prioritisation existed have no list at all.
    auto older = json;
    older.erase("prioritized_task_orders");
    const auto read = older.get<PostcardAlbumData>();
    // The missing list stays unset and is not written on the next save, so loading and saving an
    // older album does not add the member.
    EXPECT_FALSE(read.PrioritizedTaskOrders);
    EXPECT_FALSE(nlohmann::json(read).contains("prioritized_task_orders"));
}

TEST(OrderRecordsTest, AllExpertsAreListedOnceInOrderOfFirstAppearance)
{
    const auto config = nlohmann::json::parse(R"({"id": "p1",
        "story_orders": [
            {"id": "s1", "rewards": [{"reward_type": "expert", "internal_id": "baker", "quantity": 1}]},
            {"id": "s2", "rewards": [{"reward_type": "coins", "quantity": 1},
                                     {"reward_type": "expert", "internal_id": "florist", "quantity": 1}]}],
        "rewards": [{"reward_type": "expert", "internal_id": "baker", "quantity": 1},
                    {"reward_type": "expert", "internal_id": "tailor", "quantity": 1}],
        "random_orders": [{"internal_id": "r1", "expert": "potter"}, {"internal_id": "r2", "expert": "florist"}]
    })")
                            .get<PostcardConfig>();
    // Collected from the rewards of the story orders, then those of the postcard, then the experts
    // of the random orders. That gives baker and florist, then tailor, then potter; the second
    // baker and the second florist are dropped, and the coins reward names no expert.
    EXPECT_EQ(config.GetAllExperts(), (std::vector<std::string> { "baker", "florist", "tailor", "potter" }));
}

TEST(OrderRecordsTest, PostcardFilesReadTheirMembers)
{
    const auto list = nlohmann::json::parse(R"({"id": 4, "postcards": [{"id": "p1", "position": 1,
        "unlock_level": 2, "main_asset_key": "bundle_p1", "polaroid_image_url": "https://cdn/p1.png",
        "logo_image_url": "https://cdn/p1_logo.png"}]})")
                          .get<PostcardPreviewsResponse>();
    EXPECT_EQ(list.Id, 4);
    // Another differing name: "main_asset_key" is read into BundleId.
    EXPECT_EQ(list.Postcards.at(0).BundleId, "bundle_p1");
    EXPECT_EQ(list.Postcards.at(0).UnlockLevel, 2);

    const auto file = nlohmann::json::parse(R"({"postcard": {"id": "p1", "unlock_level": 3, "position": 1,
        "additional_postcard_changes": [{"trigger_type": "cutscene_end", "position": 2,
            "trigger_internal_id": "intro", "result_internal_id": "lamp_on"}]}})")
                          .get<PostcardResponse>();
    EXPECT_EQ(file.Postcard.UnlockLevel, 3);
    // Stops the test if the optional list is unset, since the lines below dereference it.
    ASSERT_TRUE(file.Postcard.Triggers);
    EXPECT_EQ(file.Postcard.Triggers->at(0).Type, PostcardTriggerConfig::TypeCutsceneCompleted);
    EXPECT_EQ(file.Postcard.Triggers->at(0).ResultId, "lamp_on");
    // The trigger has no story order list in the JSON, so the member stays unset.
    EXPECT_FALSE(file.Postcard.Triggers->at(0).StoryOrderIds);
}

} // namespace
