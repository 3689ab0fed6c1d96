/*
 * Checks how completed orders and ended cutscenes lead to the changes configured on a postcard.
 * Triggers come from JSON, completions go into the postcard's data, and a resolver is built around
 * the resulting postcard. ResolveOrderTrigger and ResolveCutsceneTrigger answer a single step for
 * one id, while GetAllResolvedTriggers starts from the completed orders and follows results into
 * further triggers and cutscenes. Its result is compared as a set, so the sequence of discovery
 * does not matter, and loops are checked through the log.
 */
#include "progression/PostcardTriggerResolver.h"
#include "StoryFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

using Set = std::unordered_set<std::string>;
using Cutscenes = std::vector<PostcardTriggerResolver::Cutscene>;

class PostcardTriggerResolverTest : public storytest::AlbumFixture {
protected:
    // A postcard with story orders A, B, C and the given triggers.
    PostcardTriggerResolver Resolver(const std::string& triggersJson, const std::vector<std::string>& completed)
    {
        // Clearing first lets one test call this repeatedly with different triggers, with p1 as
        // the single config each time.
        configs.postcards.clear();
        // Without triggers the key is left out of the JSON altogether, which gives a postcard with
        // no trigger list instead of an empty one.
        configs.Add(R"({"id": "p1", "position": 1, "story_orders": [{"id": "A"}, {"id": "B"}, {"id": "C"}])"
            + (triggersJson.empty() ? std::string() : ", \"additional_postcard_changes\": " + triggersJson) + "}");
        auto data = std::make_shared<PostcardData>(configs.postcards.at("p1"));
        // The completions reach the resolver through this data, so they are set before the
        // postcard is made from it.
        data->CompletedOrderIds = completed;
        return PostcardTriggerResolver(postcardFactory.Create(std::move(data)));
    }
};

constexpr const char* OrderTriggers = R"([
    {"trigger_type": "some_orders_completed", "story_orders": ["A", "B"], "result_internal_id": "fountain"},
    {"trigger_type": "all_orders_completed", "story_orders": ["A", "B"], "result_internal_id": "bridge"},
    {"trigger_type": "metagame_change", "trigger_internal_id": "C", "result_internal_id": "lamp"},
    {"trigger_type": "cutscene_end", "trigger_internal_id": "intro", "result_internal_id": "door"}])";

TEST_F(PostcardTriggerResolverTest, OneStepAfterAnOrderACutsceneOrAChange)
{
    struct Case {
        const char* name;
        std::vector<std::string> completed;
        std::string id;
        std::optional<std::string> result;
    };
    // With A done, A is the first of its list and the rule for some gives fountain. With A and B
    // done, B is the second, so that rule no longer applies and the rule for all gives bridge. C
    // is in no list and matches the metagame_change by id alone, even while it is not among the
    // completed orders.
    const std::vector<Case> cases = {
        { "the first completion of some", { "A" }, "A", "fountain" },
        { "a second completion of some, all done", { "A", "B" }, "B", "bridge" },
        { "all not yet done", { "A", "C" }, "C", "lamp" },
        { "an order in no list", { "A" }, "C", "lamp" },
        { "an unknown id", { "A" }, "X", std::nullopt },
        { "cutscene ends never match here", {}, "intro", std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Resolver(OrderTriggers, test.completed).ResolveOrderTrigger(test.id), test.result);
    }

    const auto resolver = Resolver(OrderTriggers, {});
    // Ids are compared with regard to case: intro matches and Intro does not.
    EXPECT_EQ(resolver.ResolveCutsceneTrigger("intro"), "door");
    EXPECT_EQ(resolver.ResolveCutsceneTrigger("Intro"), std::nullopt);
}

TEST_F(PostcardTriggerResolverTest, APostcardWithoutChangesResolvesNothing)
{
    const auto resolver = Resolver("", { "A", "B", "C" });
    // Triggers() is null here, so callers must check it before reading. The resolving methods cope
    // with that themselves, even with three completed orders.
    EXPECT_EQ(resolver.Triggers(), nullptr);
    EXPECT_EQ(resolver.ResolveOrderTrigger("A"), std::nullopt);
    EXPECT_EQ(resolver.ResolveCutsceneTrigger("intro"), std::nullopt);
    EXPECT_TRUE(resolver.GetAllResolvedTriggers(Cutscenes {}).empty());
}

TEST_F(PostcardTriggerResolverTest, EverythingReachedFollowsChainsAndCutsALoopWithOneError)
{
    // fountain -> statue -> (cutscene "reveal" shown with statue) -> garden -> arch -> garden (loop)
    const char* chains = R"([
        {"trigger_type": "some_orders_completed", "story_orders": ["A", "B"], "result_internal_id": "fountain"},
        {"trigger_type": "all_orders_completed", "story_orders": ["A", "B"], "result_internal_id": "bridge"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "fountain", "result_internal_id": "statue"},
        {"trigger_type": "cutscene_end", "trigger_internal_id": "reveal", "result_internal_id": "garden"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "garden", "result_internal_id": "arch"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "arch", "result_internal_id": "garden"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "C", "result_internal_id": "lamp"},
        {"trigger_type": "cutscene_end", "trigger_internal_id": "visit", "result_internal_id": "bench"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "bench", "result_internal_id": ""}])";
    // These records link changes to further changes. reveal is bound to statue being displayed and
    // its end gives garden; visit is bound to C being completed and its end gives bench. A
    // cutscene whose condition is met is treated as having ended.
    const Cutscenes cutscenes = {
        { "reveal", PostcardTriggerResolver::CutsceneAssetDisplayed, "statue" },
        { "visit", PostcardTriggerResolver::CutsceneOrderCompleted, "C" },
    };

    struct Case {
        const char* name;
        std::vector<std::string> completed;
        Set reached;
        int errors;
    };
    // With A alone the path is fountain, statue, reveal, garden, arch and garden again, where the
    // walk stops with one error. With B and A, bridge is added. fountain stays in the set although
    // both orders are done, whereas the single step gives just bridge for B. C reaches lamp
    // directly and bench through visit, and meets no loop.
    const std::vector<Case> cases = {
        { "nothing completed", {}, {}, 0 },
        { "one of some", { "A" }, { "fountain", "statue", "garden", "arch" }, 1 },
        { "all", { "B", "A" }, { "fountain", "bridge", "statue", "garden", "arch" }, 1 },
        { "an order argument and an order cutscene", { "C" }, { "lamp", "bench" }, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new capture for each case keeps one case's error out of the next count.
        testsupport::LogCapture log;
        EXPECT_EQ(Resolver(chains, test.completed).GetAllResolvedTriggers(cutscenes), test.reached);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), test.errors);
        if (test.errors) {
            // The message begins at garden, where the loop is entered, and not at fountain, where
            // the walk began.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "garden -> arch -> garden"), 1);
        }
    }
}

TEST_F(PostcardTriggerResolverTest, TwoChangesPointingAtEachOtherEndWithBoth)
{
    const char* loop = R"([
        {"trigger_type": "metagame_change", "trigger_internal_id": "A", "result_internal_id": "X"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "X", "result_internal_id": "Y"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "Y", "result_internal_id": "X"},
        {"trigger_type": "metagame_change", "trigger_internal_id": "B", "result_internal_id": "Y"}])";
    testsupport::LogCapture log;
    // Both X and Y are reached directly as well as through the loop.
    EXPECT_EQ(Resolver(loop, { "A", "B" }).GetAllResolvedTriggers(Cutscenes {}), (Set { "X", "Y" }));
    // A enters the loop at X and B enters it at Y, yet it is reported a single time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "form a loop"), 1);
}

// Any record with the three members serves, as the scene's cutscene records do.
struct SceneCutscene {
    std::string Id;
    std::string TriggerType;
    std::string TriggerValue;
    // Plays no part in resolving; a record may carry members beyond the three that are needed.
    int Priority = 0;
};

TEST_F(PostcardTriggerResolverTest, ReadsAnyCutsceneRecord)
{
    // B is one of the two listed orders, so fountain is reached and bridge is not. intro is bound
    // to the completion of B, and its end gives door.
    const auto resolver = Resolver(OrderTriggers, { "B" });
    const std::vector<SceneCutscene> cutscenes = { { "intro", "order_completed", "B", 3 } };
    EXPECT_EQ(resolver.GetAllResolvedTriggers(cutscenes), (Set { "fountain", "door" }));
}

} // namespace
