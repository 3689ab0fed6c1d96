// The lessons' overlays on the three phones, each opened as a returning player meets it: the gift
// chest's, the shop's and the bubble's. Their pointers leave the
// text of what they point at in sight and nothing else on the screen is faulty.
#include "PlayedGameFixture.h"
#include "ScreenLayoutFixture.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "board/PlayerModel.h"
#include "game/GameTutorials.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/ItemStackPresenter.h"
#include "hud/ScreenHUD.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialQueue.h"
#include "onboarding/TutorialScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gametest;

class TutorialOverlaysLayoutRenderTest : public ScreenLayoutFixture {
protected:
    TutorialOverlaysLayoutRenderTest() { playTutorials = true; }

    // Loads once to complete every other lesson, lets prepare change the saved state, then loads
    // again so the start makes only the one lesson, and plays from the lobby.
    ScreenHUD* PlayWith(TutorialType lesson, const std::function<void(GameInstaller&)>& prepare = {})
    {
        auto& first = LoadGame();
        auto& tutorials = *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
        for (const auto kind : Tutorial::Factory::Kinds())
            if (kind != lesson) {
                tutorials.Queue().CompleteTutorial(kind);
                first.Player().CompleteTutorial(kind);
            }
        if (prepare)
            prepare(first);
        RunFrames(2);
        LoadGame();
        if (!ReachLobby())
            return nullptr;
        RunFrames(OpenFrames);
        Tap(*Top<MetagameScreen>()->playButton);
        RunFrames(OpenFrames);
        return engine::GameObject::Find("ScreenHUD")->GetComponent<ScreenHUD>();
    }

    // The lesson's overlay once its pointer has settled on its target.
    void InspectLesson(const std::string& name)
    {
        ASSERT_TRUE(RunReal([] { return Top<TutorialScreen>() && Top<TutorialScreen>()->PointerPresenter(); }));
        RunFrames(OpenFrames);
        Inspect(name);
    }

    static Cell Place(const std::string& id, std::vector<std::string> abilities = {})
    {
        auto& game = Installer();
        const auto free = game.Board().GetClosestFreeCell({ 3, 4 });
        EXPECT_TRUE(free);
        ItemData data(game.Catalog().FindItemConfig(id));
        data.AddAbilities(abilities);
        CreateItemCommand spawn(*free, data, std::make_shared<Item::SpawnedFromScreenLoaded>());
        EXPECT_TRUE(game.Board().ExecuteCommand(spawn, true));
        return *free;
    }
};

TEST_P(TutorialOverlaysLayoutRenderTest, TheGiftChestsLessonLaysOutWhole)
{
    auto* board = PlayWith(TutorialType::Chest, [](GameInstaller& game) {
        game.Player().AddStockedItem(ItemData(game.Catalog().FindItemConfig("chest_1")), true, true);
    });
    ASSERT_NE(board, nullptr);
    InspectLesson("chest_tutorial_stack");
    ASSERT_FALSE(board->itemStack->Cards().empty());
    Tap(board->itemStack->Cards().back()->GetGameObject());
    RunFrames(20);
    InspectLesson("chest_tutorial_chest");
}

TEST_P(TutorialOverlaysLayoutRenderTest, TheShopsLessonLaysOutWhole)
{
    ASSERT_NE(PlayWith(TutorialType::Shop,
                  [](GameInstaller& game) { game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop)); }),
        nullptr);
    InspectLesson("shop_tutorial");
}

TEST_P(TutorialOverlaysLayoutRenderTest, TheBubblesLessonLaysOutWhole)
{
    ASSERT_NE(PlayWith(TutorialType::Unbubbling), nullptr);
    Place("wood_1", { "bubble" });
    InspectLesson("bubble_tutorial");
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialOverlaysLayoutRenderTest, LayoutDevices(), LayoutDeviceName);

} // namespace
