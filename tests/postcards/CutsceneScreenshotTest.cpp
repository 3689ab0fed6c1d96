/*
 * Draws the second stage of the world's opening cutscene offscreen and compares the picture with a
 * stored golden image. The fixture wires the screen, its services and the manager onto the game's
 * canvas, using the character collection from the shipped settings. The test opens the cutscene,
 * waits for the text, taps once and waits again, then passes the UI's draw list to the renderer.
 */
#include "CutsceneTestSupport.h"
#include "hud/GameCanvas.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "support/LoopFixture.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace cutscenetest {
namespace {

const std::filesystem::path Source = LUMVALE_SOURCE_DIR;

nlohmann::json Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The opening cutscene of the built-in world with its characters' art, on the game's canvas.
class CutsceneScreenshotRenderTest : public testsupport::LoopFixture {
protected:
    // Used both for the layout and for the renderer, so the picture has the size the UI was laid
    // out for.
    static constexpr int Width = 270, Height = 480;

    void SetUp() override
    {
        // Has to come before video starts, as SDL picks its driver then. The final 0 keeps a
        // driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }
    ~CutsceneScreenshotRenderTest() override { orvani::SDK::Reset(); }

    // Returns the first record in file order with the opening trigger, copied so that it outlives
    // the list, or null if there is none.
    static std::shared_ptr<const CutsceneConfig> Opening()
    {
        const auto list = Read(Source / "content/resources/World/Cutscenes_1.txt").get<CutsceneConfigList>();
        for (const auto& cutscene : list.Values)
            if (cutscene.TriggerType == "first_start")
                return std::make_shared<const CutsceneConfig>(cutscene);
        return nullptr;
    }

    // Members are built in the order written: the data folder is redirected before the preferences
    // exist, and each service comes after those it refers to.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    eventstest::MemoryCloudStore cloud;
    postcardtest::StandInCharacterConfigs characterConfigs;
    NoBundles bundles;
    NoLiveOps liveOps;
    CharacterCollectionConfig characterCollection {
        Read(Source / "content/resources/GameSettings.json").at("character_collection").get<CharacterCollectionAsset>(),
        characterConfigs, bundles
    };
    ordertest::UnloadedAlbum unloadedAlbum;
    ExpertManager expertManager { characterConfigs, bundles, liveOps, unloadedAlbum.album };
    CharacterRegistry characterRegistry { expertManager.ExpertUnlocked };
    LocalStoragePrefs prefs;
    FunnelAttributesManager funnelAttributes;
    RecordingForeground foreground;
    FixedFunnel funnel;
    // Portraits at the size the game's art has.
    engine::PlaceholderSprites sprites { 480 };
    CutsceneCharacterPresenter::Factory presenterFactory { {}, characterCollection, sprites };
    CutsceneScreen::Services services { presenterFactory, characterCollection, funnelAttributes, foreground, funnel };

    engine::SceneManager scenes { loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    LumvaleNavigationScreen& navigation = BuildGameCanvas({ CutsceneScreen::Template(services) });
    CutsceneManager manager { navigation, expertManager, characterRegistry, prefs, funnel };
};

TEST_F(CutsceneScreenshotRenderTest, TheOpeningCutscenesSecondStageMatchesTheGoldenImage)
{
    const auto opening = Opening();
    ASSERT_TRUE(opening && opening->Stages.size() >= 2);
    manager.Add(opening);
    // No lobby answers requests here, so the test opens the queued record itself.
    manager.InitiateCutscene(manager.Peek());
    // Gives the first text time to finish; otherwise the tap would complete it and stay on stage
    // 0.
    RunFrames(600);
    auto* screen = dynamic_cast<CutsceneScreen*>(navigation.Stack().back().Get());
    ASSERT_NE(screen, nullptr);
    screen->OnNextClick();
    // The second text must be complete as well, or the picture would depend on how far the typing
    // had come.
    RunFrames(600);
    // Stops before drawing if the tap did not reach the second stage.
    ASSERT_EQ(screen->StageIndex(), 1);

    engine::DrawList list;
    ui.BuildDrawList(list);
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    const auto golden = Source / "tests/postcards/golden/opening_cutscene_stage_2.png";
    testsupport::ExpectMatchesGolden(renderer, golden);
}

} // namespace
} // namespace cutscenetest
