/*
 * Builds the inventory button and plays its feedback: hover and drop clips on the button's own
 * player, hint clips on a second player on the title, and two messages that explain a refusal.
 * Build wires the clips, messages and click; Initialize must follow, as without it a click opens
 * nothing and the hover and drop clips are skipped.
 */
#include "hud/InventoryButton.h"

#include "board/Item.h"
#include "hud/AnimationExtensions.h"
#include "hud/BoardItemPresenter.h"
#include "hud/HideableElement.h"
#include "hud/HudMessage.h"
#include "hud/ScreenInventory.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

namespace lumvale {

InventoryButton& InventoryButton::Build(engine::Transform& parent)
{
    auto& control = ControlTemplates::Button(parent, "InventoryButton", "Inventory", { 260, 54 });
    auto& object = control.GetGameObject();
    auto& inventory = object.AddComponent<InventoryButton>();
    inventory.button = &control;
    // The template must give the button a label: the font size and the hint player both go on it.
    auto* label = object.GetComponentInChildren<engine::Label>();
    label->SetFontSize(Theme::Type::Compact);
    control.onClick.AddListener([&inventory] { inventory.OnClick(); });
    AddTutorialTarget(control, TutorialButtons::InventoryButton);
    // Where the lesson's drag ends; the drop itself needs no raise.
    object.AddComponent<TutorialPointable>().Init(TutorialButtons::Inventory);
    inventory.normalAnimation = engine::ClipLibrary::Get("Hud/InventoryNormal");
    inventory.itemOverAnimation = engine::ClipLibrary::Get("Hud/InventoryItemOver");
    inventory.itemDroppedAnimation = engine::ClipLibrary::Get("Hud/InventoryItemDropped");
    // The hint pulses the title on its own player, so it can run beside the drag feedback.
    inventory.hintAnimation = &label->GetGameObject().AddComponent<engine::Animation>();
    inventory.hintAnimation->playAutomatically = false;
    inventory.hintOnAnimation = engine::ClipLibrary::Get("ItemHint");
    inventory.hintOffAnimation = engine::ClipLibrary::Get("ItemIdle");
    // The messages rise above the button.
    inventory.isFullMessage = &BuildHudMessage(object.GetTransform(), "IsFullMessage", "Inventory is full");
    static_cast<engine::RectTransform&>(inventory.isFullMessage->GetTransform()).SetAnchoredPosition({ 0, 120 });
    inventory.giftBagDeniedMessage
        = &BuildHudMessage(object.GetTransform(), "GiftBagDeniedMessage", "Gift bags cannot be stored");
    // Same spot as the full message, since one drop shows at most one of the two.
    static_cast<engine::RectTransform&>(inventory.giftBagDeniedMessage->GetTransform()).SetAnchoredPosition({ 0, 120 });
    return inventory;
}

void InventoryButton::Initialize(INavigation& navigation)
{
    navigation_ = &navigation;
    animation_ = GetComponent<engine::Animation>();
}

void InventoryButton::Play(const std::shared_ptr<engine::AnimationClip>& clip)
{
    // Covers calls made before Initialize, a button without a player and a null clip.
    if (animation_ && clip)
        AnimationExtensions::PlayAnimationClip(*animation_, clip);
}

void InventoryButton::ItemIsOverInventory(bool value)
{
    // Repeated reports of the same state are dropped, so a clip is not restarted while an item
    // stays over the button.
    if (value == itemIsOverInventory_)
        return;
    itemIsOverInventory_ = value;
    Play(value ? itemOverAnimation : normalAnimation);
}

void InventoryButton::ItemDroppedOntoInventory(const BoardItemPresenter& itemPresenter, bool inventoryIsFull)
{
    if (itemIsOverInventory_) {
        // If the flag stayed true, the next drag's hover would compare equal above and its clip
        // would not play.
        itemIsOverInventory_ = false;
        Play(normalAnimation);
    }
    const auto& item = itemPresenter.PresentedItem();
    // Gift bags are tested first, so one dropped on a full inventory gets the gift bag message and
    // not the full one.
    if (item && item->IsGiftBag()) {
        giftBagDeniedMessage->ShowThenHide();
    } else if (!inventoryIsFull) {
        Play(itemDroppedAnimation);
    } else {
        Play(normalAnimation);
        isFullMessage->ShowThenHide();
    }
}

void InventoryButton::OnClick()
{
    if (navigation_)
        navigation_->Push<ScreenInventory>(true);
}

void InventoryButton::Hint(const HintData&)
{
    // The hint does not depend on Initialize, since Build sets its player and clips.
    if (hintAnimation && hintOnAnimation)
        AnimationExtensions::PlayAnimationClip(*hintAnimation, hintOnAnimation);
}

void InventoryButton::StopHint(const HintData&)
{
    if (hintAnimation && hintOffAnimation)
        AnimationExtensions::PlayAnimationClip(*hintAnimation, hintOffAnimation);
}

} // namespace lumvale
