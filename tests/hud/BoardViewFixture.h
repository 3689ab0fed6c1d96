/*
 * Builds the board view over a small in-memory catalogue and drives it with pointer events on a
 * clock the test steps by hand. The constructor makes the canvas, view, rewards and controller;
 * Start then places items, sets up the slots and initializes the controller, so it has to run
 * before pointer events are sent. Pointer() carries one event through the engine input, the canvas
 * and one world frame, and the ScreenOf overloads give the pixel to aim at. The board model,
 * inventory, orders and clock come from the shared `world`.
 */
#pragma once

#include "board/BoardLogicFixture.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/BoardView.h"
#include "hud/FlyingItemBursts.h"
#include "hud/InputController.h"
#include "hud/SetupCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/Reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hudtest {

using namespace lumvale;

// The item pictures of the test catalogue.
inline nlohmann::json TestCollectionAsset()
{
    // Each item's sprite name equals its id, so a test can find the expected sprite by the item
    // id.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : std::vector<std::vector<std::string>> { { "flower_1", "flower_2", "flower_3" },
             { "berry_1", "berry_2" }, { "stone_1", "stone_2" }, { "tree_1" } }) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& id : line)
            items.push_back({ { "Id", id }, { "Sprite", id } });
        lines.push_back({ { "items", items } });
    }
    // MinQuantity is the lower end of a reward band: 75 coins fall in the band from 50 and show
    // flower_2, and 500 fall in the one from 200. Gems start at 5, which leaves quantities below
    // the first band to test.
    return { { "BaseItemSpriteSize", 150 }, { "Lines", lines },
        { "ResourceItems",
            { { { "Type", "Reputation" }, { "ItemId", "stone_1" } }, { { "Type", "Energy" }, { "ItemId", "berry_1" } },
                { { "Type", "Coins" }, { "ItemId", "flower_1" } }, { { "Type", "Gems" }, { "ItemId", "stone_2" } } } },
        { "RewardEntries",
            { { { "Type", "coins" },
                  { "Entries",
                      { { { "MinQuantity", 1 }, { "IconId", "flower_1" } },
                          { { "MinQuantity", 50 }, { "IconId", "flower_2" } },
                          { { "MinQuantity", 200 }, { "IconId", "flower_3" } } } } },
                { { "Type", "gems" }, { "Entries", { { { "MinQuantity", 5 }, { "IconId", "stone_2" } } } } } } },
        { "ShopCoinIcons", { "flower_1", "flower_2" } }, { "ShopGemsIcons", { "stone_1", "stone_2", "berry_2" } },
        { "ShopEnergyIcon", "berry_1" }, { "ShopInventorySlotIcon", "tree_1" }, { "ShopPiggyBankIcon", "" },
        { "ShopEnergyChestIcon", "berry_2" } };
}

// The game screen's hooks, with a canvas button standing for the inventory button.
class RecordingScreen final : public IBoardInputScreen {
public:
    // Recognizes the button by object name, so this string must match the one the fixture's
    // constructor gives to Element.
    bool IsInventoryButton(const engine::GameObject& object) const override { return object.Name() == "Inventory"; }
    void ItemIsOverInventory(bool over) override { overInventory.push_back(over); }
    void ItemDroppedOntoInventory(BoardItemPresenter&, bool full) override { drops.push_back(full); }

    // Both lists keep the flags in the order of the calls; `drops` holds whether the inventory was
    // reported full.
    std::vector<bool> overInventory;
    std::vector<bool> drops;
};

// The board view over the test catalogue on a 540 x 960 screen, its input on a screen object,
// a canvas with an inventory button at the bottom left and a panel at the top, all on the manual
// clock. Pointer events go into the engine's input and the canvas as the desktop host sends them.
class BoardViewFixture : public ::testing::Test {
protected:
    static constexpr int Width = 540, Height = 960;

    // The order matters: Element parents to `canvas`, so the canvas comes first, and the reward
    // factory takes the view's collection and flights, so it follows the view. The controller is
    // only added here; Start initializes it.
    BoardViewFixture()
    {
        auto& canvasObject = engine::GameObject::Create("MainCanvas");
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::GraphicRaycaster>();
        inventoryButton = &Element("Inventory", { 0, 0 }, { 200, 160 });
        Element("Panel", { 0.5f, 1 }, { 1080, 300 });
        ui.Layout();

        view = &BoardView::Build(canvas, BoardViewSettings {}, &collectionAsset);
        rewards.emplace(view->Collection(), view->Flights(), world.player);
        view->Connect(world.boardLogic, *rewards);
        auto& screenObject = engine::GameObject::Create("GameScreen");
        controller = &screenObject.AddComponent<InputController>();
    }

    // Places the items, builds the slots and starts the input.
    void Start(const std::vector<std::pair<std::string, Cell>>& items)
    {
        // Items go into the board logic before Setup, so the slots are built over a filled board.
        // The controller takes the presenter after that, and one frame runs before the first
        // event.
        for (const auto& [id, cell] : items)
            world.Place(id, cell);
        Presenter().Setup();
        Presenter().Show(1);
        controller->Initialize(world.boardLogic, world.inventory, Presenter(), world.orders, view->Camera(),
            view->OverlayFactory(), screen);
        Frames(1);
    }

    BoardPresenter& Presenter() { return view->Presenter(); }
    // Dereferences the slot without a check, so the cell must lie on the board.
    BoardSlot& SlotAt(Cell cell) { return *Presenter().SlotAt(cell); }

    // A world point of the board as the screen's pixel, y down.
    engine::Vector2 ScreenOf(engine::Vector3 world)
    {
        // The camera gives y upwards from the bottom while pointer events count it downwards from
        // the top: a y of 900 on the 960-high screen becomes 60.
        const auto screen = view->Camera().camera->WorldToScreenPoint(world);
        return { screen.x, static_cast<float>(Height) - screen.y };
    }
    engine::Vector2 ScreenOf(Cell cell) { return ScreenOf(Presenter().GetSlotPosition(cell)); }
    engine::Vector2 ScreenOf(const engine::GameObject& element)
    {
        // Corners 0 and 2 are diagonal opposites, so their average is the centre. No camera is
        // involved: the canvas corners are taken as pixels and only y is flipped. The element must
        // have a RectTransform, since the cast is unchecked.
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform&>(element.GetTransform()).GetWorldCorners(corners);
        return { (corners[0].x + corners[2].x) / 2, static_cast<float>(Height) - (corners[0].y + corners[2].y) / 2 };
    }

    // Gives each event a frame of its own. The canvas processes it before the world frame runs,
    // and the closing BeginFrame lets frames run later by Frames() start from fresh input.
    void Pointer(engine::PointerEvent::Type type, engine::Vector2 at)
    {
        input.BeginFrame();
        input.Push({ type, 0, at.x, at.y });
        ui.ProcessInput(input);
        world.RunFrame();
        input.BeginFrame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.RunFrame();
    }

    // Declaration order counts from here on: `scenes` takes the loop of `world` and `ui` takes
    // `fonts`, so each must be declared after what it uses. Destruction runs the other way round.
    boardtest::BoardWorld world;
    engine::SceneManager scenes { world.time.loop };
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
    nlohmann::json collectionAsset = TestCollectionAsset();
    engine::Canvas* canvas = nullptr;
    engine::GameObject* inventoryButton = nullptr;
    BoardView* view = nullptr;
    // Optional because the factory needs parts of the view, which does not exist until the
    // constructor body has run.
    std::optional<Reward::Factory> rewards;
    RecordingScreen screen;
    InputController* controller = nullptr;

private:
    engine::GameObject& Element(std::string name, engine::Vector2 anchor, engine::Vector2 size)
    {
        auto& object = engine::GameObject::Create(std::move(name), &canvas->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Pivot and anchor are the same point, so the element sits inside the edge or corner it is
        // anchored to: { 0, 0 } puts its bottom left corner on the canvas's. The Image gives the
        // raycaster something to hit.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta(size);
        object.AddComponent<engine::Image>();
        return object;
    }
};

} // namespace hudtest
