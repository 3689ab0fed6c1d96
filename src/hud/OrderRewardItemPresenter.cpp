/*
 * Turns a reward into picture tiles and animates them. EntriesOf flattens a reward into type, item
 * id and quantity; Factory::Create picks a template by tile type, lets it build the object and has
 * Initialize fill in the amount and icon. Hide, Reveal and Claim start scale clips on the tile's
 * Animation component, which IsAnimating also asks. BurstStarts works in the other direction: it
 * finds the tile that shows each burst of a reward by the type and id that Initialize stored.
 */
#include "hud/OrderRewardItemPresenter.h"

#include "board/RewardContents.h"
#include "hud/AnimationExtensions.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"
#include "shell/MergeRemoteConfig.h"

#include <optional>
#include <set>

namespace lumvale {

namespace {

std::shared_ptr<engine::AnimationClip> ScaleClip(std::string name, float length, float from, float to)
{
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    engine::ClipCurve curve;
    curve.property = engine::ClipProperty::Scale;
    // All channels share one curve, so the tile keeps its proportions while it scales.
    for (auto& channel : curve.channels)
        channel = engine::AnimationCurve::EaseInOut(0, from, length, to);
    clip->curves.push_back(std::move(curve));
    return clip;
}

// Runs from 0 to 0, so the tile is at zero scale for the whole clip. It is hidden by scale alone
// and its object stays active.
const std::shared_ptr<engine::AnimationClip>& HideClip()
{
    static const auto clip = ScaleClip("RewardTileHide", 0.05f, 0, 0);
    return clip;
}

// Starts at the 0 where the hide clip ends, so a hidden tile grows without a jump.
const std::shared_ptr<engine::AnimationClip>& RevealClip()
{
    static const auto clip = ScaleClip("RewardTileReveal", 0.25f, 0, 1);
    return clip;
}

// The reverse of the reveal: it ends at 0 and so leaves the tile invisible.
const std::shared_ptr<engine::AnimationClip>& ClaimClip()
{
    static const auto clip = ScaleClip("RewardTileClaim", 0.3f, 1, 0);
    return clip;
}

// Returns a builder, not a tile. Size and colours are captured by value because the builder is
// stored and called long after this function has returned. Each call wires up a new tile but
// leaves its content to Initialize.
OrderRewardItemPresenter::Factory::Template TileTemplate(float size, engine::Color panel, engine::Color text)
{
    return [size, panel, text](engine::Transform& parent) -> engine::GameObject& {
        auto& object = engine::GameObject::Create("RewardTile", &parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({ size, size });
        auto& layout = object.AddComponent<engine::LayoutElement>();
        layout.preferredWidth = size;
        layout.preferredHeight = size;
        auto& background = object.AddComponent<engine::Image>();
        background.color = panel;
        background.raycastTarget = false;

        auto& container = engine::GameObject::Create("ItemContainer", &object.GetTransform());
        // The picture above and the amount under it, both inside the tile.
        auto& containerRect = container.AddComponent<engine::RectTransform>();
        // All measures are fractions of the tile, so one layout serves every size. With centred
        // anchors the picture's lower edge is at 0.14 - 0.32 = -0.18 and the amount's upper edge
        // at -0.33 + 0.15 = -0.18, so they meet without overlapping; in a 180 tile that is 32.4
        // below the centre. Change one pair of factors and the other must follow.
        containerRect.SetSizeDelta({ size * 0.64f, size * 0.64f });
        containerRect.SetAnchoredPosition({ 0, size * 0.14f });

        auto& quantityObject = engine::GameObject::Create("Quantity", &object.GetTransform());
        auto& quantityRect = quantityObject.AddComponent<engine::RectTransform>();
        quantityRect.SetSizeDelta({ size * 0.94f, size * 0.3f });
        quantityRect.SetAnchoredPosition({ 0, -size * 0.33f });
        auto& quantity = quantityObject.AddComponent<engine::Label>();
        quantity.SetFontSize(size * 0.24f);
        quantity.SetMinFontSize(size * 0.14f);
        quantity.SetAlignment(engine::TextAlignment::Center);
        quantity.color = text;
        quantity.raycastTarget = false;

        // Initialize looks this component up on the same object; without it the tile would show
        // but Hide, Reveal and Claim would do nothing.
        object.AddComponent<engine::Animation>().playAutomatically = false;
        auto& tile = object.AddComponent<OrderRewardItemPresenter>();
        tile.itemContainer = &container.GetTransform();
        tile.quantityLabel = &quantity;
        tile.hideAnimation = HideClip();
        tile.revealAnimation = RevealClip();
        tile.claimAnimation = ClaimClip();
        return object;
    };
}

// Builds an ordinary tile in postcard colours and replaces its text. The text lasts only because
// Initialize leaves the label's text alone for the "postcard" reward type.
OrderRewardItemPresenter::Factory::Template PostcardTemplate(float size)
{
    return [size](engine::Transform& parent) -> engine::GameObject& {
        auto& object = TileTemplate(size, Theme::Palette::NewPostcard(), Theme::Palette::OnAction())(parent);
        object.GetComponent<OrderRewardItemPresenter>()->quantityLabel->SetText("New postcard");
        return object;
    };
}

} // namespace

// For a reward of 50 coins, two of one item and an energy refresh, ResourcesFirst gives coins 50,
// the item with 2, energy_refresh 1; ItemsFirst swaps the first two. An empty reward gives an
// empty list.
std::vector<OrderRewardItemPresenter::Entry> OrderRewardItemPresenter::EntriesOf(
    const RewardContents& reward, EntryOrder order)
{
    std::vector<Entry> items;
    for (const auto& [id, count] : reward.GetItemsRewardWithCount())
        items.push_back({ "item", id, count });
    std::vector<Entry> resources;
    for (const auto& collectable : reward.Collectables)
        resources.push_back({ ResourceTypeHelper::ToRewardType(collectable.Type), {}, collectable.Amount });
    // The leading list is copied and the other only referenced, so the insert below grows a
    // separate vector and can't invalidate the range it reads.
    auto entries = order == EntryOrder::ItemsFirst ? items : resources;
    const auto& rest = order == EntryOrder::ItemsFirst ? resources : items;
    entries.insert(entries.end(), rest.begin(), rest.end());
    if (reward.EnergyRefresh)
        entries.push_back({ "energy_refresh", {}, 1 });
    return entries;
}

std::vector<engine::Vector3> OrderRewardItemPresenter::BurstStarts(
    const RewardContents& reward, const std::vector<OrderRewardItemPresenter*>& tiles, engine::Vector3 fallback)
{
    // Each tile serves one burst at most. Two coin entries therefore start from two different coin
    // tiles, in tile order, and a third would find none left and start at the fallback.
    std::vector<bool> used(tiles.size(), false);
    auto pointOf = [&](const std::string& rewardType, const std::string& itemId) {
        // Null tiles are skipped. Resources and the refill are looked up with an empty item id,
        // which is what EntriesOf gives their entries.
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (!used[i] && tiles[i] && tiles[i]->RewardType() == rewardType && tiles[i]->ItemId() == itemId) {
                used[i] = true;
                return tiles[i]->GetTransform().Position();
            }
        return fallback;
    };
    // The order the reward launches its bursts in.
    std::vector<engine::Vector3> starts;
    // This is neither of the orders EntriesOf offers, as the refill stands before the items here.
    // Starts are matched to bursts by position, so tile order can't be used in its place.
    for (const auto& collectable : reward.Collectables)
        starts.push_back(pointOf(ResourceTypeHelper::ToRewardType(collectable.Type), {}));
    if (reward.EnergyRefresh)
        starts.push_back(pointOf("energy_refresh", {}));
    for (const auto& [id, count] : reward.GetItemsRewardWithCount())
        starts.push_back(pointOf("item", id));
    return starts;
}

// The slot is the numeric value of Type, so a new enumerator needs its own slot here and room in
// the array.
OrderRewardItemPresenter::Factory::Settings OrderRewardItemPresenter::Factory::Settings::BuiltIn()
{
    const auto cream = Theme::Palette::Row();
    const auto white = engine::Color::White();
    const auto brown = Theme::Palette::Ink();
    Settings settings;
    settings.templates[static_cast<std::size_t>(Type::Small)] = TileTemplate(110, cream, brown);
    settings.templates[static_cast<std::size_t>(Type::Large)] = TileTemplate(180, cream, brown);
    settings.templates[static_cast<std::size_t>(Type::SmallWhiteColor)] = TileTemplate(110, white, brown);
    settings.templates[static_cast<std::size_t>(Type::LargeWhiteColor)] = TileTemplate(180, white, brown);
    settings.templates[static_cast<std::size_t>(Type::NewPostcardSmall)] = PostcardTemplate(110);
    settings.templates[static_cast<std::size_t>(Type::NewPostcardLarge)] = PostcardTemplate(180);
    return settings;
}

// The result can be null, so callers must check it before use.
OrderRewardItemPresenter* OrderRewardItemPresenter::Factory::Create(Type type, const std::string& rewardType,
    const std::string& itemId, std::int32_t quantity, engine::Transform& parent) const
{
    const auto index = static_cast<std::size_t>(type);
    // The range test has to come first, since indexing past the array is undefined. A negative
    // type turns into a huge index and is caught as well, and an unset slot is an empty function
    // that would throw when called.
    if (index >= settings_.templates.size() || !settings_.templates[index]) {
        engine::Log::Error("No reward tile template for type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    auto* tile = settings_.templates[index](parent).GetComponent<OrderRewardItemPresenter>();
    if (!tile) {
        engine::Log::Error("The reward tile template of type " + std::to_string(static_cast<int>(type))
            + " has no OrderRewardItemPresenter");
        return nullptr;
    }
    tile->Initialize(rewardType, itemId, quantity, parent, collection_);
    return tile;
}

void OrderRewardItemPresenter::Initialize(const std::string& rewardType, const std::string& itemId,
    std::int32_t quantity, engine::Transform& parent, const ItemCollectionConfig& collection)
{
    rewardType_ = rewardType;
    itemId_ = itemId;
    animation_ = GetComponent<engine::Animation>();
    if (quantityLabel) {
        quantityLabel->GetGameObject().SetActive(true);
        // A postcard tile keeps the text its template wrote; every other type gets its quantity.
        if (rewardType != "postcard") {
            // With ShopDesign on, a quantity of 1 hides the label and 2 shows it; with it off,
            // even 1 is shown.
            const bool shown = !MergeRemoteConfig::ShopDesign() || quantity > 1;
            quantityLabel->GetGameObject().SetActive(shown);
            quantityLabel->SetText(std::to_string(quantity));
        }
    }

    static const std::set<std::string, std::less<>> resourceTypes { "coins", "energy", "gems", "xp", "energy_refresh" };
    // Stays empty for a postcard, an unknown type or a failed lookup. No image is made then, and
    // Icon() remains null.
    std::optional<std::string> iconId;
    if (rewardType == "item") {
        iconId = itemId;
    } else if (resourceTypes.contains(rewardType)) {
        // A failed icon lookup costs the tile its picture only: the error is logged and the amount
        // still shows.
        try {
            iconId = collection.GetRewardIconId(rewardType, quantity);
        } catch (const std::exception& error) {
            engine::Log::Error("No reward icon for " + rewardType + ": " + error.what());
        }
    }
    if (iconId && itemContainer) {
        iconId_ = *iconId;
        auto& iconObject = engine::GameObject::Create("Icon " + *iconId, itemContainer);
        iconObject.AddComponent<engine::RectTransform>().Stretch();
        auto& icon = iconObject.AddComponent<engine::Image>();
        const auto* visual = collection.GetItemVisual(*iconId);
        icon.sprite = visual ? visual->Sprite : nullptr;
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon_ = &icon;
    }
    GetTransform().SetParent(&parent, false);
}

// A template may leave out the Animation or any clip; the call then does nothing. Otherwise it
// starts the clip and returns without waiting for its end.
void OrderRewardItemPresenter::Play(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (animation_ && clip)
        AnimationExtensions::PlayAnimationClip(*animation_, clip);
}

void OrderRewardItemPresenter::Hide()
{
    Play(hideAnimation);
}

void OrderRewardItemPresenter::Reveal()
{
    Play(revealAnimation);
}

void OrderRewardItemPresenter::Claim()
{
    Play(claimAnimation);
}

// False without an Animation component too, so code that polls this until it ends isn't held up by
// a tile that can't animate.
bool OrderRewardItemPresenter::IsAnimating() const
{
    return animation_ && animation_->IsPlaying();
}

} // namespace lumvale
