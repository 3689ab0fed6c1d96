/*
 * Fills a scrolling grid with a button for each listed item that has an image, and creates an item
 * when one is tapped. OnScreenLoading walks the catalogue's item lines, resolves each through the
 * registry and takes the images from the item collection. A cell calls OnItemClick with its item
 * id, which builds the ItemData, lets PrepareGiftBag fill it if it is the gift bag, and hands it
 * to the board or the player. Initialize must supply the services before the screen loads, or the
 * grid stays empty.
 */
#include "extras/DebugShopScreen.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/ItemAbilityData.h"
#include "board/ItemCatalog.h"
#include "board/ItemData.h"
#include "board/ItemLine.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "extras/ExtrasViews.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "shell/MergeRemoteConfig.h"

#include <stdexcept>
#include <vector>

namespace lumvale {

namespace {

engine::GameObject& BuildDebugShopScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugShopScreen", parent);
    auto& screen = root.AddComponent<DebugShopScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Debug Shop</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    auto& viewport = extrasviews::Node(panel, "Items", { 0, 10 }, { 940, 1500 });
    viewport.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Well();
    viewport.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& grid = extrasviews::Node(viewport, "Grid", { 0, 0 }, { 0, 0 });
    grid.SetAnchors({ 0, 1 }, { 1, 1 });
    grid.SetPivot({ 0.5f, 1 });
    grid.SetAnchoredPosition({ 0, 0 });
    auto& layout = grid.GetGameObject().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = { 140, 140 };
    layout.spacing = { 12, 12 };
    layout.padding = { 14, 14, 14, 14 };
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Six columns take 6 * 140 + 5 * 12 + 2 * 14 = 928, which fits the viewport's width of 940.
    layout.constraintCount = 6;
    grid.GetGameObject().AddComponent<engine::ContentSizeFitter>().verticalFit
        = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &grid;
    screen.gridContainer = &grid;
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugShopScreen::Template()
{
    return ScreenTemplate::Of<DebugShopScreen>("DebugShopScreen", BuildDebugShopScreen);
}

void DebugShopScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    const auto* catalog = services_.board ? services_.board->Services().catalog : nullptr;
    if (!catalog || !services_.itemRegistry || !services_.itemCollection || !gridContainer)
        return;
    for (const auto& record : catalog->ItemLines()) {
        const ItemLine* line = nullptr;
        // The lookup can throw out_of_range; catching it inside the loop costs only that one line
        // instead of the rest of the grid.
        try {
            line = &services_.itemRegistry->GetItemLine(record.ItemId);
        } catch (const std::out_of_range& error) {
            engine::Log::Error(error.what());
            continue;
        }
        for (const auto& id : line->Items) {
            const auto* visual = services_.itemCollection->GetItemVisual(id);
            if (!visual)
                continue;
            auto& cell = extrasviews::Node(*gridContainer, id, { 0, 0 }, { 140, 140 });
            cell.SetLocalScale({ 1, 1, 1 });
            auto& image = cell.GetGameObject().AddComponent<engine::Image>();
            image.sprite = visual->Sprite;
            image.preserveAspect = true;
            // The handler runs long after the loop, so it keeps its own copy of id.
            cell.GetGameObject().AddComponent<engine::Button>().onClick.AddListener([this, id] { OnItemClick(id); });
        }
    }
}

void DebugShopScreen::OnItemClick(const std::string& itemId)
{
    // Cells are made only once a board with a catalogue was found, so a tap can use both directly;
    // any other caller must make sure of them first.
    auto& board = *services_.board;
    const auto* config = board.Services().catalog->FindItemConfig(itemId);
    if (!config) {
        engine::Log::Error("Debug shop: no catalogue record for " + itemId);
        return;
    }
    ItemData data(config);
    // The gift bag gets its content before data is moved into the command or the stock, because
    // data is not used after that.
    if (itemId == MergeRemoteConfig::GiftBagId)
        PrepareGiftBag(data);
    if (const auto cell = board.TryGetFirstEmptySlot()) {
        CreateItemCommand create(*cell, std::move(data), std::make_shared<Item::SpawnedFromDebugShop>());
        board.ExecuteCommand(create, true);
    } else {
        services_.player->AddStockedItem(std::move(data), true, true);
    }
}

void DebugShopScreen::PrepareGiftBag(ItemData& data) const
{
    std::vector<std::string> candidates;
    // The bag's own id is left out, so the pick cannot put a gift bag inside a gift bag.
    for (const auto& item : services_.board->Services().catalog->Items())
        if (item.Id != MergeRemoteConfig::GiftBagId)
            candidates.push_back(item.Id);
    data.AddAbilities({ "gift_bag" });
    // The record just added is the last one.
    auto* bag = data.Abilities && !data.Abilities->empty()
        ? dynamic_cast<ItemGiftBagAbilityData*>(data.Abilities->back().get())
        : nullptr;
    // The bag keeps what AddAbilities gave it if the ability is of another type or there is
    // nothing to choose from; an empty list would have no index to pick.
    if (!bag || candidates.empty())
        return;
    // The index needs Range to exclude its upper bound: with 40 candidates the pick must be 0 to
    // 39.
    const auto pick = engine::Random::Shared().Range(0, static_cast<int>(candidates.size()));
    // The assignment replaces the whole list, so the bag ends up with exactly one item.
    bag->Items = { GiftBagItemConfig { candidates[static_cast<std::size_t>(pick)], false } };
}

} // namespace lumvale
