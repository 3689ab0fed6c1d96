/*
 * Shows what is selected on the board and hosts the buttons of its actions. Selection events
 * create a logic object for the item, which this panel owns, ticks each frame and disposes of once
 * it is completed or deselected. Logic objects borrow buttons by key, and the panel lays out the
 * open ones every frame. Initialize must run before a selection can take effect, and Listen
 * connects the panel to the input.
 */
#include "hud/QuickInfoPanel.h"

#include "board/BoardLogic.h"
#include "hud/BubbleItemSelected.h"
#include "hud/InputController.h"
#include "hud/ItemInfoPopup.h"
#include "hud/QuickInfoPanelButton.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <vector>

namespace lumvale {

namespace {

constexpr float PanelWidth = 1000;
constexpr float PanelHeight = 150;
// The board's top edge in canvas units from the centre; the panel sits on it.
constexpr float BoardTop = 400;
constexpr float TextWidth = 440;
constexpr float ButtonGap = 16;

// Anchor and pivot are both the top left corner, so a negative y moves the text down from the
// parent's top edge. Labels are no raycast targets, which keeps them from catching taps meant for
// controls.
engine::Label& AddText(
    engine::Transform& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size, float fontSize)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::TopLeft);
    label.SetWrapping(true);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    return label;
}

} // namespace

QuickInfoPanel& QuickInfoPanel::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("QuickInfoPanel", &parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    // With the pivot on the bottom edge, the position places that edge: the panel reaches from 400
    // to 550 above the centre.
    rect.SetPivot({ 0.5f, 0 });
    rect.SetSizeDelta({ PanelWidth, PanelHeight });
    rect.SetAnchoredPosition({ 0, BoardTop });
    root.AddComponent<engine::Image>().color = Theme::Palette::Paper();
    auto& panel = root.AddComponent<QuickInfoPanel>();
    panel.infoHeader
        = &AddText(root.GetTransform(), "InfoHeader", { 24, -12 }, { TextWidth, 44 }, Theme::Type::Compact);
    panel.infoBody = &AddText(root.GetTransform(), "InfoBody", { 24, -58 }, { TextWidth, 84 }, Theme::Type::Caption);
    auto& info = ControlTemplates::Button(root.GetTransform(), "InfoButton", "i", { 52, 52 });
    auto& infoRect = static_cast<engine::RectTransform&>(info.GetTransform());
    infoRect.SetAnchors({ 0, 1 }, { 0, 1 });
    infoRect.SetPivot({ 0, 1 });
    // The button's left edge lands at 440 - 20 = 420, 10 units below the panel's top.
    infoRect.SetAnchoredPosition({ TextWidth - 20, -10 });
    info.onClick.AddListener([&panel] { panel.OnInfoClick(); });
    panel.infoButton = &info.GetGameObject();

    auto& buttons = engine::GameObject::Create("Buttons", &root.GetTransform());
    auto& buttonsRect = buttons.AddComponent<engine::RectTransform>();
    buttonsRect.SetAnchors({ 1, 0 }, { 1, 0 });
    buttonsRect.SetPivot({ 1, 0 });
    // The button area is 1000 - 440 - 40 = 520 wide, and half of the spare height below it centres
    // it vertically.
    buttonsRect.SetSizeDelta({ PanelWidth - TextWidth - 40, QuickInfoPanelButton::Height });
    buttonsRect.SetAnchoredPosition({ -15, (PanelHeight - QuickInfoPanelButton::Height) / 2 });
    panel.buttonsPlaceholder = &buttons.GetTransform();
    return panel;
}

// Keeps plain pointers to the services, so they must outlive the panel, and the accessors
// returning references are valid only after this call. The texts are blanked here; the default
// ones come from Start or from the end of a selection.
void QuickInfoPanel::Initialize(INavigation& navigation, BoardLogic& boardLogic, GameSave* gameSave,
    const ItemCollectionConfig* itemCollection, IItemRewardedVideos& videos,
    BaseItemSelected::Factory selectedLogicFactory)
{
    navigation_ = &navigation;
    videos_ = &videos;
    boardLogic_ = &boardLogic;
    gameSave_ = gameSave;
    itemCollection_ = itemCollection;
    selectedLogicFactory_ = selectedLogicFactory;
    SetTitleText("");
    SetInfoText("");
}

void QuickInfoPanel::Listen(InputController& inputController)
{
    selected_ = inputController.SlotSelected.Subscribe([this](Cell cell) { OnSlotSelected(cell); });
    deselected_ = inputController.SlotDeselected.Subscribe([this] { OnSlotDeselected(); });
}

void QuickInfoPanel::Start()
{
    SetDefaultPanelState();
}

// A key can be held by one button at a time. A second request logs an error and returns null while
// the first button stays untouched, so callers must check the result.
QuickInfoPanelButton* QuickInfoPanel::RegisterButton(const std::string& key)
{
    if (buttonsDict_.contains(key)) {
        engine::Log::Error("Same key is already exists");
        return nullptr;
    }
    auto& button = QuickInfoPanelButton::Build(*buttonsPlaceholder, key);
    button.Init(itemCollection_);
    buttonsDict_[key] = &button;
    return &button;
}

bool QuickInfoPanel::UnregisterButton(const std::string& key)
{
    const auto found = buttonsDict_.find(key);
    if (found == buttonsDict_.end())
        return false;
    // A click later this frame must not reach the logic that let the button go.
    found->second->GetButton().onClick.RemoveAllListeners();
    // Hiding takes effect at once, whereas a destroyed object can linger for a while, which is why
    // LayoutButtons also checks for a requested destruction.
    found->second->GetGameObject().SetActive(false);
    engine::Destroy(found->second->GetGameObject());
    // Frees the key immediately, so the next selection can register the same one within the same
    // frame.
    buttonsDict_.erase(found);
    return true;
}

QuickInfoPanelButton* QuickInfoPanel::FindButton(const std::string& key) const
{
    const auto found = buttonsDict_.find(key);
    return found == buttonsDict_.end() ? nullptr : found->second;
}

void QuickInfoPanel::SetTitleText(const std::string& text)
{
    if (infoHeader)
        infoHeader->SetText(text);
}

void QuickInfoPanel::SetInfoText(const std::string& text)
{
    if (infoBody)
        infoBody->SetText(text);
}

void QuickInfoPanel::SetDefaultPanelState()
{
    SetTitleText(ItemInformation);
    SetInfoText(SelectItemForDescription);
    if (infoButton)
        infoButton->SetActive(false);
}

void QuickInfoPanel::Hint(const HintData& data)
{
    if (currentSelectionLogic_)
        currentSelectionLogic_->Hint(data);
}

void QuickInfoPanel::StopHint(const HintData& data)
{
    if (currentSelectionLogic_)
        currentSelectionLogic_->StopHint(data);
}

void QuickInfoPanel::OnInfoClick()
{
    // A click does nothing when no logic is active, its item is gone or the panel has not been
    // initialized.
    if (!currentSelectionLogic_ || !currentSelectionLogic_->GetItem() || !navigation_)
        return;
    const auto& item = currentSelectionLogic_->GetItem();
    navigation_->Push<ItemInfoPopup>(ItemInfoPopupIntent(item->Id(), item, LumvaleAnalyticEvents::GameScreenSourceValue,
                                         LumvaleAnalyticEvents::QuickInfoPanelButtonValue),
        true);
}

// A logic that cannot be destroyed yet stays current with its subscriptions intact, so callers
// that need the place free must check the pointer afterwards.
void QuickInfoPanel::DisposeCurrentLogic()
{
    if (!currentSelectionLogic_ || !currentSelectionLogic_->CanBeDestroyed())
        return;
    undone_.Reset();
    sold_.Reset();
    unbubbleSkipClicked_.Reset();
    itemUnbubbled_.Reset();
    // Moved out first, so anything that reaches the panel while Dispose runs finds no current
    // selection. The default texts come last and replace whatever the logic had shown.
    auto logic = std::move(currentSelectionLogic_);
    logic->Dispose();
    SetDefaultPanelState();
}

void QuickInfoPanel::OnSlotSelected(Cell cell)
{
    DisposeCurrentLogic();
    // A logic that refused to go keeps the panel, and the new selection is dropped. An empty cell
    // further down leaves the default state in place.
    if (currentSelectionLogic_ || !boardLogic_)
        return;
    const auto& item = boardLogic_->GetBoard().Item(cell);
    if (!item)
        return;
    currentSelectionLogic_ = selectedLogicFactory_.Create(item, *this, cell);
    // Selling hides the information button and undoing the sale brings it back; the undo is also
    // passed on to the panel's own listeners.
    undone_ = currentSelectionLogic_->OnUndoAction.Subscribe([this](Cell at) {
        OnUndoAction.Invoke(at);
        infoButton->SetActive(true);
    });
    sold_ = currentSelectionLogic_->OnSellAction.Subscribe([this] { infoButton->SetActive(false); });
    // Only a bubble logic offers these two events, so for other items both subscriptions stay
    // empty.
    if (auto* bubble = dynamic_cast<BubbleItemSelected*>(currentSelectionLogic_.get())) {
        unbubbleSkipClicked_ = bubble->UnbubbleSkipClicked.Subscribe([this] { UnbubbleSkipClicked.Invoke(); });
        itemUnbubbled_ = bubble->ItemUnbubbled.Subscribe([this] { OnItemUnbubbled.Invoke(); });
    }
    infoButton->SetActive(true);
}

void QuickInfoPanel::OnSlotDeselected()
{
    DisposeCurrentLogic();
}

void QuickInfoPanel::Update()
{
    // A completed logic is not ticked again. If it cannot be destroyed yet, the attempt is
    // repeated on the next frame.
    if (currentSelectionLogic_ && currentSelectionLogic_->IsCompleted()) {
        DisposeCurrentLogic();
        return;
    }
    if (currentSelectionLogic_)
        currentSelectionLogic_->Tick(engine::FrameLoop::Current().GetClock().DeltaTime());
    LayoutButtons();
}

void QuickInfoPanel::LayoutButtons()
{
    // Open buttons line up from the right in the order they were registered.
    std::vector<QuickInfoPanelButton*> open;
    // Walks the children instead of the key map, because the map is sorted by key and would lose
    // the order of registration.
    for (std::size_t i = 0; i < buttonsPlaceholder->ChildCount(); ++i)
        if (auto* button = buttonsPlaceholder->GetChild(i).GetGameObject().GetComponent<QuickInfoPanelButton>();
            button && button->IsOpen() && !button->GetGameObject().IsDestroyRequested())
            open.push_back(button);
    float right = 0;
    // Goes backwards so that the last registered button touches the right edge at 0. If it is W
    // wide, the one before it has its right edge at -(W + 16), and so on to the left.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        auto& rect = static_cast<engine::RectTransform&>((*it)->GetTransform());
        const float width = (*it)->IsWide() ? QuickInfoPanelButton::WideWidth : QuickInfoPanelButton::NarrowWidth;
        rect.SetAnchors({ 1, 0.5f }, { 1, 0.5f });
        rect.SetPivot({ 1, 0.5f });
        rect.SetAnchoredPosition({ -right, 0 });
        right += width + ButtonGap;
    }
}

// Input is disconnected first so that no new selection arrives during teardown. The logic is
// disposed of without asking whether it can be destroyed, since the panel it works with is going
// away.
void QuickInfoPanel::OnDestroy()
{
    selected_.Reset();
    deselected_.Reset();
    if (currentSelectionLogic_)
        currentSelectionLogic_->Dispose();
    currentSelectionLogic_.reset();
}

} // namespace lumvale
