/*
 * Drives the cutscene screen through its click handlers and simulated frames, then reads its
 * widgets and the analytics it logged. Play puts a cutscene through the manager's queue, opens it
 * and forgets the events of the opening, so a test sees what its own clicks caused. The typewriter
 * makes timing matter: a tap while text is being revealed completes the text, and a tap after that
 * moves to the next stage. Tests that mean to advance therefore let enough frames pass first.
 */
#include "CutsceneTestSupport.h"
#include "hud/TypewriterEffect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace cutscenetest {
namespace {

using Strings = std::vector<std::string>;

class CutsceneScreenTest : public CutsceneFixture {
protected:
    // Expects an empty queue: OpenRequested opens the latest request, and a cutscene added behind
    // others would be queued without being requested.
    CutsceneScreen& Play(std::shared_ptr<const CutsceneConfig> cutscene)
    {
        manager.Add(std::move(cutscene));
        auto& screen = OpenRequested();
        analytics.events.clear();
        return screen;
    }
    // Lets the typewriter finish.
    void RevealAll() { RunFrames(600); }

    // Each event as "name screen argument type details".
    Strings Events() const
    {
        Strings lines;
        for (const auto& e : analytics.events) {
            std::string line
                = e.Name.value_or("") + " " + e.ScreenName.value_or("-") + " " + e.ArgumentValue.value_or("-");
            // A key that is present without a value prints as "details=", while an absent key
            // prints nothing, so the expected lines can tell the two apart.
            for (const char* key : { "type", "details" })
                if (e.Payload && e.Payload->contains(key))
                    line += std::string(" ") + key + "=" + e.Payload->at(key).value_or("");
            lines.push_back(line);
        }
        return lines;
    }
    // Returns null when the character has no portrait on the stage.
    CutsceneCharacterPresenter* PortraitOf(const CutsceneScreen& screen, const std::string& id) const
    {
        for (auto* presenter : screen.CharacterPresenters())
            if (presenter->CharacterId == id)
                return presenter;
        return nullptr;
    }
};

std::vector<CutsceneStageConfig> FiveStages()
{
    std::vector<CutsceneStageConfig> stages;
    for (int i = 1; i <= 5; ++i)
        stages.push_back(Phrase("Line " + std::to_string(i) + ".", { Portrait("anna", CharacterSide::Left, 1, true) }));
    return stages;
}

TEST_F(CutsceneScreenTest, ATapDuringTheRevealCompletesTheTextAndTheNextTapAdvances)
{
    auto& screen = Play(Cutscene(
        "talk", "order_completed", { Phrase("A rather long first line, typed letter by letter."), Phrase("Second.") }));
    // Opening has already run 30 frames. The first line has to be long enough to be unfinished
    // after these three as well, or the assertion below stops the test.
    RunFrames(3);
    ASSERT_TRUE(screen.IsAnimationInProgress());

    screen.OnNextClick();
    EXPECT_FALSE(screen.IsAnimationInProgress());
    EXPECT_EQ(screen.StageIndex(), 0);
    screen.OnNextClick();
    EXPECT_EQ(screen.StageIndex(), 1);
    EXPECT_TRUE(screen.IsAnimationInProgress());
}

TEST_F(CutsceneScreenTest, FastForwardHurriesShowsSkipAndOnTheLastStageCompletes)
{
    auto& screen = Play(Cutscene("ff", "order_completed", { Phrase("One, two, three."), Phrase("Four.") }));
    EXPECT_FALSE(screen.skipCutsceneButton->ActiveSelf());

    screen.OnFastForwardClick();
    EXPECT_TRUE(screen.skipCutsceneButton->ActiveSelf());
    // The first click shows the skip button and hurries the text but stays on the stage; the
    // second, with no frame in between, moves on.
    EXPECT_EQ(screen.StageIndex(), 0);
    screen.OnFastForwardClick();
    EXPECT_EQ(screen.StageIndex(), 1);
    // With the last text fully shown there is nothing left to hurry, so the next click completes
    // the cutscene.
    RevealAll();
    screen.OnFastForwardClick();
    RunFrames(30);

    EXPECT_EQ(Top(), nullptr);
    // Three clicks log three "forward" events, but the third comes after the completion events,
    // because that click closes the cutscene before its own event is written.
    EXPECT_EQ(Events(),
        (Strings { "Screen_Interaction Story forward details=ff", "Screen_Interaction Story forward details=ff",
            "Screen_Shown Cutscene_End ff type=complete details=",
            "User_Funnel Story ff_complete type=complete details=", "Screen_Interaction Story forward details=ff" }));
}

TEST_F(CutsceneScreenTest, SkipLogsItsEventsBeforeTheCloseMovesTheQueueOn)
{
    struct Case {
        int taps;
        Strings funnel;
    };
    // One tap leads to index 1, so skipping there is reported as a skip at stage 2. Four taps lead
    // to index 4, the last stage, where the funnel counts the cutscene as complete and gives no
    // stage.
    for (const Case& c : { Case { 1, { "User_Funnel Story skipped_complete type=skip details=2" } },
             Case { 4, { "User_Funnel Story skipped_complete type=complete details=" } } }) {
        SCOPED_TRACE(c.taps);
        auto& screen = Play(Cutscene("skipped", "first_start", FiveStages()));
        // Waits behind the open cutscene, so that closing has something to request.
        manager.Add(Cutscene("after", "order_completed"));
        for (int i = 0; i < c.taps; ++i) {
            RevealAll();
            screen.OnNextClick();
        }
        analytics.events.clear();
        // Brings up the skip button without leaving the stage; its event is cleared right after,
        // so the list holds what the skip logs.
        screen.OnFastForwardClick();
        analytics.events.clear();
        std::size_t eventsAtRequest = 0;
        // Notes how many events existed at the moment of the next request. The final list alone
        // could not show whether they were logged before or after it.
        auto watch = manager.CutsceneRequested.Subscribe([&](auto) { eventsAtRequest = analytics.events.size(); });
        screen.OnSkipCutsceneClick();

        // The end screen counts stages from 1 and says "skip" in both cases: "details=2" after one
        // tap, "details=5" after four.
        auto expected = Strings { "Screen_Interaction Story skip details=skipped",
            "Screen_Shown Cutscene_End skipped type=skip details=" + std::to_string(c.taps + 1) };
        expected.insert(expected.end(), c.funnel.begin(), c.funnel.end());
        EXPECT_EQ(Events(), expected);
        // The close, which requested the next cutscene, came after all three.
        EXPECT_EQ(requested.back()->Id, "after");
        EXPECT_EQ(eventsAtRequest, expected.size());
        RunFrames(30);
        // Plays "after" to its end, so the next case starts with an empty queue, as Play needs.
        PlayToEnd(OpenRequested());
    }
}

TEST_F(CutsceneScreenTest, AfterTheFunnelLimitOnlyOpeningCutscenesLogCompletion)
{
    // Puts the stored counter straight at the limit instead of playing that many cutscenes first.
    funnelAttributes.SetAttribute(
        CutsceneScreen::CutsceneStartFunnelCount, CutsceneScreen::cutscenesFunnelTrackingNumber);
    PlayToEnd(Play(Cutscene("late", "order_completed")));
    PlayToEnd(Play(Cutscene("opening", "first_start")));

    Strings funnel;
    // The end of a cutscene logs a Screen_Shown line too, so the funnel lines are picked out.
    for (const auto& line : Events())
        if (line.starts_with("User_Funnel"))
            funnel.push_back(line);
    EXPECT_EQ(funnel, (Strings { "User_Funnel Story opening_complete type=complete details=" }));
}

// Follows one cutscene through three stages: a crowded phrase, a phrase with one portrait that
// changed sides, and a caption. Each stage is checked against what the one before left behind, so
// the order of the blocks matters.
TEST_F(CutsceneScreenTest, PortraitsFollowTheirSideSlotDepthAndSpeech)
{
    auto& screen = Play(Cutscene("stage", "order_completed",
        { Phrase("Hi <b>there</b>.",
              { Portrait("anna", CharacterSide::Left, 1, true), Portrait("ben", CharacterSide::Left, 2, true),
                  Portrait("cleo", CharacterSide::Right, 2, true, CharacterDepth::Back) },
              "garden"),
            Phrase("Moved.", { Portrait("anna", CharacterSide::Right, 2, false) }, "nowhere"),
            Caption("<b>Later</b>") }));
    auto* anna = PortraitOf(screen, "anna");
    auto* ben = PortraitOf(screen, "ben");
    auto* cleo = PortraitOf(screen, "cleo");
    ASSERT_TRUE(anna && ben && cleo);

    // Two speakers on the left: both outlined, the later one's name on the tag.
    EXPECT_TRUE(anna->image->material->IsKeywordEnabled(engine::Material::OutlineKeyword));
    EXPECT_TRUE(ben->image->material->IsKeywordEnabled(engine::Material::OutlineKeyword));
    // Each portrait needs its own material: the outline is a keyword set on the material, so a
    // shared one would outline both or neither.
    EXPECT_NE(anna->image->material, ben->image->material);
    EXPECT_TRUE(screen.leftNameTagContainer->ActiveSelf());
    EXPECT_EQ(screen.leftNameTagText->Text(), "ben");
    EXPECT_EQ(ben->GetGameObject().GetTransform().Parent(), screen.leftCharacterContainer);
    // The distance of one slot. Position 2 lies one step inward from the anchor, which is +offset
    // on the left and, mirrored, -offset on the right, as ben and cleo show.
    const float offset = anna->characterOffset;
    EXPECT_FLOAT_EQ(
        static_cast<engine::RectTransform&>(ben->GetGameObject().GetTransform()).AnchoredPosition().x, offset);
    // A speaker at the back is outlined but keeps the back looks, drawn under the others.
    EXPECT_TRUE(cleo->image->material->IsKeywordEnabled(engine::Material::OutlineKeyword));
    EXPECT_EQ(cleo->image->color, cleo->nonspeakingBGColor);
    EXPECT_EQ(cleo->GetGameObject().GetTransform().GetSiblingIndex(), 0);
    EXPECT_FLOAT_EQ(
        static_cast<engine::RectTransform&>(cleo->GetGameObject().GetTransform()).AnchoredPosition().x, -offset);
    // On the left she is drawn with the picture that faces right, towards the middle of the stage.
    EXPECT_EQ(anna->image->sprite, sprites.Get("anna_right"));
    // The stage names "garden", and the character collection translates it to the sprite
    // "garden_background".
    EXPECT_EQ(foreground.shown.back(), std::optional<std::string>("garden_background"));
    // In a phrase the bold markers are rewritten as a material tag, whereas the caption further
    // down keeps them as they are.
    EXPECT_NE(screen.dialogTypewriter->GetComponent<engine::Label>()->Text().find(
                  "<material=\"CutsceneBold\">there</material>"),
        std::string::npos);

    // Without this wait the tap would just complete the text and the stage would stay the same.
    RevealAll();
    screen.OnNextClick();
    // Anna kept her portrait, moved to the right with the mirrored slot and her left-facing picture;
    // the others left the stage; an unknown background clears the foreground.
    EXPECT_EQ(PortraitOf(screen, "anna"), anna);
    EXPECT_EQ(screen.CharacterPresenters().size(), 1u);
    EXPECT_EQ(anna->GetGameObject().GetTransform().Parent(), screen.rightCharacterContainer);
    EXPECT_FLOAT_EQ(
        static_cast<engine::RectTransform&>(anna->GetGameObject().GetTransform()).AnchoredPosition().x, -offset);
    EXPECT_EQ(anna->image->sprite, sprites.Get("anna_left"));
    EXPECT_FALSE(anna->image->material->IsKeywordEnabled(engine::Material::OutlineKeyword));
    // A silent portrait at the front gets the foreground tint; cleo, at the back, had the
    // background one even while speaking.
    EXPECT_EQ(anna->image->color, anna->nonspeakingFGColor);
    EXPECT_FALSE(screen.leftNameTagContainer->ActiveSelf());
    EXPECT_EQ(foreground.shown.back(), std::nullopt);

    RevealAll();
    screen.OnNextClick();
    // The caption gets the markers unchanged; the portraits stay.
    EXPECT_TRUE(screen.timePassContent->ActiveSelf());
    EXPECT_FALSE(screen.dialogContent->ActiveSelf());
    EXPECT_EQ(screen.timePassLabel->Text(), "<b>Later</b>");
    EXPECT_EQ(screen.CharacterPresenters().size(), 1u);

    // The caption is the third and last stage, so this tap ends the cutscene, and the frames after
    // it give the close time to run.
    screen.OnNextClick();
    RunFrames(30);
    EXPECT_EQ(foreground.shown.back(), std::nullopt);
}

} // namespace
} // namespace cutscenetest
