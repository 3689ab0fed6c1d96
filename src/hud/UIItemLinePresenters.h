#pragma once

#include "board/ItemConfig.h"
#include "hud/UIItemPresenter.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

// The pieces an item line is shown with: the group of rows with the line's name, the rows of stickers
// with arrows between neighbours, and the spacers and dividers between them.
class UIArrowPresenter : public engine::Component {
public:
    static UIArrowPresenter& Create(engine::Transform& parent);
};

class UIItemLineSpacerPresenter : public engine::Component {
public:
    static UIItemLineSpacerPresenter& Create(engine::Transform& parent);
};

class UIItemLineDividerPresenter : public engine::Component {
public:
    static UIItemLineDividerPresenter& Create(engine::Transform& parent);
};

// The display text of each line category, as EnumExt reads it.
const std::array<std::pair<ItemLineCategory, std::string_view>, 9>& EnumMemberAttrValues(ItemLineCategory);

// A category's title over its lines.
class UIItemLineHeaderPresenter : public engine::Component {
public:
    static UIItemLineHeaderPresenter& Create(const ItemLineConfig& line, engine::Transform& parent);

    engine::Label* label = nullptr;
};

// One row: the stickers of some items of a line, the inspected one marked.
class UIItemLinePresenter : public engine::Component {
public:
    static constexpr float IconSize = 130;

    static UIItemLinePresenter& Create(const std::vector<std::string>& itemIds, bool ignoreReadyForCollection,
        const std::string& selectedItemId, engine::Transform& parent, const UIItemPresenter::Services& services);

    engine::Event<UIItemStickerPresenter&, const std::string&> ItemClicked;
    engine::Transform* contentContainer = nullptr;
    std::vector<UIItemStickerPresenter*> stickers;

private:
    std::vector<engine::Subscription> clicks_;
};

// A whole line in rows of itemsPerLine, under the line's name.
class UIItemLineGroupPresenter : public engine::Component {
public:
    enum class Type : std::int32_t { Normal = 0, Popup = 1 };

    // Null, with one error line, when the item is on no line.
    static UIItemLineGroupPresenter* Create(Type type, const std::string& itemId, bool ignoreReadyForCollection,
        const std::string& selectedItemId, engine::Transform& parent, const UIItemPresenter::Services& services);

    engine::Event<UIItemStickerPresenter&, const std::string&> ItemClicked;
    ItemLineCategory Category = ItemLineCategory::None;
    engine::Transform* contentContainer = nullptr;
    std::int32_t itemsPerLine = 4;
    engine::Label* nameLabel = nullptr;
    std::vector<UIItemLinePresenter*> rows;

private:
    std::vector<engine::Subscription> clicks_;
};

} // namespace lumvale
