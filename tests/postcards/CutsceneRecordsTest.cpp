/*
 * Feeds JSON built in code to the cutscene list reader and to the catalog on top of it. The reader
 * tests check which records survive, what the log says about the refused ones, and how portrait
 * members are defaulted and clamped. The catalog test checks that records keep their address
 * between calls and get a new one when the source gains a file.
 */
#include "postcards/CutsceneRecords.h"
#include "PostcardTestSupport.h"
#include "postcards/CutsceneCatalog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumvale;
using postcardtest::Cutscene;
using Json = nlohmann::json;

// Builds a portrait with every member set to something other than its default, so a member that
// was not read shows up in the checks.
Json Portrait(const std::string& id, Json extra = Json::object())
{
    Json portrait = { { "id", id }, { "side", 1 }, { "position", 2 }, { "depth", 1 }, { "emotion", "happy" },
        { "is_speaking", true } };
    // Members of extra replace those of the same name: { "side", 2 } overrides the 1 above, and
    // the rest stay valid. A case therefore fails for the one member it names.
    portrait.update(extra);
    return portrait;
}

// Wraps the stages in a file with the single record "c", so a case expects either "c" or nothing.
Json OneCutscene(Json stages)
{
    return { { "values", { { { "id", "c" }, { "stages", std::move(stages) } } } } };
}

struct RecordCase {
    const char* name;
    Json file;
    // Ids of the records read, and what the log must name.
    std::vector<std::string> ids;
    // Fragments to look for in the log; an empty list also means that no error may be logged.
    std::vector<std::string> logged;
};

TEST(CutsceneRecordsTest, FilesReadIntoRecordsAndRefuseWhatCannotPlay)
{
    // The numeric cases separate two kinds of refusal. A side of 2 or a depth of -1 fits an
    // integer but names no value, so the message quotes it. 1e30 does not fit an integer, and
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1, which is a valid depth, so it
    // must be refused before it is narrowed.
    const std::vector<RecordCase> cases = {
        { "complete record", OneCutscene({ { { "type", "phrase" }, { "characters", { Portrait("maren") } } } }),
            { "c" }, {} },
        { "stage without characters", OneCutscene({ { { "type", "time_pass" }, { "text", "Later" } } }), { "c" }, {} },
        { "no stages member",
            { { "values",
                { { { "id", "a" } }, { { "id", "b" }, { "stages", Json::array() } }, Cutscene("ok", "", "", {}) } } },
            { "ok" }, { "Cutscenes without stages are left out: \"a\", \"b\"" } },
        { "side outside its values",
            OneCutscene({ { { "type", "phrase" }, { "characters", { Portrait("maren", { { "side", 2 } }) } } } }), {},
            { "\"c\"", "\"side\" 2 is none of its values" } },
        { "depth outside its values",
            OneCutscene({ { { "type", "phrase" }, { "characters", { Portrait("maren", { { "depth", -1 } }) } } } }), {},
            { "\"depth\" -1 is none of its values" } },
        { "wrong member type", OneCutscene({ { { "type", 7 } } }), {}, { "Cutscenes that do not read" } },
        { "position too large for an integer",
            OneCutscene(
                { { { "type", "phrase" }, { "characters", { Portrait("maren", { { "position", 1e30 } }) } } } }),
            {}, { "Cutscenes that do not read" } },
        { "side below every integer",
            OneCutscene({ { { "type", "phrase" }, { "characters", { Portrait("maren", { { "side", -1e30 } }) } } } }),
            {}, { "Cutscenes that do not read" } },
        { "depth past 32 bits",
            OneCutscene(
                { { { "type", "phrase" }, { "characters", { Portrait("maren", { { "depth", 4294967297LL } }) } } } }),
            {}, { "Cutscenes that do not read" } },
        { "no values", Json::object(), {}, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testsupport::LogCapture log;
        // A bad record must not make the conversion throw. It is missing from the list and
        // reported in the log, and good records beside it, such as "ok", are still read.
        const auto list = test.file.get<CutsceneConfigList>();
        std::vector<std::string> ids;
        for (const auto& record : list.Values)
            ids.push_back(record.Id);
        EXPECT_EQ(ids, test.ids);
        // One error covers the whole file: the case with records "a" and "b" expects both ids in a
        // single message.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), test.logged.empty() ? 0 : 1);
        for (const auto& fragment : test.logged)
            EXPECT_TRUE(log.Contains(fragment)) << fragment;
    }
}

TEST(CutsceneRecordsTest, PortraitMembersReadWithTheirDefaultsAndPositionIsClamped)
{
    testsupport::LogCapture log;
    const auto list
        = OneCutscene({ { { "type", "phrase" },
                          { "characters",
                              { Portrait("maren"), { { "id", "tobin" } }, Portrait("hilda", { { "position", 12 } }),
                                  Portrait("wren", { { "position", -3 } }) } } } })
              .get<CutsceneConfigList>();
    // The sizes are asserted because the indexing below would run past the end if a record or
    // portrait were missing.
    ASSERT_EQ(list.Values.size(), 1u);
    const auto& portraits = list.Values[0].Stages[0].Characters;
    ASSERT_EQ(portraits.size(), 4u);
    // Side 1 reads as Right and depth 1 as Back, while the portrait that has just an id falls back
    // to Left and Front.
    EXPECT_EQ(portraits[0].Side, CharacterSide::Right);
    EXPECT_EQ(portraits[0].Position, 2);
    EXPECT_EQ(portraits[0].Depth, CharacterDepth::Back);
    EXPECT_EQ(portraits[0].Emotion, "happy");
    EXPECT_TRUE(portraits[0].IsSpeaking);
    // Without "position" a portrait stands one step outward from its side's anchor.
    EXPECT_EQ(portraits[1].Position, 0);
    EXPECT_EQ(portraits[1].Side, CharacterSide::Left);
    EXPECT_EQ(portraits[1].Depth, CharacterDepth::Front);
    EXPECT_FALSE(portraits[1].IsSpeaking);
    EXPECT_EQ(portraits[2].Position, 8);
    EXPECT_EQ(portraits[3].Position, 0);
    // 12 is clamped to 8 and -3 to 0, with one warning each. The missing position also gives 0,
    // but without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "outside 0-8"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(CutsceneRecordsTest, CharacterListIsInOrderOfFirstAppearance)
{
    const auto list = Json {
        { "values",
            { { { "id", "c" },
                { "stages",
                    { { { "type", "phrase" }, { "characters", { Portrait("b"), Portrait("a") } } },
                        { { "type", "time_pass" } },
                        { { "type", "unknown" }, { "characters", { Portrait("c"), Portrait("a") } } } } } } } }
    }.get<CutsceneConfigList>();
    // The stages name b, a, then nobody, then c, a. The second a is dropped, and the stage of
    // unknown type contributes its characters like the others.
    EXPECT_EQ(list.Values.at(0).GetCharacterList(), (std::vector<std::string> { "b", "a", "c" }));
    EXPECT_EQ(list.Values.at(0).Stages.at(2).Type, "unknown");
}

TEST(CutsceneRecordsTest, CatalogKeepsRecordIdentityUntilTheListsAreReplaced)
{
    postcardtest::StandInCutscenes source;
    source.AddFile({ { "values", { Cutscene("intro", "first_start", "", { "maren" }) } } });
    source.AddFile({ { "values", { Cutscene("intro", "first_start", "", { "tobin" }) } } });
    CutsceneCatalog catalog(source);

    const auto first = catalog.Cutscenes();
    ASSERT_EQ(first.size(), 2u);
    // One id in two files: two records, told apart by identity.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(first[0]->Id, first[1]->Id);
    // With a repeated id, the lookup returns the record from the file that was added first.
    EXPECT_EQ(catalog.Find("intro"), first[0]);
    // Nothing changed in the source, so a second call must return the same pointers; code that
    // compares records by address relies on it.
    EXPECT_EQ(catalog.Cutscenes(), first);

    source.AddFile({ { "values", { Cutscene("later", "order_completed", "o1", {}) } } });
    const auto second = catalog.Cutscenes();
    ASSERT_EQ(second.size(), 3u);
    // The added file replaces the lists as a whole, so even the unchanged first record has a new
    // address. Pointers handed out earlier must still lead to the old content, as the next line
    // checks.
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(first[0]->Stages[0].Characters[0].Id, "maren");
    EXPECT_EQ(catalog.Find("missing"), nullptr);
}

} // namespace
