#pragma once

#include "TutorialGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "hud/TutorialObject.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialQueue.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"

#include <set>
#include <string>

namespace gametest {

// A returning player with only the named lessons still to play, on the built-in world.
class LessonTutorialFixture : public TutorialGameFixture {
protected:
    // Loads once to complete every other lesson, lets prepare change the saved state, then loads
    // again so the start-up makes only the named ones.
    GameInstaller& LoadWith(
        const std::set<TutorialType>& playing, const std::function<void(GameInstaller&)>& prepare = {})
    {
        auto& first = LoadGame();
        for (const auto kind : Tutorial::Factory::Kinds())
            if (!playing.contains(kind)) {
                Tutorials().Queue().CompleteTutorial(kind);
                first.Player().CompleteTutorial(kind);
            }
        if (prepare)
            prepare(first);
        RunFrames(2);
        return LoadGame();
    }
    // From the lobby's Play to whatever comes on top of the game screen.
    void Play()
    {
        ASSERT_NE(ReachLobby(), nullptr);
        Click("MetagameScreen/PlayButton");
    }
    std::int32_t StoredStep(TutorialType kind) { return Installer().Player().GetTutorialStep(kind); }

    static engine::Transform& CanvasRoot() { return engine::GameObject::Find("MainCanvas")->GetTransform(); }
    static TutorialClickable* Target(const char* id)
    {
        for (auto* target : TutorialObject::FindUnder<TutorialClickable>(CanvasRoot(), id))
            return target;
        return nullptr;
    }
    // Waits for the step's target to rise, then presses it as a finger would.
    void PressRaised(const char* id)
    {
        ASSERT_TRUE(RunReal([&] { return Target(id) && Target(id)->IsRaised(); }, 5)) << id;
        RunFrames(2);
        Click(Target(id)->GetGameObject());
        RunFrames(5);
    }
    template <class TPointer> static const TPointer* PointerOf(const TutorialScreen& screen)
    {
        auto* view = screen.PointerPresenter();
        return view ? dynamic_cast<const TPointer*>(view->Pointer()) : nullptr;
    }
    // A movable item off the top and bottom rows, where the bars lie over the board; not `except`.
    std::optional<Cell> MiddleItemCell(std::optional<Cell> except = std::nullopt)
    {
        auto& board = Installer().Board();
        for (const auto& item : board.GetAllItems()) {
            const auto cell = board.GetItemPos(*item);
            if (cell && cell != except && cell->y >= 3 && cell->y <= 6 && !item->IsImmovable() && !item->IsBubble())
                return cell;
        }
        return std::nullopt;
    }
    // Input is free again: a tap selects what it lands on.
    void ExpectBoardTakesTaps(std::optional<Cell> except = std::nullopt)
    {
        const auto cell = MiddleItemCell(except);
        ASSERT_TRUE(cell);
        auto* game = Top<ScreenHUD>();
        ASSERT_NE(game, nullptr);
        Tap(CellCentre(*cell));
        RunFrames(5);
        EXPECT_EQ(game->inputController->SelectedCell(), cell) << "the board takes taps again";
    }
    // A movable ordinary item of the catalogue on each free cell, from the first.
    static void FillBoard(GameInstaller& game)
    {
        const ItemConfig* plain = nullptr;
        for (const auto& config : game.Catalog().Items())
            if (!config.ActiveProducer && !config.PassiveProducer && !config.Lock && !config.Collectable
                && !config.MergeInto && config.SellPrice && !plain)
                plain = &config;
        ASSERT_NE(plain, nullptr);
        while (const auto free = game.Board().GetBoard().TryGetFirstEmptySlot()) {
            CreateItemCommand spawn(*free, ItemData(plain), std::make_shared<Item::SpawnedFromScreenLoaded>());
            ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
        }
    }
};

} // namespace gametest
