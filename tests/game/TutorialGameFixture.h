#pragma once

#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/PlayerModel.h"
#include "game/GameTutorials.h"
#include "hud/CarouselPorts.h"
#include "hud/ScreenHUD.h"
#include "hud/TypewriterEffect.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialScreen.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

// A tutorial that plays what the test tells it: its kind and priority are the test's, its steps
// are sent from outside.
class StubTutorial final : public Tutorial {
public:
    StubTutorial(TutorialServices services, TutorialType type, TutorialPriority priority = TutorialPriority::Last,
        std::int32_t lastStep = 3)
        : Tutorial(std::move(services))
        , type_(type)
        , priority_(priority)
        , lastStep_(lastStep)
    { }

    TutorialType Type() const override { return type_; }
    TutorialPriority Priority() const override { return priority_; }
    void Start() override
    {
        ++starts;
        if (onStart)
            onStart();
        Tutorial::Start();
    }

    void Ready(bool ready) { RaiseReadyToStartEvent(ready); }
    void Send(TutorialStepData data)
    {
        BeginStep();
        SetStepData(std::move(data));
    }
    TutorialScreen* OverlayScreen() const { return Screen(); }

    int starts = 0;
    std::function<void()> onStart;

protected:
    std::int32_t LastStepIndex() const override { return lastStep_; }

private:
    TutorialType type_;
    TutorialPriority priority_;
    std::int32_t lastStep_;
};

// The composed game with its tutorials playing, and the ways into them.
class TutorialGameFixture : public PlayedGameFixture {
protected:
    TutorialGameFixture() { playTutorials = true; }

    static GameTutorials& Tutorials()
    {
        return *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
    }
    TutorialServices Services()
    {
        auto& game = Installer();
        return { game.Player(), game.Board(), App().Navigation(), Tutorials().Hints(), game.Album(),
            [] { return std::int64_t { 7 }; },
            &engine::GameObject::Find("BoardView")->GetComponent<CarouselPorts>()->OrderPresenters(), &game.Catalog(),
            &game.GetInventory() };
    }
    std::shared_ptr<StubTutorial> Stub(TutorialType type,
        Tutorial::TutorialPriority priority = Tutorial::TutorialPriority::Last, std::int32_t lastStep = 3)
    {
        auto stub = std::make_shared<StubTutorial>(Services(), type, priority, lastStep);
        stub->LoadStepIndex();
        return stub;
    }

    // From the lobby's Play button to the game screen.
    void PlayFromLobby()
    {
        ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr; }));
        RunFrames(40);
        Click("PlayButton");
        ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr || Top<TutorialScreen>() != nullptr; }));
    }

    // Every start-up tutorial but the kind is completed, so that the kind's own moment is the test's.
    void CompleteAllBut(std::optional<TutorialType> kind)
    {
        for (const auto other : Tutorial::Factory::Kinds())
            if (other != kind) {
                Tutorials().Queue().CompleteTutorial(other);
                Installer().Player().CompleteTutorial(other);
            }
    }
    // A fresh player on the game screen, opened from the lobby, with only the kind still to learn.
    GameInstaller& OpenGameScreenWith(std::optional<TutorialType> kind)
    {
        auto& game = LoadGame();
        CompleteAllBut(kind);
        EXPECT_NE(ReachLobby(), nullptr);
        Click("MetagameScreen/PlayButton");
        EXPECT_NE(WaitForTop<ScreenHUD>(), nullptr);
        return game;
    }

    // Empty, unlocked cells, rows outer.
    static std::vector<Cell> FreeCells()
    {
        auto& board = Installer().Board();
        std::vector<Cell> cells;
        for (std::int32_t y = 0; y < board.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x; ++x)
                if (!board.Item({ x, y }) && !board.IsLocked({ x, y }))
                    cells.push_back({ x, y });
        return cells;
    }
    // A new item by a board command, as a spawn puts it.
    static std::shared_ptr<Item> Spawn(const std::string& id, Cell cell, std::vector<std::string> abilities = {})
    {
        auto& game = Installer();
        ItemData data(&game.Catalog().GetItemConfig(id));
        data.AddAbilities(abilities);
        CreateItemCommand spawn(cell, std::move(data), std::make_shared<Item::SpawnedFromScreenLoaded>());
        EXPECT_TRUE(game.Board().ExecuteCommand(spawn, true));
        return game.Board().Item(cell);
    }

    // The board takes a tap again: a tap on an unselected plain item selects it.
    void ExpectBoardInputFree()
    {
        auto* game = Top<ScreenHUD>();
        ASSERT_NE(game, nullptr) << "the game screen is on top";
        const auto& board = Installer().Board();
        std::optional<Cell> plain;
        for (std::int32_t y = 0; y < board.BoardSize().y && !plain; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x && !plain; ++x) {
                const auto& item = board.Item({ x, y });
                if (item && !board.IsLocked({ x, y }) && item->IsActive() && !item->IsProducer()
                    && !item->IsCollectable() && !item->IsChest()
                    && game->inputController->SelectedCell() != Cell { x, y })
                    plain = Cell { x, y };
            }
        ASSERT_TRUE(plain) << "a plain item to tap";
        Tap(CellCentre(*plain));
        RunFrames(5);
        EXPECT_EQ(game->inputController->SelectedCell(), plain);
    }

    static std::string ShownText(const TutorialScreen& screen)
    {
        if (!screen.textBoxContent->ActiveInHierarchy())
            return "";
        return screen.textBoxLabel->GetComponent<engine::Label>()->Text();
    }
    static float TextAnchor(const TutorialScreen& screen)
    {
        return static_cast<engine::RectTransform&>(screen.textBoxContent->GetTransform()).AnchorMin().y;
    }
};

} // namespace gametest
