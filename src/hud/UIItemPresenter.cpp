/*
 * Builds an item's icon as a small object tree (picture, press area, info button, question mark)
 * and picks its look from the item's discovery level. Create wires the parts and hands over to
 * Initialize, which stores the data and services and calls Populate; Populate looks up the sprite
 * and level, and SetState turns the result into a picture, a tint or a question mark. The state
 * kept there then decides whether presses raise Clicked and whether the info button opens its
 * popup.
 */
#include "hud/UIItemPresenter.h"

#include "board/ItemRegistry.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/ItemInfoPopup.h"
#include "hud/UIRectExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

namespace {

// The info button's side as a share of the item's.
constexpr float InfoButtonShare = 0.3f;

} // namespace

UIItemPresenter& UIItemPresenter::Create(
    const Data& data, engine::Transform& parent, const Services& services, float size)
{
    auto& object = engine::GameObject::Create("UIItemPresenter", &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ size, size });
    auto& icon = object.AddComponent<UIItemPresenter>();

    auto& image = engine::GameObject::Create("ItemImage", &object.GetTransform());
    image.AddComponent<engine::RectTransform>().Stretch();
    icon.itemImage = &image.AddComponent<engine::Image>();
    icon.itemImage->preserveAspect = true;
    icon.itemImage->raycastTarget = false;
    // The item takes presses below the band of its corner's info button, so neither lies over the other.
    auto& pressArea = engine::GameObject::Create("ItemPress", &object.GetTransform());
    auto& pressRect = pressArea.AddComponent<engine::RectTransform>();
    pressRect.Stretch();
    icon.pressArea = &pressRect;
    // Has to be set before Initialize, which uses it to lower the top of the press area. At size
    // 100 the band is 30 high, so presses land on the bottom 70 while the info button shows.
    icon.infoBand_ = size * InfoButtonShare;
    // The clear colour keeps the area invisible. Unlike the picture and the question mark, it
    // stays a raycast target, so it is what receives the item's presses.
    pressArea.AddComponent<engine::Image>().color = engine::Color::Clear();
    auto& press = pressArea.AddComponent<engine::Button>();
    press.onClick.AddListener([&icon] { icon.OnItemClicked(); });

    auto& info = ControlTemplates::Button(
        object.GetTransform(), "InfoButton", "i", { size * InfoButtonShare, size * InfoButtonShare });
    auto& infoRect = static_cast<engine::RectTransform&>(info.GetTransform());
    // Anchors and pivot all sit at the upper right corner, so the button grows inward from there
    // and stays inside the band kept free for it.
    infoRect.SetAnchors({ 1, 1 }, { 1, 1 });
    infoRect.SetPivot({ 1, 1 });
    if (auto* label = info.GetGameObject().GetComponentInChildren<engine::Label>())
        label->SetFontSize(size * 0.22f);
    info.onClick.AddListener([&icon] { icon.OnInfoButtonClicked(); });
    icon.infoButton = &info.GetGameObject();

    auto& mark = engine::GameObject::Create("QuestionMark", &object.GetTransform());
    mark.AddComponent<engine::RectTransform>().Stretch();
    auto& markText = mark.AddComponent<engine::Label>();
    markText.SetText("?");
    markText.SetFontSize(size * 0.6f);
    markText.SetStyle(engine::FontStyle::Bold);
    markText.SetAlignment(engine::TextAlignment::Center);
    markText.raycastTarget = false;
    mark.SetActive(false);
    icon.questionMark = &mark;
    // Comes last because Initialize reaches SetState, which writes to the picture and the question
    // mark, and also sets the info button and the press area; each of these is skipped while its
    // pointer is null.
    icon.Initialize(data, services);
    return icon;
}

void UIItemPresenter::Initialize(const Data& data, const Services& services)
{
    data_ = data;
    services_ = services;
    itemId_ = data.ItemId;
    if (infoButton)
        infoButton->SetActive(data.EnableInfoPopup);
    // Without the info button the press area reaches the top edge again, so the icon can be
    // initialized anew with the popup switched on or off.
    if (pressArea)
        pressArea->SetOffsetMax({ 0, data.EnableInfoPopup ? -infoBand_ : 0 });
    sepia_ = false;
    // An empty id populates nothing: the picture and the current state stay as they were.
    if (!itemId_.empty())
        Populate(itemId_);
}

void UIItemPresenter::Populate(const std::string& itemId)
{
    itemId_ = itemId;
    const auto* visual = services_.itemCollection ? services_.itemCollection->GetItemVisual(itemId) : nullptr;
    // Stored before SetState, which copies it into the picture. An item without a visual, or a
    // missing collection, leaves it null.
    itemSprite_ = visual ? visual->Sprite : nullptr;
    auto state = UIItemState::Normal;
    // With no registry, or when the data says to ignore discovery, the item counts as fully known
    // and keeps the Normal state.
    if (!data_.IgnoreDiscoveryLevel && services_.itemRegistry) {
        using Level = ItemRegistry::DiscoveryLevel;
        switch (static_cast<Level>(services_.itemRegistry->GetDiscoveryLevel(itemId))) {
        case Level::Silhouette:
            state = UIItemState::Discovered;
            break;
        case Level::Unlocked:
            state = UIItemState::ReadyForCollection;
            break;
        case Level::Full:
            state = UIItemState::Normal;
            break;
        case Level::None:
        // A level outside the known ones is treated like an item not yet seen, so it shows the
        // question mark and ignores presses.
        default:
            state = UIItemState::Undiscovered;
            break;
        }
    }
    SetState(state);
}

void UIItemPresenter::SetState(UIItemState state)
{
    sepia_ = state == UIItemState::Discovered;
    if (itemImage) {
        if (state == UIItemState::Undiscovered) {
            itemImage->color = engine::Color::White();
            itemImage->sprite = nullptr;
        } else {
            // sepiaColour is white by default, which leaves SepiaTone as the tint. The other
            // states reset the colour to white, so a reused icon loses its old sepia.
            itemImage->color = sepia_ ? sepiaColour * SepiaTone : engine::Color::White();
            itemImage->sprite = itemSprite_;
        }
        // Clear disables the picture, so it is enabled again here for whichever state follows.
        itemImage->SetEnabled(true);
    }
    if (questionMark)
        questionMark->SetActive(state == UIItemState::Undiscovered);
    currentState_ = state;
}

// Empties only the look. The id, the stored sprite and the state remain, so a later SetState can
// bring the picture back without a new lookup.
void UIItemPresenter::Clear()
{
    if (!itemImage)
        return;
    itemImage->sprite = nullptr;
    itemImage->SetEnabled(false);
    if (questionMark)
        questionMark->SetActive(false);
}

void UIItemPresenter::SetPaddingOnAllSides(float padding)
{
    if (itemImage)
        UIRectExtensions::SetPaddingOnAllSides(static_cast<engine::RectTransform&>(itemImage->GetTransform()), padding);
}

void UIItemPresenter::OnItemClicked()
{
    if (currentState_ != UIItemState::Undiscovered)
        Clicked.Invoke(*this, itemId_);
}

// Checks the popup flag itself rather than relying on the button being hidden, since the method is
// public. An unseen item opens nothing, and neither does an icon without navigation.
void UIItemPresenter::OnInfoButtonClicked()
{
    if (!data_.EnableInfoPopup || currentState_ == UIItemState::Undiscovered || !services_.navigation)
        return;
    services_.navigation->Push<ItemInfoPopup>(
        ItemInfoPopupIntent(itemId_, nullptr, data_.SourceAnalyticsId, data_.ButtonAnalyticsId), true);
}

} // namespace lumvale
