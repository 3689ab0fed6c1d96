// The board view, its item views and board input over the test catalogue, driven by pointer
// events as the desktop host sends them.
#include "BoardViewFixture.h"

#include "hud/BoardLayout.h"
#include "hud/BoardViewSettings.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/device/Resources.h"
#include "support/LogCapture.h"

#include <functional>

namespace {

using namespace hudtest;
using engine::PointerEvent;

// The grid is 7 x 100 plus 6 gaps of 10, so 760 wide, and 9 x 100 plus 8 gaps, so 980 high,
// centred on the origin. Cell (0, 0) is the top left one: its centre is at -380 + 50 = -330 and
// 490 - 50 = 440. Rows count downwards while y grows upwards.
TEST(BoardLayoutTest, CellCentresGridSizeBorderAndEdges)
{
    const BoardSlotData layout { { 0, 0, 0 }, { 100, 100 }, { 10, 10 } };
    const auto data = CreateLayoutData(layout, { 7, 9 }, { 20, 20, 20, 20 });
    EXPECT_EQ(data.gridSize.x, 760);
    EXPECT_EQ(data.gridSize.y, 980);
    EXPECT_EQ(data.SlotPosition(0, 0).x, -330);
    EXPECT_EQ(data.SlotPosition(0, 0).y, 440);
    EXPECT_EQ(data.SlotPosition(6, 8).x, 330);
    EXPECT_EQ(data.SlotPosition(6, 8).y, -440);
    // Row 8 lies eight steps of cell plus gap below row 0.
    EXPECT_EQ(data.SlotPosition(3, 0).y - data.SlotPosition(3, 8).y, 8 * 110);
    // The borders of 20 on the left and right add 40 to the 760. Equal borders leave the
    // background centred.
    EXPECT_EQ(data.gridSizeWithBorders.x, 800);
    EXPECT_EQ(data.borderPosition.x, 0);

    // A wider right border moves the background right by half the difference.
    const auto wider = CreateLayoutData(layout, { 7, 9 }, { 20, 20, 60, 30 });
    EXPECT_EQ(wider.borderPosition.x, 20);
    // The same rule holds for y: the fourth border of 30 against the second of 20 gives half of
    // 10.
    EXPECT_EQ(wider.borderPosition.y, 5);

    struct Screen {
        int width, height;
        float half;
    };
    // `half` is half the screen height and 490 is half the grid height. On 1080 x 1920 maxY is 490
    // - 960 = -470 and minY is 470, so on screens taller than the grid minY is the larger of the
    // two.
    for (const auto& [width, height, half] : { Screen { 1080, 1920, 960 }, Screen { 1080, 2340, 1170 } }) {
        const auto edges = CanvasEdges(data, width, height);
        EXPECT_FLOAT_EQ(edges.maxY, 490 - half) << width << "x" << height;
        EXPECT_FLOAT_EQ(edges.minY, -490 + half) << width << "x" << height;
    }
}

TEST(ItemCollectionConfigTest, LooksUpPicturesBandsAndShopIcons)
{
    engine::PlaceholderSprites sprites;
    auto asset = TestCollectionAsset();
    // Adds a second line that reuses flower_1 with another sprite, to show which entry wins.
    asset["Lines"].push_back({ { "items", { { { "Id", "flower_1" }, { "Sprite", "other" } } } } });
    const auto config = ItemCollectionConfig::Load(asset, sprites);

    // An id in two lines is the earlier line's.
    ASSERT_NE(config.GetItemVisual("flower_1"), nullptr);
    // Compares with the sprite the same provider returns for the name, so the provider has to give
    // one sprite per name.
    EXPECT_EQ(config.GetItemVisual("flower_1")->Sprite, sprites.Get("flower_1"));
    EXPECT_EQ(config.GetItemVisual("nothing"), nullptr);
    EXPECT_EQ(config.GetResourceItemId(ResourceType::Gems), "stone_2");

    struct Band {
        const char* type;
        std::int32_t quantity;
        const char* icon;
    };
    // A quantity below the first band takes the last band, not the first: 0 coins show flower_3.
    // With a single band, as for gems, 1 and 900 both end at stone_2.
    for (const auto& [type, quantity, icon] :
        { Band { "coins", 75, "flower_2" }, Band { "coins", 500, "flower_3" }, Band { "coins", 0, "flower_3" },
            Band { "coins", 1, "flower_1" }, Band { "gems", 1, "stone_2" }, Band { "gems", 900, "stone_2" } })
        EXPECT_EQ(config.GetRewardIconId(type, quantity), icon) << type << " " << quantity;
    // An unknown reward type throws, unlike an unknown item id, which gives null.
    EXPECT_THROW((void)config.GetRewardIconId("xp", 1), std::out_of_range);

    // The gems list has three icons: 5 lies past its end and gives the last, 0 gives the first.
    // Energy has a single icon, and no type at all gives no icon.
    EXPECT_EQ(config.GetShopIconId("gems", 5), "berry_2");
    EXPECT_EQ(config.GetShopIconId("gems", 0), "stone_1");
    EXPECT_EQ(config.GetShopIconId("energy", 1), "berry_1");
    EXPECT_EQ(config.GetShopIconId(std::nullopt, 1), std::nullopt);
    // The icon comes back through the second argument and the return value tells whether there is
    // one. The same string is reused, so it is checked after each successful call. The piggy bank
    // gets its own product id, the energy chest the icon set in the catalogue.
    std::string custom;
    EXPECT_TRUE(config.ShopItemHasCustomIcon("piggy_bank_1", custom));
    EXPECT_EQ(custom, "piggy_bank_1");
    EXPECT_TRUE(config.ShopItemHasCustomIcon("energy_chest_1", custom));
    EXPECT_EQ(custom, "berry_2");
    EXPECT_FALSE(config.ShopItemHasCustomIcon(std::nullopt, custom));
}

// An empty optional keeps "not registered yet" apart from a real target at the origin. No asset is
// needed, as the targets are set at run time.
TEST(ItemCollectionConfigTest, TopBarTargetsAreNoneUntilRegisteredAndTheLastOneWins)
{
    ItemCollectionConfig config;
    EXPECT_EQ(config.GetResourceItemTopBarPosition(ResourceType::Coins), std::nullopt);
    config.SetResourceItemTopBarPosition(ResourceType::Coins, { 1, 2, 0 });
    config.SetResourceItemTopBarPosition(ResourceType::Coins, { 3, 4, 0 });
    EXPECT_EQ(config.GetResourceItemTopBarPosition(ResourceType::Coins), (engine::Vector3 { 3, 4, 0 }));
}

// Each case spoils one entry of a good asset, and loading must report it as one error and still
// return an object. The same table type serves both loaders, the item collection first and the
// view settings after it.
TEST(BoardAssetsTest, BadEntriesAreOneLoadErrorNamingTheEntry)
{
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* named;
    };
    engine::PlaceholderSprites sprites;
    // The spoilers go by position in the test catalogue: index 3 of ResourceItems is Gems and
    // index 1 of RewardEntries is the gems reward. Reordering the catalogue means changing them
    // too.
    for (const auto& [name, spoil, named] :
        std::vector<Case> { { "missing resource kind", [](nlohmann::json& a) { a["ResourceItems"].erase(3); }, "Gems" },
            { "empty shop coins", [](nlohmann::json& a) { a["ShopCoinIcons"] = nlohmann::json::array(); },
                "ShopCoinIcons" },
            { "reward band without icon",
                [](nlohmann::json& a) { a["RewardEntries"][1]["Entries"][0].erase("IconId"); }, "IconId" } }) {
        auto asset = TestCollectionAsset();
        spoil(asset);
        // Created after the asset is built and spoiled and just before the load, so the count
        // covers the load alone.
        testsupport::LogCapture log;
        const auto config = ItemCollectionConfig::Load(asset, sprites);
        // flower_1 is valid in each of these assets. Its absence shows that one bad entry drops
        // the whole collection, not just that entry.
        EXPECT_EQ(config.GetItemVisual("flower_1"), nullptr) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;
        EXPECT_TRUE(log.Contains(named)) << name;
    }

    // The second half starts from the settings that ship as a resource, so it also needs that file
    // to load and to hold at least two locked colours for erase(1) to work on.
    const auto builtIn = engine::Resources().LoadJson("BoardView");
    ASSERT_TRUE(builtIn);
    for (const auto& [name, spoil, named] : std::vector<Case> { { "grid of 6 x 9",
                                                                    [](nlohmann::json& a) {
                                                                        a["numberOfSlots"] = { 6, 9 };
                                                                    },
                                                                    "numberOfSlots" },
             { "unequal colours", [](nlohmann::json& a) { a["lockedColours"].erase(1); }, "differ in length" },
             { "no colours",
                 [](nlohmann::json& a) {
                     // Two empty lists have equal lengths and would pass the length check, so
                     // emptiness is a case of its own with its own message.
                     a["lockedColours"] = nlohmann::json::array();
                     a["unlockedColours"] = nlohmann::json::array();
                 },
                 "unlockedColours is empty" } }) {
        auto asset = *builtIn;
        spoil(asset);
        testsupport::LogCapture log;
        const auto settings = BoardViewSettings::Load(asset);
        // Bad settings leave usable ones behind: the grid is 7 x 9 even after the asset asked for
        // 6 x 9, and the two colour lists have the same length.
        EXPECT_EQ(settings.numberOfSlots, (Int2 { 7, 9 })) << name;
        EXPECT_EQ(settings.lockedColours.size(), settings.unlockedColours.size()) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;
        EXPECT_TRUE(log.Contains(named)) << name;
    }
}

class BoardInputTest : public BoardViewFixture {
protected:
    // Presses, moves to the halfway point and then to the target, but does not release: the test
    // sends the Up event itself, so it can look at the drag while it is held. `holdFrames` lets
    // time pass over the target.
    void DragPast(Cell from, engine::Vector2 to, int holdFrames = 0)
    {
        const auto start = ScreenOf(from);
        Pointer(PointerEvent::Type::Down, start);
        Pointer(PointerEvent::Type::Move, { (start.x + to.x) / 2, (start.y + to.y) / 2 });
        Pointer(PointerEvent::Type::Move, to);
        Frames(holdFrames);
    }
    // Press and release at the same pixel, each in its own frame, so the pointer covers no
    // distance and no drag can begin.
    void Tap(Cell cell)
    {
        Pointer(PointerEvent::Type::Down, ScreenOf(cell));
        Pointer(PointerEvent::Type::Up, ScreenOf(cell));
    }
};

// Follows one merge from the held preview to the saved board. The item count in the pool at the
// end, spawned plus idle, is 63, one view for each cell of the 7 x 9 grid.
TEST_F(BoardInputTest, DraggingOntoATwinPreviewsThenMergesSelectsAndSavesOnce)
{
    const Cell a { 2, 4 }, b { 3, 4 };
    Start({ { "flower_1", a }, { "flower_1", b } });
    std::vector<std::string> events;
    auto selected = controller->SlotSelected.Subscribe(
        [&](Cell cell) { events.push_back("selected " + std::to_string(cell.x) + "," + std::to_string(cell.y)); });
    auto deselected = controller->SlotDeselected.Subscribe([&] { events.push_back("deselected"); });
    // Cleared after Start, so that the count below holds only the writes the drag causes.
    world.cloud.writes.clear();
    const int validations = world.orders.validations;

    // Stays over the twin for 13 frames before release, which gives the preview time to appear.
    DragPast(a, ScreenOf(b), 13);
    ASSERT_NE(controller->DraggingItem(), nullptr);
    EXPECT_EQ(controller->MergePreviewSlot(), &SlotAt(b));
    EXPECT_TRUE(controller->MergePreview()->IsVisible());
    // The dragged view follows the pointer.
    EXPECT_NEAR(controller->DraggingItem()->GetTransform().Position().x, Presenter().GetSlotPosition(b).x, 2);

    Pointer(PointerEvent::Type::Up, ScreenOf(b));
    Frames(1);
    // The result lies in the cell dropped on and the source cell is empty, in the board logic as
    // well as in the views checked next.
    EXPECT_EQ(world.IdAt(b), "flower_2");
    EXPECT_EQ(world.IdAt(a), "-");
    ASSERT_NE(SlotAt(b).ItemPresenter(), nullptr);
    EXPECT_EQ(SlotAt(b).ItemPresenter()->PresentedItem()->Id(), "flower_2");
    EXPECT_EQ(SlotAt(b).ItemPresenter()->AppearanceClip(), "BoardItemSpawnFromMerge");
    ASSERT_NE(SlotAt(b).MergeEffect(), nullptr);
    EXPECT_TRUE(SlotAt(b).MergeEffect()->IsVisible());
    EXPECT_EQ(SlotAt(a).ItemPresenter(), nullptr);
    EXPECT_EQ(controller->SelectedCell(), b);
    EXPECT_TRUE(controller->SelectionFrame()->IsVisible());
    EXPECT_FALSE(controller->MergePreview()->IsVisible());
    EXPECT_EQ(controller->DraggingItem(), nullptr);
    // Two deselected events come before the single selected one although nothing was selected at
    // the start, so a listener must cope with repeated deselection. The selected cell is the
    // target, not where the drag began.
    EXPECT_EQ(events, (std::vector<std::string> { "deselected", "deselected", "selected 3,4" }));
    // The merge empties one cell and changes another, yet the board is written once.
    EXPECT_EQ(world.cloud.writes["board"], 1);
    EXPECT_GT(world.orders.validations, validations);
    // The view that was dragged went back to its pool, and the pool never grew.
    EXPECT_EQ(view->ItemPool()->SpawnedCount() + view->ItemPool()->IdleCount(), 63u);
}

// Runs each script on the same board and controller: two equal flowers at `a` and `b`, a free
// cell, an optional restriction and one drag from `a`. The rows cover where the item may be
// dropped, how far the pointer must move to drag, and what a restriction refuses.
TEST_F(BoardInputTest, PointerScriptsDropsThresholdAndRestrictions)
{
    const Cell a { 2, 4 }, b { 3, 4 }, empty { 4, 4 }, other { 2, 5 };
    enum class End { OnB, OnEmpty, OnA, OnPanel, OffTheTop, Inventory, At50, Past50 };
    struct Script {
        // "-" stands for an empty cell. `dragged` tells whether an item was being dragged after
        // the move, which separates a refused drop, where the drag did start, from a drag that was
        // never allowed to begin.
        const char* name;
        std::function<void(InputController&)> restrict;
        End end;
        const char* expectedA;
        const char* expectedB;
        const char* expectedEmpty;
        std::optional<Cell> selected;
        bool dragged;
    };
    auto none = [](InputController&) {};
    // A drop that is refused after a real drag leaves `a` selected, while a drag that may not
    // start selects nothing. AllowDragOnly limits the cells but not the inventory, which still
    // takes the item.
    const std::vector<Script> scripts {
        { "merge", none, End::OnB, "-", "flower_2", "-", b, true },
        { "move", none, End::OnEmpty, "-", "flower_1", "flower_1", empty, true },
        { "own cell flies back", none, End::OnA, "flower_1", "flower_1", "-", a, true },
        { "interface flies back", none, End::OnPanel, "flower_1", "flower_1", "-", a, true },
        { "above the board flies back", none, End::OffTheTop, "flower_1", "flower_1", "-", a, true },
        { "inventory", none, End::Inventory, "-", "flower_1", "-", std::nullopt, true },
        { "exactly 50 is a tap", none, End::At50, "flower_1", "flower_1", "-", a, false },
        { "just past 50 drags", none, End::Past50, "flower_1", "flower_1", "-", a, true },
        { "drag only a to empty: b refused", [&](InputController& c) { c.AllowDragOnly(a, empty); }, End::OnB,
            "flower_1", "flower_1", "-", a, true },
        { "drag only a to empty: allowed", [&](InputController& c) { c.AllowDragOnly(a, empty); }, End::OnEmpty, "-",
            "flower_1", "flower_1", empty, true },
        { "drag only from elsewhere", [&](InputController& c) { c.AllowDragOnly(other, b); }, End::OnB, "flower_1",
            "flower_1", "-", std::nullopt, false },
        { "drag only: inventory still handled", [&](InputController& c) { c.AllowDragOnly(a, empty); }, End::Inventory,
            "-", "flower_1", "-", std::nullopt, true },
        { "to inventory only: cell refused", [&](InputController& c) { c.AllowDragToInventoryOnly(a); }, End::OnB,
            "flower_1", "flower_1", "-", a, true },
        { "tap only: no drag", [&](InputController& c) { c.AllowTapOnly(a); }, End::OnB, "flower_1", "flower_1", "-",
            std::nullopt, false },
        { "locked", [](InputController& c) { c.Lock(); }, End::OnB, "flower_1", "flower_1", "-", std::nullopt, false },
    };
    // Builds the slots and starts the input once, on an empty board; each script then places its
    // own items.
    Start({});
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        // The script before may have left a merged or moved item, so the three cells are emptied
        // first. Cells already empty are skipped.
        for (const Cell cell : { a, b, empty })
            if (world.boardLogic.Item(cell))
                world.boardLogic.Set(cell, nullptr, nullptr);
        world.Place("flower_1", a);
        world.Place("flower_1", b);
        // Place is followed by an explicit update of each slot, so the views show the new items
        // before the pointer goes down.
        SlotAt(a).OnItemUpdated(world.boardLogic.Item(a), nullptr);
        SlotAt(b).OnItemUpdated(world.boardLogic.Item(b), nullptr);
        // The controller is shared by the scripts, so the last script's restriction and selection
        // are removed before this one's restriction is set. Doing it later would wipe the
        // restriction under test.
        controller->ClearRestrictions();
        controller->DeselectSlot();
        script.restrict(*controller);

        const auto start = ScreenOf(a);
        const auto cellWorld = Presenter().GetSlotPosition(a);
        bool dragged = false;
        // Must be sampled between the move and the release, because no item is being dragged any
        // more once the pointer is up.
        auto track = [&] { dragged = dragged || controller->DraggingItem() != nullptr; };
        engine::Vector2 end;
        switch (script.end) {
        case End::OnB:
            end = ScreenOf(b);
            break;
        case End::OnEmpty:
            end = ScreenOf(empty);
            break;
        case End::OnA:
            // Ten pixels to the side is a squared distance of 100, past the limit of 50, so this
            // is a drag that ends in the cell it began in rather than a tap.
            end = { start.x + 10, start.y };
            break;
        case End::OnPanel:
            end = ScreenOf(*engine::GameObject::Find("Panel"));
            break;
        case End::OffTheTop:
            // Aims 100 units above the grid's top in the same column, so only the height is out of
            // range.
            end = ScreenOf(engine::Vector3 { cellWorld.x, Presenter().MaxPosition().y + 100, 0 });
            break;
        case End::Inventory:
            end = ScreenOf(*inventoryButton);
            break;
        case End::At50:
            // One pixel is one unit on this screen: (5, 5) is a squared distance of exactly 50.
            end = { start.x + 5, start.y + 5 };
            break;
        case End::Past50:
            // 25 plus 5.25 squared, 27.5625, is 52.5625, just over the limit of 50.
            end = { start.x + 5, start.y + 5.25f };
            break;
        }
        // Items stored by earlier scripts stay in the inventory, so the check below compares with
        // the size just before the drag, not with a fixed number.
        const auto stored = world.inventory.GetData().size();
        Pointer(PointerEvent::Type::Down, start);
        Pointer(PointerEvent::Type::Move, end);
        track();
        if (script.end == End::OffTheTop && controller->DraggingItem()) {
            // Above the board the item stops at the grid's top edge.
            EXPECT_FLOAT_EQ(controller->DraggingItem()->GetTransform().Position().y, Presenter().MaxPosition().y);
        }
        Pointer(PointerEvent::Type::Up, end);
        Frames(1);
        EXPECT_EQ(dragged, script.dragged);
        EXPECT_EQ(world.IdAt(a), script.expectedA);
        EXPECT_EQ(world.IdAt(b), script.expectedB);
        EXPECT_EQ(world.IdAt(empty), script.expectedEmpty);
        EXPECT_EQ(controller->SelectedCell(), script.selected);
        // An item dropped on the inventory is stored once; the view it left is not dragged.
        EXPECT_EQ(world.inventory.GetData().size(), stored + (script.end == End::Inventory ? 1 : 0));
        EXPECT_EQ(controller->DraggingItem(), nullptr);
        // Every cell's view shows the cell's item.
        for (const Cell cell : { a, b, empty }) {
            // Compares the item objects themselves, since the two flowers share an id and a view
            // showing the wrong one would pass a comparison of ids.
            const auto* shown = SlotAt(cell).ItemPresenter();
            EXPECT_EQ(shown ? shown->PresentedItem().get() : nullptr, world.boardLogic.Item(cell).get());
        }
    }
}

// Once the drop is refused, the slot has its view back at once, but the view is still more than
// 100 units above the cell, where the pointer let go. It then has 40 frames to glide home, so both
// ends of the flight are checked.
TEST_F(BoardInputTest, ARefusedDropFliesBackFromThePointerToItsCell)
{
    const Cell a { 2, 4 };
    Start({ { "flower_1", a }, { "stone_1", { 3, 4 } } });
    const auto start = ScreenOf(a);
    const engine::Vector2 panel = ScreenOf(*engine::GameObject::Find("Panel"));
    Pointer(PointerEvent::Type::Down, start);
    Pointer(PointerEvent::Type::Move, panel);
    Pointer(PointerEvent::Type::Up, panel);
    auto* back = SlotAt(a).ItemPresenter();
    ASSERT_NE(back, nullptr);
    const auto cell = Presenter().GetSlotPosition(a);
    EXPECT_GT(back->GetTransform().Position().y, cell.y + 100);
    Frames(40);
    EXPECT_NEAR(back->GetTransform().Position().x, cell.x, 0.01);
    EXPECT_NEAR(back->GetTransform().Position().y, cell.y, 0.01);
}

// A first tap selects and a second tap on the same item activates it. Each tap is a press and a
// release without movement, so none can turn into a drag.
TEST_F(BoardInputTest, TapsSelectThenActivate)
{
    const Cell tree { 1, 1 }, flower { 2, 1 }, empty { 5, 5 };
    Start({ { "tree_1", tree }, { "flower_1", flower } });
    std::vector<std::string> events;
    auto selected = controller->SlotSelected.Subscribe([&](Cell) { events.push_back("selected"); });
    auto deselected = controller->SlotDeselected.Subscribe([&] { events.push_back("deselected"); });

    // An empty cell with nothing selected changes nothing and raises nothing.
    Tap(empty);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->SelectedCell(), std::nullopt);

    Tap(tree);
    EXPECT_EQ(controller->SelectedCell(), tree);
    Tap(flower);
    EXPECT_EQ(controller->SelectedCell(), flower);
    // The selected item again: activated, still selected, no event.
    Tap(flower);
    EXPECT_EQ(controller->SelectedCell(), flower);
    // Selecting raises deselected first, even for the tree, when nothing had been selected. That
    // gives two pairs for two selections, and the third tap, on the flower already selected, adds
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string> { "deselected", "selected", "deselected", "selected" }));
    Tap(empty);
    EXPECT_EQ(controller->SelectedCell(), std::nullopt);
    EXPECT_FALSE(controller->SelectionFrame()->IsVisible());
    // Tapping an empty cell clears an existing selection and says so, whereas the same tap at the
    // start, with nothing selected, raised no event.
    EXPECT_EQ(events.back(), "deselected");
}

// Sends the same item to the same cell with different causes and checks which clip plays and where
// the view starts. The update is raised directly on the board logic, so nothing has to be merged,
// swapped or produced for real.
TEST_F(BoardInputTest, ArrivalByCause)
{
    const Cell cell { 3, 3 };
    Start({ { "flower_1", cell }, { "tree_1", { 0, 0 } } });
    struct Arrival {
        const char* name;
        std::function<std::shared_ptr<Item::Event>()> cause;
        const char* clip;
        // An empty value means the view appears in its own cell instead of flying in from
        // elsewhere.
        std::optional<engine::Vector3> from;
    };
    // The producer and swap causes carry cell coordinates, which the view has to turn into these
    // world points. The drop and stack causes carry world points already, which are expected back
    // unchanged.
    const auto producer = Presenter().GetSlotPosition({ 0, 0 });
    const auto neighbour = Presenter().GetSlotPosition({ 4, 3 });
    const std::vector<Arrival> arrivals {
        { "producer",
            [] {
                auto c = std::make_shared<Item::SpawnedFromProducer>();
                c->ProducerCoordinates = { 0, 0 };
                return c;
            },
            "BoardItemSpawnFromProducer", producer },
        { "swap",
            [] {
                auto c = std::make_shared<Item::MovedBySwap>();
                c->PreviousCoordinates = { 4, 3 };
                return c;
            },
            "BoardItemSpawn", neighbour },
        { "merge", [] { return std::make_shared<Item::SpawnedFromMerge>(); }, "BoardItemSpawnFromMerge", std::nullopt },
        { "drop",
            [] {
                auto c = std::make_shared<Item::SpawnedFromDroppedOntoBoard>();
                c->EndDragPosition = { 40, 300, 0 };
                return c;
            },
            "BoardItemSpawn", engine::Vector3 { 40, 300, 0 } },
        { "stack",
            [] {
                auto c = std::make_shared<Item::SpawnedFromItemStack>();
                c->StackPosition = { -100, -600, 0 };
                return c;
            },
            "BoardItemSpawn", engine::Vector3 { -100, -600, 0 } },
        { "transform", [] { return std::make_shared<Item::SpawnedFromItemTransforming>(); },
            "BoardItemSpawnFromTransform", std::nullopt },
        { "none", [] { return std::shared_ptr<Item::Event>(); }, "BoardItemSpawn", std::nullopt },
    };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(arrival.name);
        const auto cause = arrival.cause();
        // The event is passed as a raw pointer, so `cause` has to hold it for the length of the
        // call. In the last row it is null, which plays the plain spawn clip in place.
        world.boardLogic.OnUpdate(cell).Invoke(world.boardLogic.Item(cell), cause.get());
        const auto* shown = SlotAt(cell).ItemPresenter();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->AppearanceClip(), arrival.clip);
        // Taken before a frame runs, so it is the starting point of the flight. After 35 frames
        // the view must be at the height of its cell, wherever it came from.
        const auto at = shown->GetTransform().Position();
        const auto expected = arrival.from.value_or(Presenter().GetSlotPosition(cell));
        EXPECT_NEAR(at.x, expected.x, 0.01);
        EXPECT_NEAR(at.y, expected.y, 0.01);
        Frames(35);
        EXPECT_NEAR(shown->GetTransform().Position().y, Presenter().GetSlotPosition(cell).y, 0.01);
    }
}

TEST_F(BoardInputTest, ImmovableItemsShowTheLockAndIgnoreTaps)
{
    Start({ { "flower_1", { 1, 0 } } });
    world.Place("stone_1", { 2, 0 }, { "immovable" });
    // The stone is placed after Start, so its slot has to be told; without this it would have no
    // view for the reference below.
    SlotAt({ 2, 0 }).OnItemUpdated(world.boardLogic.Item({ 2, 0 }), nullptr);
    auto& flower = *SlotAt({ 1, 0 }).ItemPresenter();
    auto& stone = *SlotAt({ 2, 0 }).ItemPresenter();

    // A locked look and a lock overlay for the immovable item, and nothing on a tap.
    ASSERT_NE(SlotAt({ 2, 0 }).LockOverlay(), nullptr);
    EXPECT_TRUE(SlotAt({ 2, 0 }).LockOverlay()->IsVisible());
    // Calls the view directly, past the controller, so the result is the item's own answer to a
    // click. The ordinary flower beside it shows no message either.
    stone.OnClick();
    EXPECT_EQ(stone.Message(), nullptr);

    flower.OnClick();
    EXPECT_EQ(flower.Message(), nullptr);
    // The lock mirrors at random but stays shown under a later view of the same cell.
    SlotAt({ 2, 0 }).OnItemUpdated(world.boardLogic.Item({ 2, 0 }), nullptr);
    EXPECT_TRUE(SlotAt({ 2, 0 }).LockOverlay()->IsVisible());
}

// Progress is the elapsed share, 1 - left / total, held between 0 and 1, and the second arc covers
// what remains, 360 x (1 - progress). With 30 of 60 left that is 0.5 and 180 degrees. With 90 of
// 60 left it would be -0.5 and becomes 0. A total of zero counts as finished even with time left,
// as there is nothing to divide by.
TEST(BoardItemProducerIconTest, ProgressAndArcIncludingZeroDurations)
{
    using Ring = BoardItemProducerIconPresenter;
    struct Case {
        double left, total;
        float progress, arc2;
    };
    for (const auto& [left, total, progress, arc2] : { Case { 60, 60, 0, 360 }, Case { 30, 60, 0.5f, 180 },
             Case { 0, 60, 1, 0 }, Case { 0, 0, 1, 0 }, Case { 5, 0, 1, 0 }, Case { 90, 60, 0, 360 } }) {
        const float p = Ring::Progress(left, total);
        EXPECT_FLOAT_EQ(p, progress) << left << "/" << total;
        EXPECT_FLOAT_EQ(Ring::Arc2(p), arc2) << left << "/" << total;
    }
}

} // namespace
