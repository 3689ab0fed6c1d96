/*
 * Builds a cell of the inventory grid and moves its item back to the board on a tap. Create wires
 * the object once, Show fills it and Clear empties it; Show removes nothing itself, so a filled
 * slot needs Clear before the next Show. Taps on the icon and on the tutorial button both end in
 * OnClick, which clears the slot only after the take-out command has succeeded.
 */
#include "hud/InventorySlot.h"

#include "board/Board.h"
#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/TakeOutFromInventoryCommand.h"
#include "hud/AnimationExtensions.h"
#include "hud/HideableElement.h"
#include "hud/HudMessage.h"
#include "hud/ItemInfoPopup.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Awaitables.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

#include <algorithm>

namespace lumvale {

InventorySlot& InventorySlot::Create(
    engine::Transform& parent, const UIItemPresenter::Services& services, BoardLogic& boardLogic)
{
    auto& object = engine::GameObject::Create("InventorySlot", &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ Size, Size });
    auto& element = object.AddComponent<engine::LayoutElement>();
    element.preferredWidth = Size;
    element.preferredHeight = Size;
    object.AddComponent<engine::Image>().color = Theme::Palette::Inset();
    // Nothing plays until ShowAnimation or OnClick asks for a clip.
    object.AddComponent<engine::Animation>().playAutomatically = false;
    auto& slot = object.AddComponent<InventorySlot>();
    slot.services_ = services;
    slot.boardLogic_ = &boardLogic;
    slot.offAnimation = engine::ClipLibrary::Get("Hud/SlotOff");
    slot.openAnimation = engine::ClipLibrary::Get("Hud/SlotOpen");
    slot.clickAnimation = engine::ClipLibrary::Get("Hud/SlotClick");
    // Read from the parent, not from the slot. OnClick reuses x and y for the full-board message
    // and puts its own tilt in z.
    slot.rotationOnStart_ = parent.LocalEulerAngles();

    auto& items = engine::GameObject::Create("ItemContainer", &object.GetTransform());
    items.AddComponent<engine::RectTransform>().Stretch();
    slot.itemContainer = &items.GetTransform();

    auto& info = ControlTemplates::Button(object.GetTransform(), "InfoButton", "i", { 56, 56 });
    auto& infoRect = static_cast<engine::RectTransform&>(info.GetTransform());
    infoRect.SetAnchors({ 1, 1 }, { 1, 1 });
    infoRect.SetPivot({ 1, 1 });
    // The handler holds the slot by reference, so the button, a child of the slot's object, must
    // not outlive it.
    info.onClick.AddListener([&slot] { slot.OnClickInfo(); });
    slot.infoButtonContent = &info.GetGameObject();
    slot.infoButtonContent->SetActive(false);

    slot.gridIsFullMessage = &BuildHudMessage(object.GetTransform(), "GridIsFullMessage", "The board is full");
    return slot;
}

// Undoes what Show added for a tutorial item. Without a live tutorial button it returns at once,
// so Clear can call it for any slot.
void InventorySlot::RemoveTutorialTarget()
{
    auto* button = tutorialButton_.Get();
    if (!button)
        return;
    for (auto* target : GetGameObject().GetComponents<TutorialObject>()) {
        target->Deactivate();
        engine::Destroy(*target);
    }
    button->onClick.RemoveAllListeners();
    engine::Destroy(*button);
    tutorialButton_.Reset();
}

// Looked up on every call instead of being stored; the result can be null and callers test it.
engine::Animation* InventorySlot::Player()
{
    return GetGameObject().GetComponent<engine::Animation>();
}

// The item must not be null, as its id is read at once. The icon is drawn at 0.8 of the cell, 200
// * 0.8 = 160.
void InventorySlot::Show(const std::shared_ptr<Item>& item)
{
    item_ = item;
    itemPresenter_
        = &UIItemPresenter::Create(UIItemPresenter::Data(item->Id(), false), *itemContainer, services_, Size * 0.8f);
    iconClicked_ = itemPresenter_->Clicked.Subscribe([this](UIItemPresenter&, const std::string&) { OnClick(); });
    infoButtonContent->SetActive(true);
    // An item a tutorial tagged makes its slot that tutorial's target.
    if (!item->TutorialId.empty()) {
        auto& button = GetGameObject().AddComponent<OrvaniButton>();
        button.transition = engine::Selectable::Transition::None;
        button.onClick.AddListener([this] { OnClick(); });
        AddTutorialTarget(button, item->TutorialId);
        tutorialButton_ = &button;
    }
}

// Also works on a slot that is already empty. The presenter is cleared while the pointer to it is
// still held.
void InventorySlot::Clear()
{
    if (itemPresenter_)
        itemPresenter_->Clear();
    iconClicked_.Reset();
    itemPresenter_ = nullptr;
    item_.reset();
    RemoveTutorialTarget();
    infoButtonContent->SetActive(false);
}

void InventorySlot::ShowAnimation(double startDelay)
{
    // Drops an opening still waiting from an earlier call, so that it cannot play over this one.
    tasks_.Cancel();
    auto* player = Player();
    if (!player)
        return;
    AnimationExtensions::PlayAnimationClip(*player, offAnimation);
    // Without a delay the opening clip is requested right after the off clip, and no task is
    // started.
    if (startDelay <= 0) {
        AnimationExtensions::PlayAnimationClip(*player, openAnimation);
        return;
    }
    // The slot and the delay are parameters, not captures: parameters are kept in the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    tasks_.Run([](InventorySlot& self, double delay) -> engine::Task<> {
        co_await engine::Delay(delay, self.tasks_.Token());
        // The player is fetched again because it may have changed during the wait.
        if (auto* later = self.Player())
            AnimationExtensions::PlayAnimationClip(*later, self.openAnimation);
    }(*this, startDelay));
}

void InventorySlot::OnClick()
{
    if (!item_ || !item_->Data().LastKnownPos || !boardLogic_)
        return;
    const auto& board = boardLogic_->GetBoard();
    auto target = *item_->Data().LastKnownPos;
    // A former cell off this board (an older save) counts as taken rather than refusing the item.
    if (!board.IsInside(target) || board.Item(target)) {
        const auto free = board.TryGetFirstEmptySlot();
        if (!free) {
            // Maps a unit value to the range from -rotationVariation to +rotationVariation. With
            // 15, a value of 0.8 gives -15 + 30 * 0.8 = 9 degrees; without a random source 0.5
            // gives no tilt.
            const float unit = nextRandom ? static_cast<float>(nextRandom()) : 0.5f;
            const float z = -rotationVariation + (2 * rotationVariation) * unit;
            gridIsFullMessage->GetTransform().SetLocalEulerAngles({ rotationOnStart_.x, rotationOnStart_.y, z });
            gridIsFullMessage->ShowThenHide();
            return;
        }
        target = *free;
    }
    TakeOutFromInventoryCommand takeOut(item_, target, 0);
    // A refused command leaves the item shown in the slot.
    if (!boardLogic_->ExecuteCommand(takeOut, true))
        return;
    if (auto* player = Player(); player && clickAnimation)
        AnimationExtensions::PlayAnimationClip(*player, clickAnimation);
    Clear();
}

void InventorySlot::OnClickInfo()
{
    if (!item_ || !services_.navigation)
        return;
    // Passing the item along with its id lets the popup list the contents of a gift bag.
    services_.navigation->Push<ItemInfoPopup>(ItemInfoPopupIntent(item_->Id(), item_, "Inventory", ""), true);
}

} // namespace lumvale
