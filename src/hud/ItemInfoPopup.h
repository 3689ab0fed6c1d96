#pragma once

#include "hud/UIItemPresenter.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/core/Event.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Label;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

class Item;
class ItemCatalog;
class UIItemLineGroupPresenter;
class UIItemMayProducePresenter;

struct ItemInfoPopupIntent {
    ItemInfoPopupIntent(std::string itemId, std::shared_ptr<Item> item, std::string source, std::string button)
        : ItemId(std::move(itemId))
        , Item(std::move(item))
        , Source(std::move(source))
        , Button(std::move(button))
    { }
    std::string ItemId;
    // The board's item when opened from the board, else none.
    std::shared_ptr<lumvale::Item> Item;
    std::string Source;
    std::string Button;
};

// About one item: its name and picture, its line from level 1 with it marked, what it produces or
// may contain, and what creates it.
class ItemInfoPopup : public UIScreen<ItemInfoPopupIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    // expertIcon gives an expert's picture by id (none: an empty picture).
    void Initialize(const ItemCatalog& catalog, const UIItemPresenter::Services& services,
        std::function<std::shared_ptr<engine::Sprite>(const std::string&)> expertIcon);

    engine::Event<> Closed;
    engine::Event<> Loaded;
    engine::Transform* itemContainer = nullptr;
    engine::Label* itemHeader = nullptr;
    engine::Transform* linesContainer = nullptr;

    // What the build made; none where that part is not shown.
    UIItemStickerPresenter* sticker = nullptr;
    UIItemLineGroupPresenter* line = nullptr;
    UIItemMayProducePresenter* products = nullptr;
    UIItemMayProducePresenter* creators = nullptr;

protected:
    void OnScreenLoading() override;
    void OnClose() override;

private:
    void Build();
    void AddDivider(bool lineShown);

    const ItemCatalog* catalog_ = nullptr;
    UIItemPresenter::Services services_;
    std::function<std::shared_ptr<engine::Sprite>(const std::string&)> expertIcon_;
};

} // namespace lumvale
