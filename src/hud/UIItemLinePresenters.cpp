/*
 * Builds the widgets that show an item line, from the named group down to rows of stickers joined
 * by arrows. The group finds the line through the id of an item on it, cuts the line's items into
 * rows and has each row create its own stickers. Clicks travel the other way: a row subscribes to
 * its stickers and the group to its rows, each passing the sticker and id on through its own
 * ItemClicked. Layout groups place everything, so the order of creation is the order on screen.
 */
#include "hud/UIItemLinePresenters.h"

#include "board/ItemLine.h"
#include "board/ItemRegistry.h"
#include "hud/EnumExt.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

#include <stdexcept>

namespace lumvale {

namespace {

// The size is given twice: the layout element states it to a parent layout group, and the size
// delta sets it on the rectangle itself.
engine::GameObject& Sized(const std::string& name, engine::Transform& parent, float width, float height)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ width, height });
    auto& element = object.AddComponent<engine::LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return object;
}

engine::Label& Text(engine::GameObject& object, float size)
{
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    // Text takes no raycasts, so a tap on it goes to whatever lies behind.
    label.raycastTarget = false;
    return label;
}

} // namespace

UIArrowPresenter& UIArrowPresenter::Create(engine::Transform& parent)
{
    auto& object = Sized("Arrow", parent, 34, UIItemLinePresenter::IconSize);
    Text(object, Theme::Type::Counter).SetText(">");
    return object.AddComponent<UIArrowPresenter>();
}

UIItemLineSpacerPresenter& UIItemLineSpacerPresenter::Create(engine::Transform& parent)
{
    auto& object = Sized("Spacer", parent, 10, 16);
    return object.AddComponent<UIItemLineSpacerPresenter>();
}

UIItemLineDividerPresenter& UIItemLineDividerPresenter::Create(engine::Transform& parent)
{
    auto& object = Sized("Divider", parent, 760, 6);
    object.AddComponent<engine::Image>().color = Theme::Palette::Divider();
    return object.AddComponent<UIItemLineDividerPresenter>();
}

// The argument's value is ignored; its type alone picks this table for the enum. The array is
// static, so the returned reference stays valid. Its size is fixed at 9: a tenth entry would not
// compile, and a missing one would leave a zero value with empty text at the end.
const std::array<std::pair<ItemLineCategory, std::string_view>, 9>& EnumMemberAttrValues(ItemLineCategory)
{
    static constexpr std::array<std::pair<ItemLineCategory, std::string_view>, 9> names { {
        { ItemLineCategory::None, "None" },
        { ItemLineCategory::ResourceChest, "Collectables & Chests" },
        { ItemLineCategory::OpenedChest, "Opened Chest" },
        { ItemLineCategory::Tree, "Tree" },
        { ItemLineCategory::Toolbox, "Toolbox" },
        { ItemLineCategory::Balloons, "Balloons" },
        { ItemLineCategory::KitchenCupboard, "Kitchen Cupboard" },
        { ItemLineCategory::Cake, "Cake" },
        { ItemLineCategory::Decorations, "Decorations" },
    } };
    return names;
}

UIItemLineHeaderPresenter& UIItemLineHeaderPresenter::Create(const ItemLineConfig& line, engine::Transform& parent)
{
    auto& object = Sized("Header_" + line.Id, parent, 760, 80);
    auto& header = object.AddComponent<UIItemLineHeaderPresenter>();
    header.label = &Text(object, Theme::Type::Body);
    header.label->SetStyle(engine::FontStyle::Bold);
    // A category without an entry in the table gets an empty title.
    header.label->SetText(EnumExt::GetEnumMemberAttrValue(line.Category).value_or(""));
    return header;
}

UIItemLinePresenter& UIItemLinePresenter::Create(const std::vector<std::string>& itemIds, bool ignoreReadyForCollection,
    const std::string& selectedItemId, engine::Transform& parent, const UIItemPresenter::Services& services)
{
    auto& object = Sized("ItemLine", parent, 0, IconSize);
    // Replaces the 0 that Sized stated, so the row's width is left to its horizontal layout group,
    // which knows the stickers and arrows.
    object.GetComponent<engine::LayoutElement>()->preferredWidth = -1;
    auto& row = object.AddComponent<UIItemLinePresenter>();
    auto& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.spacing = 4;
    row.contentContainer = &object.GetTransform();
    for (std::size_t i = 0; i < itemIds.size(); ++i) {
        // An arrow goes before every sticker but the first, so 4 items get 3 arrows and a single
        // item none.
        if (i > 0)
            UIArrowPresenter::Create(*row.contentContainer);
        auto& sticker
            = UIItemStickerPresenter::Create(UIItemStickerPresenter::Data(itemIds[i], false, ignoreReadyForCollection,
                                                 itemIds[i] == selectedItemId, *row.contentContainer),
                services, IconSize);
        auto& element = sticker.GetGameObject().AddComponent<engine::LayoutElement>();
        element.preferredWidth = IconSize;
        element.preferredHeight = IconSize;
        // The capture refers to the row component itself, not to a local, so it outlasts this
        // call. The subscription is kept in the row's own clicks_.
        row.clicks_.push_back(sticker.Clicked.Subscribe(
            [&row](UIItemStickerPresenter& clicked, const std::string& id) { row.ItemClicked.Invoke(clicked, id); }));
        row.stickers.push_back(&sticker);
    }
    return row;
}

UIItemLineGroupPresenter* UIItemLineGroupPresenter::Create(Type type, const std::string& itemId,
    bool ignoreReadyForCollection, const std::string& selectedItemId, engine::Transform& parent,
    const UIItemPresenter::Services& services)
{
    // Without a registry the result is null and nothing is logged, unlike an unknown item below.
    if (!services.itemRegistry)
        return nullptr;
    const ItemLine* line = nullptr;
    try {
        // The lookup comes before any object is created, so a failure leaves nothing behind under
        // the parent. Only out_of_range is turned into null; other exceptions reach the caller.
        line = &services.itemRegistry->GetItemLine(itemId);
    } catch (const std::out_of_range& error) {
        engine::Log::Error(error.what());
        return nullptr;
    }
    auto& object = engine::GameObject::Create("ItemLineGroup_" + line->Id, &parent);
    object.AddComponent<engine::RectTransform>();
    auto& layout = object.AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    layout.spacing = 8;
    auto& group = object.AddComponent<UIItemLineGroupPresenter>();
    group.contentContainer = &object.GetTransform();
    group.Category = line->Config().Category;

    auto& name = Sized("Name", object.GetTransform(), 760, 56);
    group.nameLabel = &Text(name, type == Type::Popup ? Theme::Type::Counter : Theme::Type::Compact);
    // Chest lines show their plain name, opened chests hide the name element altogether, and other
    // categories add a suffix: a line named "Oak" reads "Oak Line".
    switch (group.Category) {
    case ItemLineCategory::ResourceChest:
        group.nameLabel->SetText(line->Config().Name());
        break;
    case ItemLineCategory::OpenedChest:
        name.SetActive(false);
        break;
    default:
        group.nameLabel->SetText(line->Config().Name() + " Line");
        break;
    }

    // At least 1, because a step of 0 would keep the loop below from ever advancing, and a
    // negative count would turn into a huge unsigned one.
    const auto perRow = static_cast<std::size_t>(std::max(1, group.itemsPerLine));
    const auto& items = line->Items;
    for (std::size_t start = 0; start < items.size(); start += perRow) {
        if (start > 0)
            UIItemLineSpacerPresenter::Create(*group.contentContainer);
        // The end is capped at the item count. With 10 items and 4 per row, start runs 0, 4, 8 and
        // the last row takes items 8 and 9, since min(10, 12) is 10. A line without items gives a
        // group with a name and no rows.
        const std::vector<std::string> rowItems(items.begin() + static_cast<std::ptrdiff_t>(start),
            items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + perRow)));
        auto& row = UIItemLinePresenter::Create(
            rowItems, ignoreReadyForCollection, selectedItemId, *group.contentContainer, services);
        group.clicks_.push_back(
            row.ItemClicked.Subscribe([&group](UIItemStickerPresenter& sticker, const std::string& id) {
                group.ItemClicked.Invoke(sticker, id);
            }));
        group.rows.push_back(&row);
    }
    return &group;
}

} // namespace lumvale
