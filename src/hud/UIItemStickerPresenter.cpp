/*
 * Frames an item's icon in a socket with four backgrounds, of which SetState shows the one that
 * fits the state. Create builds the backgrounds and the icon container, then Initialize stores the
 * data and Populate makes a new icon, forwards its clicks and works out the sticker's state from
 * the registry. The icon derives its own look separately, so the two can differ. Collect switches
 * the sticker to filled and runs a coroutine that raises it above its neighbours until the collect
 * clip ends.
 */
#include "hud/UIItemStickerPresenter.h"

#include "board/ItemRegistry.h"
#include "board/MergeRandom.h"
#include "hud/AnimationExtensions.h"
#include "hud/UIRectExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Awaitables.h"
#include "platform/render/Color.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

// Each background starts inactive and ignores raycasts: SetState decides which one shows, and
// presses go to the icon's own press area.
engine::GameObject& Background(engine::Transform& parent, const char* name, engine::Color color)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    object.SetActive(false);
    return object;
}

// The pictures a filled sticker is printed on, drawn once for the process.
const std::vector<std::shared_ptr<engine::Sprite>>& StockStickerSprites()
{
    // A function-local static is built on the first call and kept afterwards. Stickers copy the
    // vector, but its shared pointers refer to the same three sprites.
    static const std::vector<std::shared_ptr<engine::Sprite>> sprites = [] {
        using Shape = engine::PlaceholderArt::Shape;
        const struct {
            const char* name;
            engine::Color color;
            Shape shape;
        } looks[] = {
            { "sticker_star", engine::Color::FromBytes(255, 214, 120), Shape::Star },
            { "sticker_round", engine::Color::FromBytes(170, 220, 250), Shape::Circle },
            { "sticker_hexagon", engine::Color::FromBytes(200, 236, 170), Shape::Hexagon },
        };
        std::vector<std::shared_ptr<engine::Sprite>> made;
        for (const auto& look : looks)
            made.push_back(engine::Sprite::Create(engine::PlaceholderArt::Generate(
                engine::PlaceholderArt::Description { look.name, 0, look.color, look.shape }, look.name, 96)));
        return made;
    }();
    return sprites;
}

} // namespace

UIItemStickerPresenter& UIItemStickerPresenter::Create(
    const Data& data, const UIItemPresenter::Services& services, float size)
{
    auto& object = engine::GameObject::Create("UIItemStickerPresenter", data.Parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ size, size });
    auto& player = object.AddComponent<engine::Animation>();
    // The clips are started by code, when the sticker becomes ready or is collected, and not by
    // the player itself.
    player.playAutomatically = false;
    auto& sticker = object.AddComponent<UIItemStickerPresenter>();
    auto& root = object.GetTransform();
    sticker.stickerEmptyBackground = &Background(root, "StickerEmpty", Theme::Palette::Inset());
    sticker.stickerReadyToCollectBackground = &Background(root, "StickerReadyToCollect", Theme::Palette::Sticker());
    sticker.stickerFilledBackground = &Background(root, "StickerFilled", Theme::Palette::Card());
    auto& picture = engine::GameObject::Create("StickerImage", &sticker.stickerFilledBackground->GetTransform());
    auto& pictureRect = picture.AddComponent<engine::RectTransform>();
    pictureRect.Stretch();
    UIRectExtensions::SetPaddingOnAllSides(pictureRect, size * 0.04f);
    sticker.stickerImage = &picture.AddComponent<engine::Image>();
    sticker.stickerImage->raycastTarget = false;
    sticker.stickerCurrentItemBackground = &Background(root, "StickerCurrentItem", Theme::Palette::StickerCurrent());
    auto& items = engine::GameObject::Create("ItemContainer", &root);
    items.AddComponent<engine::RectTransform>().Stretch();
    sticker.itemContainer = &items.GetTransform();
    sticker.stickerSprites = StockStickerSprites();
    // The paddings scale with the side: at size 100 the icon gets 10 in a socket and 16 on a
    // filled sticker.
    sticker.paddingInSocket = size * 0.1f;
    sticker.paddingOnSticker = size * 0.16f;
    sticker.collectAnimation = engine::ClipLibrary::Get("Album/StickerCollect");
    sticker.readyToCollectAnimation = engine::ClipLibrary::Get("Album/StickerReadyToCollect");
    sticker.stickerAnimationPlayer = &player;
    // Everything SetState reads (backgrounds, sprites, paddings, clip and player) must be in place
    // by now, because Initialize populates the sticker at once when the data has an id. With an
    // empty id no icon is made and all backgrounds stay hidden.
    sticker.Initialize(data, services);
    return sticker;
}

void UIItemStickerPresenter::Initialize(const Data& data, const UIItemPresenter::Services& services)
{
    data_ = data;
    services_ = services;
    // A sticker made by Create already sits under this parent; the move matters when it is
    // initialized again with data for another one.
    if (data.Parent && GetTransform().Parent() != data.Parent)
        GetTransform().SetParent(data.Parent, false);
    if (!data.ItemId.empty())
        Populate(data.ItemId);
}

// Replaces the icon instead of refilling it, so an Icon() pointer taken before this call must not
// be used after it.
void UIItemStickerPresenter::Populate(const std::string& itemId)
{
    if (icon_) {
        // The subscription belongs to the old icon's event, so it is dropped before that icon is
        // destroyed.
        iconClicked_.Reset();
        engine::Destroy(icon_->GetGameObject());
        icon_ = nullptr;
    }
    itemId_ = itemId;
    // Reads the side from the sticker's own rectangle, which Create sizes before initializing. The
    // icon is stretched to the container below, but its info button, press band and font sizes are
    // still derived from this number.
    const float size = static_cast<engine::RectTransform&>(GetTransform()).SizeDelta().x;
    const auto iconData = data_.ShowInfoPopup
        ? UIItemPresenter::Data(itemId, data_.IgnoreDiscoveryLevel, true, data_.SourceId, data_.ButtonId)
        : UIItemPresenter::Data(itemId, data_.IgnoreDiscoveryLevel);
    icon_ = &UIItemPresenter::Create(iconData, *itemContainer, services_, size);
    static_cast<engine::RectTransform&>(icon_->GetTransform()).Stretch();
    // Passes the icon's click on with this sticker as the sender, so listeners need not know the
    // icon, which changes with each Populate.
    iconClicked_
        = icon_->Clicked.Subscribe([this](UIItemPresenter&, const std::string& id) { Clicked.Invoke(*this, id); });

    auto state = UIItemState::Normal;
    if (!data_.IgnoreDiscoveryLevel && services_.itemRegistry) {
        using Level = ItemRegistry::DiscoveryLevel;
        switch (static_cast<Level>(services_.itemRegistry->GetDiscoveryLevel(itemId))) {
        case Level::Silhouette:
            state = UIItemState::Discovered;
            break;
        case Level::Unlocked:
            // When readiness is ignored, an unlocked item gets the empty socket. Its icon still
            // resolves the level to ReadyForCollection by itself, so the picture there is in full
            // colour, not sepia.
            state = data_.IgnoreReadyForCollectionState ? UIItemState::Discovered : UIItemState::ReadyForCollection;
            break;
        case Level::Full:
            state = UIItemState::Normal;
            break;
        case Level::None:
        default:
            state = UIItemState::Undiscovered;
            break;
        }
    }
    // Applied after the discovery level so that it wins over any of them, including an item not
    // yet seen.
    if (data_.IsBeingInspected)
        state = UIItemState::CurrentlyInspected;
    SetState(state);
}

void UIItemStickerPresenter::SetState(UIItemState state)
{
    // A silhouette shares the empty socket with an unseen item; only the icon inside tells them
    // apart.
    if (stickerEmptyBackground)
        stickerEmptyBackground->SetActive(state == UIItemState::Undiscovered || state == UIItemState::Discovered);
    if (stickerReadyToCollectBackground)
        stickerReadyToCollectBackground->SetActive(state == UIItemState::ReadyForCollection);
    if (state == UIItemState::ReadyForCollection)
        PlayReadyToCollectAnimation();
    if (stickerFilledBackground) {
        stickerFilledBackground->SetActive(state == UIItemState::Normal);
        // Picks a picture anew each time the state is set to Normal, so a sticker may change its
        // picture when populated again. The modulo keeps the index in range: a draw of 7 with
        // three sprites gives index 1. The check for an empty list also prevents a modulo by zero.
        if (state == UIItemState::Normal && stickerImage && !stickerSprites.empty())
            stickerImage->sprite
                = stickerSprites[static_cast<std::size_t>(MergeRandom::Current().Next()) % stickerSprites.size()];
    }
    if (stickerCurrentItemBackground)
        stickerCurrentItemBackground->SetActive(state == UIItemState::CurrentlyInspected);
    // The icon keeps its own discovery look (a question mark, sepia); the sticker only frames it.
    if (icon_)
        icon_->SetPaddingOnAllSides(state == UIItemState::Normal ? paddingOnSticker : paddingInSocket);
    currentState_ = state;
}

// Does nothing while the object is inactive in the hierarchy. OnEnable calls it again for a
// sticker that is still ready, so the clip starts once the sticker appears.
void UIItemStickerPresenter::PlayReadyToCollectAnimation()
{
    if (stickerAnimationPlayer && readyToCollectAnimation && GetGameObject().ActiveInHierarchy())
        AnimationExtensions::PlayAnimationClip(*stickerAnimationPlayer, readyToCollectAnimation);
}

void UIItemStickerPresenter::OnEnable()
{
    if (currentState_ == UIItemState::ReadyForCollection)
        PlayReadyToCollectAnimation();
}

void UIItemStickerPresenter::Collect()
{
    // Ends the ready-to-collect clip before the routine starts the collect clip on the same
    // player.
    if (stickerAnimationPlayer)
        stickerAnimationPlayer->Stop();
    routines_.Run(CollectRoutine(this));
}

engine::Task<> UIItemStickerPresenter::CollectRoutine(UIItemStickerPresenter* self)
{
    self->collecting_ = true;
    // The filled background and its picture are set before the clip starts, so the animation plays
    // on the finished sticker.
    self->SetState(UIItemState::Normal);
    auto& object = self->GetGameObject();
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas)
        canvas = &object.AddComponent<engine::Canvas>();
    // A canvas with its own sorting lifts this sticker out of its parent's drawing order, by
    // default to order 100, while the clip moves it.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(self->sortingOrderDuringCollectAnimation);
    if (self->stickerAnimationPlayer && self->collectAnimation) {
        AnimationExtensions::PlayAnimationClip(*self->stickerAnimationPlayer, self->collectAnimation);
        // Checks once per frame, by clip name, whether the clip still plays. With no player or
        // clip the wait is skipped and the sorting is undone straight away.
        while (self->stickerAnimationPlayer->IsPlaying(self->collectAnimation->name))
            co_await engine::NextFrame(self->routines_.Token());
    }
    canvas->SetOverrideSorting(false);
    canvas->SetSortingLayerName("Default");
    canvas->SetSortingOrder(0);
    engine::Destroy(*canvas);
    // Cleared last, so IsCollecting() holds until the sorting has been put back.
    self->collecting_ = false;
}

} // namespace lumvale
