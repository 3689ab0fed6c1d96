/*
 * Builds one card of the pile, fills it with an item icon and plays it out when it is taken.
 * Create wires the object, its clips and the icon container; Populate then puts an icon in that
 * container and passes its taps on through Clicked. ClearItemContainer empties the card without
 * closing it, while CloseAndDestroy ends its life after a closing clip.
 */
#include "hud/ItemStackCardPresenter.h"

#include "hud/AnimationExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

#include <vector>

namespace lumvale {

ItemStackCardPresenter& ItemStackCardPresenter::Create(
    engine::Transform& parent, const UIItemPresenter::Services& services)
{
    auto& object = engine::GameObject::Create("ItemStackCard", &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ Width, Height });
    auto& face = object.AddComponent<engine::Image>();
    face.color = Theme::Palette::Paper();
    auto& card = object.AddComponent<ItemStackCardPresenter>();
    card.services_ = services;
    card.animation = &object.AddComponent<engine::Animation>();
    card.animation->playAutomatically = false;
    card.offAnimation = engine::ClipLibrary::Get("Hud/SlotOff");
    card.showArrowAnimation = engine::ClipLibrary::Get("Hud/SlotOpen");
    card.idleAnimation = engine::ClipLibrary::Get("ItemIdle");
    card.closeAnimation = engine::ClipLibrary::Get("Board/OverlayHide");
    auto& items = engine::GameObject::Create("ItemContainer", &object.GetTransform());
    items.AddComponent<engine::RectTransform>().Stretch();
    card.itemContainer = &items.GetTransform();
    // The icon's container doubles as the landing point for items flying to this card.
    card.flyingItemTarget = &items.GetTransform();
    AnimationExtensions::PlayAnimationClip(*card.animation, card.offAnimation);
    return card;
}

engine::Vector3 ItemStackCardPresenter::FlyingItemTarget() const
{
    return flyingItemTarget->Position();
}

// Clearing first drops the old icon's subscription, so iconClicked_ and itemPresenter_ both refer
// to the new icon. The icon is 0.8 of the card's width: 170 * 0.8 = 136.
void ItemStackCardPresenter::Populate(const ItemData& itemData)
{
    ClearItemContainer();
    itemPresenter_
        = &UIItemPresenter::Create(UIItemPresenter::Data(itemData.Id, true), *itemContainer, services_, Width * 0.8f);
    iconClicked_
        = itemPresenter_->Clicked.Subscribe([this](UIItemPresenter&, const std::string& itemId) { OnClick(itemId); });
    // The two clips are queued in this order, so the card opens before it goes into its idle clip.
    AnimationExtensions::QueueAnimationClip(*animation, showArrowAnimation);
    AnimationExtensions::QueueAnimationClip(*animation, idleAnimation);
}

void ItemStackCardPresenter::ClearItemContainer()
{
    // The icons are gathered before any is destroyed, so the child list is not changed while it is
    // being walked.
    std::vector<engine::GameObject*> icons;
    for (std::size_t i = 0; i < itemContainer->ChildCount(); ++i)
        if (auto& child = itemContainer->GetChild(i).GetGameObject(); !child.IsDestroyRequested())
            icons.push_back(&child);
    if (icons.size() > 1)
        engine::Log::Error(TooManyItems);
    // Icons destroyed earlier this frame are still children until the frame ends; they are not counted.
    for (auto* icon : icons) {
        // Destruction waits for the end of the frame, so the icon is hidden now; otherwise it
        // would show together with one that Populate adds in the same frame.
        icon->SetActive(false);
        engine::Destroy(*icon);
    }
    iconClicked_.Reset();
    itemPresenter_ = nullptr;
}

// The caller does not wait for the clip. It must drop its own pointers to the card, which is gone
// some frames later.
void ItemStackCardPresenter::CloseAndDestroy()
{
    // A closing card takes no more taps; the card under it is the top now.
    auto* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!group)
        group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    iconClicked_.Reset();
    // The lambda captures nothing and gets the card as a parameter: a coroutine keeps its
    // parameters in its frame, while captures would die with the lambda object at the end of this
    // statement.
    tasks_.Run([](ItemStackCardPresenter& self) -> engine::Task<> {
        AnimationExtensions::PlayAnimationClip(*self.animation, self.closeAnimation);
        while (self.animation->IsPlaying())
            co_await engine::NextFrame(self.tasks_.Token());
        engine::Destroy(self.GetGameObject());
    }(*this));
}

void ItemStackCardPresenter::OnClick(const std::string& itemId)
{
    Clicked.Invoke(*this, itemId);
}

} // namespace lumvale
