/*
 * Builds and fills the square tile that shows one item an order needs. Factory::Create assembles
 * the object tree in code, wires the child objects and three shared tint clips into the component,
 * then hands over to Initialize, which adds the icon, writes the required amount and picks the
 * first state. SetState is where a tint gets started, so the clips and the Animation component
 * have to be in place before it runs.
 */
#include "hud/OrderRequiredItemPresenter.h"

#include "hud/AnimationExtensions.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/ItemInfoPopup.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

#include <algorithm>

namespace lumvale {

namespace {

constexpr float TileSize = 150;

// A short tint of the tile's background towards the state's colour.
std::shared_ptr<engine::AnimationClip> TintClip(std::string name, engine::Color colour)
{
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = 0.2f;
    engine::ClipCurve curve;
    curve.property = engine::ClipProperty::Color;
    const float values[4] = { colour.r, colour.g, colour.b, colour.a };
    // Start and end value are the same, so each channel's curve is flat: the clip holds the target
    // colour for its whole 0.2 length and contains no blend from the previous colour.
    for (std::size_t channel = 0; channel < 4; ++channel)
        curve.channels[channel] = engine::AnimationCurve::Linear(0, values[channel], clip->length, values[channel]);
    clip->curves.push_back(std::move(curve));
    return clip;
}

} // namespace

OrderRequiredItemPresenter& OrderRequiredItemPresenter::Factory::Create(const std::string& itemId,
    std::int32_t quantity, std::int32_t requiredQuantity, bool showInfoButton, engine::Transform& parent,
    INavigation* navigation) const
{
    // Made on the first call and shared by every tile from here on, so a change to a clip through
    // one tile shows on the others, and the palette is read just once for them.
    static const auto normal = TintClip("RequiredItemNormal", Theme::Palette::Inset());
    static const auto partial = TintClip("RequiredItemPartial", Theme::Palette::Partial());
    static const auto ready = TintClip("RequiredItemReady", Theme::Palette::Ready());

    auto& object = engine::GameObject::Create("RequiredItem " + itemId, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ TileSize, TileSize });
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredWidth = TileSize;
    layout.preferredHeight = TileSize;
    auto& background = object.AddComponent<engine::Image>();
    background.color = Theme::Palette::Inset();
    background.raycastTarget = false;
    object.AddComponent<engine::Animation>().playAutomatically = false;

    auto& container = engine::GameObject::Create("ItemContainer", &object.GetTransform());
    container.AddComponent<engine::RectTransform>().SetSizeDelta({ TileSize - 30, TileSize - 30 });

    auto& quantityObject = engine::GameObject::Create("Quantity", &object.GetTransform());
    auto& quantityRect = quantityObject.AddComponent<engine::RectTransform>();
    quantityRect.SetSizeDelta({ 60, 44 });
    quantityRect.SetAnchoredPosition({ 44, -50 });
    auto& label = quantityObject.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Compact);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;

    auto& tile = object.AddComponent<OrderRequiredItemPresenter>();
    auto& info = ControlTemplates::Button(object.GetTransform(), "InfoButton", "i", { 48, 48 });
    static_cast<engine::RectTransform&>(info.GetTransform()).SetAnchoredPosition({ 48, 48 });
    // The listener keeps a reference to the tile, which must live as long as the button; the
    // button sits under the tile's own object.
    info.onClick.AddListener([&tile] { tile.OnClickInfo(); });
    tile.infoButtonContainer = &info.GetGameObject();
    tile.itemContainer = &container.GetTransform();
    tile.quantityContainer = &quantityObject;
    tile.quantityLabel = &label;
    tile.normalAnimation = normal;
    tile.normalToPartial = partial;
    tile.normalToReadyAnimation = ready;
    // Comes last because Initialize checks the pointers wired above and skips the part of any that
    // is still null.
    tile.Initialize(itemId, quantity, requiredQuantity, showInfoButton, parent, collection_, navigation);
    return tile;
}

// Meant to run once per tile: each call creates another icon object under itemContainer.
void OrderRequiredItemPresenter::Initialize(const std::string& itemId, std::int32_t quantity,
    std::int32_t requiredQuantity, bool showInfoButton, engine::Transform& parent,
    const ItemCollectionConfig& collection, INavigation* navigation)
{
    itemId_ = itemId;
    navigation_ = navigation;
    if (infoButtonContainer)
        infoButtonContainer->SetActive(showInfoButton);
    animation_ = GetComponent<engine::Animation>();
    if (itemContainer) {
        auto& iconObject = engine::GameObject::Create("Icon " + itemId, itemContainer);
        iconObject.AddComponent<engine::RectTransform>().Stretch();
        auto& icon = iconObject.AddComponent<engine::Image>();
        const auto* visual = collection.GetItemVisual(itemId);
        // An item without a visual still gets its image, just with no sprite.
        icon.sprite = visual ? visual->Sprite : nullptr;
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon_ = &icon;
    }
    // Surplus is cut off so that the state follows from have alone. With 3 required, 0 held gives
    // Normal, 1 gives Partial, and 5 is capped to 3 and gives ReadyForCollection.
    const auto have = std::min(quantity, requiredQuantity);
    if (quantityLabel)
        quantityLabel->SetText(std::to_string(requiredQuantity));
    GetTransform().SetParent(&parent, false);
    // A single required piece needs no number, so the whole container goes, not just the text.
    if (quantityContainer && requiredQuantity == 1)
        quantityContainer->SetActive(false);
    // currentState_ starts as Off, which none of these three equals, so the first call always gets
    // past SetState's early return and even Normal plays its tint.
    SetState(have == 0 ? State::Normal : have < requiredQuantity ? State::Partial : State::ReadyForCollection);
}

void OrderRequiredItemPresenter::OnClickInfo()
{
    if (navigation_)
        navigation_->Push<ItemInfoPopup>(ItemInfoPopupIntent(itemId_, nullptr, "Order_Info", ""), true);
}

// Setting the state the tile already has does nothing, so callers may repeat it without restarting
// the clip.
void OrderRequiredItemPresenter::SetState(State state)
{
    if (state == currentState_)
        return;
    if (animation_) {
        switch (state) {
        case State::ReadyForCollection:
            AnimationExtensions::QueueAnimationClip(*animation_, normalToReadyAnimation);
            break;
        case State::Partial:
            AnimationExtensions::PlayAnimationClip(*animation_, normalToPartial);
            break;
        case State::Normal:
            AnimationExtensions::PlayAnimationClip(*animation_, normalAnimation);
            break;
        // Off has no clip and leaves the colour as it is, but it is still recorded, so the next
        // state plays its tint even if it is the one shown before.
        case State::Off:
            break;
        }
    }
    // Recorded even without an Animation component, so CurrentState() stays right for a tile that
    // can't animate.
    currentState_ = state;
}

} // namespace lumvale
