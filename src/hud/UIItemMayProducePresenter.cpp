/*
 * Builds a titled list of items related by production: stickers fill the first row up to
 * ItemsLineLimit, the rest go to the second, and an expert's picture takes the next place after
 * them. The title, question mark and both rows are created in every case, and what does not apply
 * is switched off. A gift bag ends early with only its title and question mark showing.
 */
#include "hud/UIItemMayProducePresenter.h"

#include "hud/UIItemLinePresenters.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

constexpr float IconSize = UIItemLinePresenter::IconSize;

engine::GameObject& Element(const std::string& name, engine::Transform& parent, float width, float height)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ width, height });
    auto& element = object.AddComponent<engine::LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return object;
}

engine::Transform& Row(const std::string& name, engine::Transform& parent)
{
    auto& object = Element(name, parent, 0, IconSize);
    // Replaces the stated width of 0, leaving the row as wide as its layout group asks for.
    object.GetComponent<engine::LayoutElement>()->preferredWidth = -1;
    auto& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.spacing = 10;
    return object.GetTransform();
}

} // namespace

UIItemMayProducePresenter& UIItemMayProducePresenter::Create(const std::vector<std::string>& itemIds,
    const std::string& expertId, bool ignoreReadyForCollection, engine::Transform& parent,
    const UIItemPresenter::Services& services, const Data& data, const std::shared_ptr<engine::Sprite>& expertIcon)
{
    auto& object = engine::GameObject::Create("ItemMayProduce", &parent);
    object.AddComponent<engine::RectTransform>();
    auto& layout = object.AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    layout.spacing = 8;
    auto& list = object.AddComponent<UIItemMayProducePresenter>();

    auto& name = Element("Name", object.GetTransform(), 760, 56);
    list.nameLabel = &name.AddComponent<engine::Label>();
    list.nameLabel->SetFontSize(Theme::Type::Label);
    list.nameLabel->SetAlignment(engine::TextAlignment::Center);
    list.nameLabel->color = Theme::Palette::Ink();
    list.nameLabel->raycastTarget = false;
    // ProducedBy decides the title before the chest and gift bag flags are looked at. The gift bag
    // flag still hides the content further down, whatever the title says.
    if (data.Type == Type::ProducedBy)
        list.nameLabel->SetText(ProducedByText);
    else
        list.nameLabel->SetText(data.IsChest || data.IsGiftBag ? MayContainText : ProducesText);

    // Created between the title and the rows, because the vertical layout follows child order and
    // the mark has to stand where the content would.
    auto& mark = Element("QuestionMark", object.GetTransform(), IconSize, IconSize);
    auto& markText = mark.AddComponent<engine::Label>();
    markText.SetText("?");
    markText.SetFontSize(IconSize * 0.6f);
    markText.SetStyle(engine::FontStyle::Bold);
    markText.SetAlignment(engine::TextAlignment::Center);
    markText.color = Theme::Palette::Ink();
    markText.raycastTarget = false;
    list.questionMarkImage = &mark;
    list.contentContainer = &Row("Content", object.GetTransform());
    list.contentContainerSecondLine = &Row("ContentSecondLine", object.GetTransform());
    // A gift bag keeps its content behind the question mark.
    mark.SetActive(data.IsGiftBag);
    // Returns before any sticker or expert is created, so stickers stays empty for a gift bag even
    // when itemIds is not.
    if (data.IsGiftBag) {
        list.contentContainer->GetGameObject().SetActive(false);
        list.contentContainerSecondLine->GetGameObject().SetActive(false);
        return list;
    }

    for (const auto& id : itemIds) {
        // The row is chosen by how many stickers exist already. Were the limit 4, items 1 to 4
        // would go to the first row and the fifth onward to the second, which has no limit of its
        // own.
        auto& row = list.stickers.size() < static_cast<std::size_t>(ItemsLineLimit) ? *list.contentContainer
                                                                                    : *list.contentContainerSecondLine;
        // Both false arguments are fixed here; the last one is where an item line row marks its
        // selected item, so no sticker in this list is marked.
        auto& sticker = UIItemStickerPresenter::Create(
            UIItemStickerPresenter::Data(id, false, ignoreReadyForCollection, false, row), services, IconSize);
        auto& element = sticker.GetGameObject().AddComponent<engine::LayoutElement>();
        element.preferredWidth = IconSize;
        element.preferredHeight = IconSize;
        list.stickers.push_back(&sticker);
    }
    if (!expertId.empty()) {
        // The expert counts as the next sticker: when the items exactly fill the first row, it
        // opens the second. It is not added to stickers.
        auto& row = list.stickers.size() < static_cast<std::size_t>(ItemsLineLimit) ? *list.contentContainer
                                                                                    : *list.contentContainerSecondLine;
        auto& expert = Element("Expert_" + expertId, row, IconSize, IconSize);
        auto& picture = expert.AddComponent<engine::Image>();
        picture.sprite = expertIcon;
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        list.expertIcon = &expert;
    }
    // An empty second row is switched off so that it takes no height or spacing in the layout. The
    // first row stays on even with nothing in it.
    list.contentContainerSecondLine->GetGameObject().SetActive(list.contentContainerSecondLine->ChildCount() > 0);
    return list;
}

} // namespace lumvale
