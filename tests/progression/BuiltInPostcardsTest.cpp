/*
 * Checks that the postcard content in the source tree agrees with itself and that its story can be
 * played to the end. Everything starts from World(), read out of the built-in RemoteConfig, whose
 * addresses WorldFile turns into parsed JSON. Three tests compare ids, positions and references
 * between the files. The last one gives the starting items and rewards to a Reach and delivers
 * orders until nothing more can move. The shared statics are loaded on first use and not changed
 * afterwards.
 */
#include "board/BoardRecords.h"
#include "board/ItemCatalog.h"
#include "platform/device/Resources.h"
#include "progression/LevelTable.h"
#include "progression/PostcardRecords.h"
#include "shell/WorldConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace lumvale;

namespace {

const engine::Resources& Content()
{
    // The path comes from LUMVALE_SOURCE_DIR, a macro the build has to define, so the tests read
    // the content in the source tree and not an installed copy.
    static const engine::Resources resources(std::filesystem::path(LUMVALE_SOURCE_DIR) / "content");
    return resources;
}

// Reads and parses the file behind a built-in address. Any other scheme throws, so a world config
// that pointed elsewhere fails the test instead of being fetched.
nlohmann::json WorldFile(const std::string& url)
{
    constexpr std::string_view scheme = "resources://";
    if (!url.starts_with(scheme))
        throw std::runtime_error("not a built-in address: " + url);
    const auto text = Content().LoadText(url.substr(scheme.size()));
    if (!text)
        throw std::runtime_error("missing built-in file " + url);
    return nlohmann::json::parse(*text);
}

const WorldConfig& World()
{
    // A missing file or "world" entry throws here. The static then counts as not yet initialised,
    // so the next test to ask tries again and fails as well, rather than seeing half a config.
    static const WorldConfig world
        = nlohmann::json::parse(Content().LoadText("RemoteConfig").value()).at("world").get<WorldConfig>();
    return world;
}

// The postcards in their sequence, as the previews file orders them.
std::vector<PostcardConfig> PostcardsInOrder()
{
    auto previews = WorldFile(World().PostcardPreviewsUrl.value()).get<PostcardPreviewsResponse>();
    // The order in the file is not relied on. Equal positions would come out in no fixed order;
    // the first test checks that there are none.
    std::sort(previews.Postcards.begin(), previews.Postcards.end(),
        [](const auto& a, const auto& b) { return a.Position < b.Position; });
    std::vector<PostcardConfig> postcards;
    // A preview whose id has no address throws at value(), so a gap fails the test rather than
    // quietly shortening the story.
    for (const auto& preview : previews.Postcards)
        postcards.push_back(WorldFile(World().PostcardUrl(preview.Id).value()).get<PostcardResponse>().Postcard);
    return postcards;
}

// Lets AskedLists hand out a pointer even where nothing is asked for, so its callers need no null
// check. It is static because those pointers outlive the call.
const std::vector<RequiredItemConfig>& Empty()
{
    static const std::vector<RequiredItemConfig> none;
    return none;
}

// Every item list an order asks for: its tasks', or its own when it has none.
std::vector<const std::vector<RequiredItemConfig>*> AskedLists(const OrderConfig& order)
{
    // These point into the order and copy nothing, so the order has to outlive the result.
    std::vector<const std::vector<RequiredItemConfig>*> lists;
    // A task list that is present but empty counts as no tasks. Once there are tasks, the order's
    // own items are left out.
    if (order.Tasks && !order.Tasks->empty()) {
        for (const auto& task : *order.Tasks)
            lists.push_back(task.RequiredItems ? &*task.RequiredItems : &Empty());
    } else {
        lists.push_back(order.RequiredItems ? &*order.RequiredItems : &Empty());
    }
    return lists;
}

// Joins the order's own rewards with those of its tasks, unlike AskedLists, which takes one or the
// other.
std::vector<RewardConfig> AllRewards(const OrderConfig& order)
{
    std::vector<RewardConfig> rewards = order.Rewards.value_or(std::vector<RewardConfig> {});
    if (order.Tasks)
        for (const auto& task : *order.Tasks)
            for (const auto& reward : task.Rewards.value_or(std::vector<RewardConfig> {}))
                rewards.push_back(reward);
    return rewards;
}

// What a player can hold: the items in hand, everything their producers and chests release, and
// everything merging reaches. Producers on the board never run dry for good, so a held item can
// be had twice over.
class Reach {
public:
    explicit Reach(const ItemCatalog& catalog)
        : catalog_(catalog)
    { }

    // Adds an item and everything that follows from it, using a list of pending ids instead of
    // recursion. If A merges into B and B produces C, giving A leaves A, B and C held.
    void Give(const std::string& id)
    {
        std::vector<std::string> pending { id };
        while (!pending.empty()) {
            const auto current = pending.back();
            pending.pop_back();
            const auto* item = catalog_.FindItemConfig(current);
            // An id already held is not expanded again, which ends cycles such as a producer that
            // leads back to itself. An id the catalog lacks is dropped, so an order that asks for
            // it can never be delivered.
            if (!item || !held_.insert(current).second)
                continue;
            // One step is enough, since the merged item is looked up in its turn and brings the
            // rest of its chain.
            if (item->MergeInto)
                pending.push_back(*item->MergeInto);
            // The locked item stays held as itself, next to what its lock turns it into.
            if (item->Lock && item->Lock->TransformsInto)
                pending.push_back(*item->Lock->TransformsInto);
            // Takes the addresses of both optionals so that one loop body serves them; an item may
            // have either, both or neither.
            for (const auto* producer : { &item->ActiveProducer, &item->PassiveProducer }) {
                if (!*producer)
                    continue;
                // Only the id of an entry is read, so being listed at all is enough to count as
                // reachable.
                for (const auto& entry : (*producer)->ProduceList)
                    pending.push_back(entry.Id);
                if ((*producer)->TransformsInto)
                    pending.push_back(*(*producer)->TransformsInto);
            }
        }
    }

    // Items go to the held set and expert ids to the caller's set; other kinds of reward have no
    // effect here. The content of a gift bag goes straight to Give, which ignores ids the catalog
    // does not know.
    void Pay(const std::vector<RewardConfig>& rewards, std::set<std::string>& experts)
    {
        for (const auto& reward : rewards) {
            if (reward.IsItem())
                Give(reward.InternalId.value_or(""));
            if (reward.IsExpert())
                experts.insert(reward.InternalId.value_or(""));
            if (reward.IsGiftBag() && reward.Content)
                for (const auto& entry : *reward.Content)
                    Give(entry.InternalId.value_or(""));
        }
    }

    // Looks only at whether each asked id is held. Amounts are not compared, delivery uses nothing
    // up, and an order that asks for nothing passes.
    bool CanDeliver(const OrderConfig& order) const
    {
        for (const auto* list : AskedLists(order))
            for (const auto& required : *list)
                if (!held_.contains(required.Id))
                    return false;
        return true;
    }

private:
    // Held by reference, so the catalog has to outlive the Reach.
    const ItemCatalog& catalog_;
    // Only ever grows. An order that can be delivered once can therefore be delivered at any later
    // time, and the story loop below may visit orders in whatever sequence it likes.
    std::set<std::string> held_;
};

ItemCatalog BuiltInCatalog()
{
    auto catalog = ItemCatalog::Load(WorldFile(World().ItemsUrl.value()));
    if (!catalog)
        throw std::runtime_error("the built-in items file is refused");
    return std::move(*catalog);
}

TEST(BuiltInPostcardsTest, EveryPostcardFileTheWorldNamesParsesAndMatchesThePreviews)
{
    const auto previews = WorldFile(World().PostcardPreviewsUrl.value()).get<PostcardPreviewsResponse>();
    ASSERT_EQ(previews.Postcards.size(), World().PostcardsUrls.size());
    std::set<std::int32_t> positions;
    // Collected across all postcards, so a story order id has to be unique in the whole story and
    // not just within its postcard.
    std::set<std::string> storyIds;
    for (const auto& preview : previews.Postcards) {
        SCOPED_TRACE(preview.Id);
        positions.insert(preview.Position);
        const auto url = World().PostcardUrl(preview.Id);
        ASSERT_TRUE(url.has_value());
        const auto postcard = WorldFile(*url).get<PostcardResponse>().Postcard;
        EXPECT_EQ(postcard.Id, preview.Id);
        EXPECT_EQ(postcard.Position, preview.Position);
        EXPECT_EQ(postcard.UnlockLevel, preview.UnlockLevel);
        EXPECT_GE(postcard.StoryOrders.size(), 6u);

        // Filled completely before any reference is checked, so an order may wait for one listed
        // after it. Prerequisites and triggers may name only orders of their own postcard.
        std::set<std::string> own;
        for (const auto& order : postcard.StoryOrders) {
            EXPECT_TRUE(storyIds.insert(order.Id).second) << "story order " << order.Id << " listed twice";
            own.insert(order.Id);
        }
        for (const auto& order : postcard.StoryOrders)
            for (const auto& before : order.PrerequisiteOrders.value_or(std::vector<std::string> {}))
                EXPECT_TRUE(own.contains(before)) << order.Id << " waits for unknown order " << before;
        for (const auto& trigger : postcard.Triggers.value_or(std::vector<PostcardTriggerConfig> {}))
            for (const auto& id : trigger.StoryOrderIds.value_or(std::vector<std::string> {}))
                EXPECT_TRUE(own.contains(id)) << "trigger " << trigger.ResultId << " waits for unknown order " << id;
    }
    // The next postcard is the one a position further: no gaps, no repeats.
    EXPECT_EQ(positions.size(), previews.Postcards.size());
    // Distinct whole numbers as many as there are postcards, from 1 up to that count, can only be
    // 1, 2, 3 and so on. With three postcards, 1, 2, 4 fails at the last check and 1, 1, 3 at the
    // size.
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), static_cast<std::int32_t>(previews.Postcards.size()));
}

TEST(BuiltInPostcardsTest, TheLevelsLoadSortedWithRisingExperienceAndKnownRewardItems)
{
    auto levels = WorldFile(World().LevelsUrl.value()).get<LevelsResponse>().Levels;
    SortLevels(levels);
    ASSERT_GE(levels.size(), 10u);
    const auto catalog = BuiltInCatalog();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].Level));
        // After sorting, a missing or repeated level shows at the first place where it breaks the
        // count: 1, 2, 4 fails at index 2, where 3 is due.
        EXPECT_EQ(levels[i].Level, static_cast<std::int32_t>(i + 1));
        // Strictly rising, and even the first level has to ask for more than 0.
        EXPECT_GT(levels[i].Reputation, i == 0 ? 0 : levels[i - 1].Reputation);
        for (const auto& reward : levels[i].Rewards.value_or(std::vector<RewardConfig> {}))
            if (reward.IsItem()) {
                EXPECT_TRUE(catalog.HasItemConfig(reward.InternalId.value_or(""))) << reward.InternalId.value_or("");
            }
    }
}

TEST(BuiltInPostcardsTest, ExpertsAndCutscenesNameWhatTheWorldHolds)
{
    const auto catalog = BuiltInCatalog();
    std::set<std::string> lines;
    for (const auto& line : catalog.ItemLines())
        lines.insert(line.Id);
    // The id sets cover all postcards before anything is compared, so an expert may come from any
    // of them.
    const auto postcards = PostcardsInOrder();
    std::set<std::string> postcardIds;
    std::set<std::string> orderIds;
    for (const auto& postcard : postcards) {
        postcardIds.insert(postcard.Id);
        for (const auto& order : postcard.StoryOrders)
            orderIds.insert(order.Id);
    }

    std::set<std::string> experts;
    // Read as raw JSON, so that a missing field throws at at() and cannot be covered by a record's
    // default.
    const auto expertsFile = WorldFile(World().ExpertsUrl.value());
    for (const auto& expert : expertsFile.at("experts")) {
        const auto id = expert.at("id").get<std::string>();
        experts.insert(id);
        EXPECT_TRUE(lines.contains(expert.at("item_line_id").get<std::string>())) << id;
        EXPECT_TRUE(postcardIds.contains(expert.at("from_postcard").get<std::string>())) << id;
    }
    for (const auto& postcard : postcards) {
        for (const auto& order : postcard.RandomOrders) {
            EXPECT_TRUE(experts.contains(order.Expert)) << order.RandomOrderId;
            EXPECT_FALSE(order.RandomOrderId.empty());
        }
        for (const auto& expert : postcard.GetAllExperts())
            EXPECT_TRUE(experts.contains(expert)) << postcard.Id << " names unknown expert " << expert;
    }
    const auto contactsFile = WorldFile(World().ContactsUrl.value());
    for (const auto& contact : contactsFile.at("contacts"))
        EXPECT_FALSE(contact.at("internal_id").get<std::string>().empty());

    // Says for each trigger type which ids its value may name: "expert_unlocked" has to name an
    // expert collected above.
    const std::map<std::string, const std::set<std::string>*> valueSets { { "postcard_unlocked", &postcardIds },
        { "expert_unlocked", &experts }, { "order_completed", &orderIds } };
    std::set<std::string> cutscenes;
    ASSERT_TRUE(World().CutscenesConfig.has_value());
    for (const auto& url : World().CutscenesConfig->Urls) {
        const auto file = WorldFile(url);
        for (const auto& cutscene : file.at("values")) {
            const auto id = cutscene.at("id").get<std::string>();
            SCOPED_TRACE(id);
            cutscenes.insert(id);
            const auto type = cutscene.at("trigger_type").get<std::string>();
            // The trigger values of these two types are not checked here; any other type needs an
            // entry in the map.
            if (type != "first_start" && type != "asset_displayed") {
                ASSERT_TRUE(valueSets.contains(type)) << "never queued: " << type;
                EXPECT_TRUE(valueSets.at(type)->contains(cutscene.at("trigger_value").get<std::string>()));
            }
            ASSERT_FALSE(cutscene.at("stages").empty());
            for (const auto& stage : cutscene.at("stages")) {
                const auto stageType = stage.at("type").get<std::string>();
                EXPECT_TRUE(stageType == "phrase" || stageType == "time_pass") << stageType;
                EXPECT_FALSE(stage.at("text").get<std::string>().empty());
                // A phrase needs someone on stage, whereas a "time_pass" stage may go without
                // characters.
                if (stageType == "phrase") {
                    EXPECT_FALSE(stage.at("characters").empty());
                }
            }
        }
    }
    // Comes after the loop over the cutscene files, because a trigger may name a cutscene from any
    // of them.
    for (const auto& postcard : postcards)
        for (const auto& trigger : postcard.Triggers.value_or(std::vector<PostcardTriggerConfig> {}))
            if (trigger.Type == PostcardTriggerConfig::TypeCutsceneCompleted) {
                EXPECT_TRUE(cutscenes.contains(trigger.ArgumentId))
                    << postcard.Id << " waits for " << trigger.ArgumentId;
            }
}

// Plays the story through: from the starting grid and the level rewards, each postcard's story
// orders in prerequisite order, with the random orders of the unlocked experts in their sequence.
// Every asked item must be reachable when its order comes up, so no postcard stalls.
TEST(BuiltInPostcardsTest, EveryPostcardCanBeCompletedFromTheStartingBoard)
{
    const auto catalog = BuiltInCatalog();
    Reach reach(catalog);
    std::set<std::string> experts;
    for (const auto& cell : WorldFile(World().StartingGridUrl.value()).get<StartingGridResponse>().StartingGrid)
        if (!cell.ItemId.empty())
            reach.Give(cell.ItemId);
    // All level rewards count from the beginning, whatever the level at which a player would
    // receive them.
    for (const auto& level : WorldFile(World().LevelsUrl.value()).get<LevelsResponse>().Levels)
        reach.Pay(level.Rewards.value_or(std::vector<RewardConfig> {}), experts);

    // The position of the last random order delivered for each expert. It lives outside the
    // postcard loop, so a sequence carries on from one postcard to the next. A new expert starts
    // at 0, so an order needs a position above 0 to come up.
    std::map<std::string, std::int32_t> expertIndex;
    for (const auto& postcard : PostcardsInOrder()) {
        SCOPED_TRACE(postcard.Id);
        std::set<std::string> done;
        bool progressed = true;
        // Goes round again as long as a pass delivered something, since a reward may open an order
        // that was skipped earlier. It ends because each such pass marks a story order as done or
        // raises an expert's index, and both run out.
        while (progressed) {
            progressed = false;
            for (const auto& order : postcard.StoryOrders) {
                if (done.contains(order.Id) || !reach.CanDeliver(order))
                    continue;
                const auto waits = order.PrerequisiteOrders.value_or(std::vector<std::string> {});
                // An order without prerequisites passes, as all_of is true for an empty range.
                if (!std::all_of(waits.begin(), waits.end(), [&](const auto& id) { return done.contains(id); }))
                    continue;
                done.insert(order.Id);
                reach.Pay(AllRewards(order), experts);
                progressed = true;
            }
            // Pay may add experts while this loop runs. Inserting into a std::set leaves its
            // iterators valid; a newcomer that sorts before the current expert gets its turn in
            // the next pass.
            for (const auto& expert : experts) {
                // Picks the lowest position above the last one delivered: after 2, out of 5, 3 and
                // 2, it takes 3. If that order cannot be delivered the expert waits, even when a
                // later one could be.
                const OrderConfig* next = nullptr;
                for (const auto& order : postcard.RandomOrders)
                    if (order.Expert == expert && order.Position > expertIndex[expert]
                        && (!next || order.Position < next->Position))
                        next = &order;
                if (next && reach.CanDeliver(*next)) {
                    expertIndex[expert] = next->Position;
                    reach.Pay(AllRewards(*next), experts);
                    progressed = true;
                }
            }
        }
        for (const auto& order : postcard.StoryOrders)
            EXPECT_TRUE(done.contains(order.Id)) << "story order " << order.Id << " can never be delivered";
        // Paid only after the postcard's own loop, so these rewards help the postcards that follow
        // and not the orders just checked.
        reach.Pay(postcard.Rewards.value_or(std::vector<RewardConfig> {}), experts);
    }
    // An expert's sequence has no config the player can never get to.
    for (const auto& postcard : PostcardsInOrder())
        for (const auto& order : postcard.RandomOrders)
            if (order.Position > expertIndex[order.Expert])
                ADD_FAILURE() << "random order " << order.RandomOrderId << " can never come up";
}

} // namespace
