/*
 * Shows the player's inventory as rows of slots with a buy button in the cell after the last one,
 * and sells further slots for coins. Initialize supplies the services and must run before loading,
 * which returns early without them. Loading builds the grid, fills it with the stored items and
 * listens for buy clicks. A purchase raises the player's slot count and runs the same grid routine
 * again, which adds only what is missing. The vectors slots_ and rows_ record what already exists
 * and are never shortened here.
 */
#include "hud/ScreenInventory.h"

#include "board/BoardLogic.h"
#include "board/Inventory.h"
#include "board/ItemAbilityServices.h"
#include "board/MergeRandom.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/IBuySlotButton.h"
#include "hud/ITutorialOverlay.h"
#include "hud/InventorySlot.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/core/Awaitables.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "services/liveops/LiveOps.h"
#include "shell/GameEvents.h"
#include "shell/GameSave.h"
#include "shell/TransactionEvents.h"

#include <string>

namespace lumvale {

namespace {

constexpr float RowSpacing = 24;

// Lays out a fixed panel of 960 by 1300 with a title, a content column, a line of text and a close
// button. Rows and slots are not made here, since their number depends on the player.
engine::GameObject& BuildScreenInventory(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ScreenInventory", parent);
    auto& screen = root.AddComponent<ScreenInventory>();
    screen.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 960, 1300 });

    auto& title = engine::GameObject::Create("Title", &panel.GetTransform());
    auto& titleRect = title.AddComponent<engine::RectTransform>();
    titleRect.SetAnchors({ 0, 1 }, { 1, 1 });
    titleRect.SetPivot({ 0.5f, 1 });
    titleRect.SetSizeDelta({ 0, 100 });
    titleRect.SetAnchoredPosition({ 0, -20 });
    auto& titleText = title.AddComponent<engine::Label>();
    titleText.SetText("Inventory");
    titleText.SetFontSize(Theme::Type::Header);
    titleText.SetStyle(engine::FontStyle::Bold);
    titleText.SetAlignment(engine::TextAlignment::Center);
    titleText.color = Theme::Palette::Ink();
    titleText.raycastTarget = false;

    auto& content = engine::GameObject::Create("Content", &panel.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.SetAnchors({ 0, 0 }, { 1, 1 });
    // With stretched anchors the size delta is taken off the panel's size, so the content is 920
    // by 980, leaving room for the title above and the text and button below.
    contentRect.SetSizeDelta({ -40, -320 });
    contentRect.SetAnchoredPosition({ 0, 20 });
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    layout.spacing = RowSpacing;
    screen.contentContainer = &content.GetTransform();
    auto& spacer = engine::GameObject::Create("BottomSpacer", &content.GetTransform());
    spacer.AddComponent<engine::RectTransform>().SetSizeDelta({ 10, 10 });
    screen.bottomSpacer = &spacer;

    auto& bottom = engine::GameObject::Create("BottomText", &panel.GetTransform());
    auto& bottomRect = bottom.AddComponent<engine::RectTransform>();
    bottomRect.SetAnchors({ 0, 0 }, { 1, 0 });
    bottomRect.SetPivot({ 0.5f, 0 });
    bottomRect.SetSizeDelta({ -40, 60 });
    bottomRect.SetAnchoredPosition({ 0, 170 });
    screen.bottomText = &bottom.AddComponent<engine::Label>();
    screen.bottomText->SetFontSize(Theme::Type::Amount);
    screen.bottomText->SetAlignment(engine::TextAlignment::Center);
    screen.bottomText->color = Theme::Palette::Ink();
    screen.bottomText->raycastTarget = false;

    auto& close = ControlTemplates::Button(panel.GetTransform(), "CloseButton", "Close", { 300, 110 });
    auto& closeRect = static_cast<engine::RectTransform&>(close.GetTransform());
    closeRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    closeRect.SetPivot({ 0.5f, 0 });
    closeRect.SetAnchoredPosition({ 0, 40 });
    close.onClick.AddListener([&screen] { screen.Close(); });
    AddTutorialTarget(close, TutorialButtons::InventoryQuit);
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ScreenInventory::Template()
{
    return ScreenTemplate::Of<ScreenInventory>("ScreenInventory", BuildScreenInventory);
}

// These objects are kept by pointer and must outlive the screen. gameSave may be null, in which
// case a purchase is not followed by a cloud save.
void ScreenInventory::Initialize(Inventory& inventory, BoardLogic& boardLogic, PlayerModel& playerModel,
    GameSave* gameSave, IItemScreens& shopScreens, const UIItemPresenter::Services& services,
    IBuySlotButton& buySlotButton)
{
    inventory_ = &inventory;
    boardLogic_ = &boardLogic;
    playerModel_ = &playerModel;
    gameSave_ = gameSave;
    shopScreens_ = &shopScreens;
    services_ = services;
    buySlotButton_ = &buySlotButton;
}

// Default slots plus bought ones, so 5 and 2 give 7. It is computed on each call, and a purchase
// shows up as soon as the player model changes.
std::int32_t ScreenInventory::SlotCount() const
{
    return playerModel_ ? playerModel_->DefaultSlotsCount() + playerModel_->AdditionalSlots() : 0;
}

void ScreenInventory::SetTutorialText(const std::string& text)
{
    if (bottomText)
        bottomText->SetText(text);
}

void ScreenInventory::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    if (!playerModel_ || !inventory_ || !buySlotButton_)
        return;
    // A locked inventory closes itself again, and the return below keeps slots from being built
    // and the screen from being logged as shown.
    if (!playerModel_->IsGatedFeatureUnlocked(GatedFeature::Inventory)) {
        // Once the push has finished, so its input lock is released and its close task completes.
        Tasks().Run([](ScreenInventory& self) -> engine::Task<> {
            // The screen is passed as a parameter and not captured. The lambda is a temporary that
            // is gone when the coroutine resumes, and captures would be gone with it, while
            // parameters live in the coroutine's own frame.
            co_await engine::NextFrame();
            if (self.Navigation)
                co_await self.Navigation->Pop(false);
        }(*this));
        return;
    }
    const auto count = SlotCount();
    slots_.reserve(static_cast<std::size_t>(count));
    // Rounds up: 7 slots at 4 per row give (7 + 3) / 4 = 2 rows. This is capacity only; the buy
    // button may need one row more, and the vector grows for it.
    rows_.reserve(static_cast<std::size_t>((count + itemsPerRow - 1) / itemsPerRow));
    RefreshInventory(true);
    buySlotButton_->SetPrice(playerModel_->AdditionalSlotPrice());
    buyClicked_ = buySlotButton_->ClickedEvent().Subscribe([this] { OnBuySlotClick(); });
    buySlotButton_->ButtonTransform().SetAsLastSibling();
    // Needs the slots that RefreshInventory has just made.
    RefillItems();
    if (auto* analytics = orvani::Analytics::Instance()) {
        // With 7 slots and 5 stored items, 2 are reported as available.
        const auto free = count - static_cast<std::int32_t>(inventory_->Items().size());
        analytics->LogEvent(
            lumvale::ScreenShownEvent("Inventory", "slots_available", std::to_string(free), "Game_Screen").ToEvent());
    }
}

// Can be run repeatedly, as it creates only rows and slots that do not exist yet. At 4 per row, 7
// slots make two rows with the buy button in cell 7. After a purchase cell 7 gets the new slot,
// and cell 8 opens a third row for the button.
void ScreenInventory::RefreshInventory(bool delayAnimations)
{
    const auto count = SlotCount();
    // The bound is inclusive because the cell at count belongs to the buy button.
    for (std::int32_t i = 0; i <= count; ++i) {
        if (i % itemsPerRow == 0 && static_cast<std::size_t>(i / itemsPerRow) >= rows_.size()) {
            auto& row = engine::GameObject::Create("Row_" + std::to_string(i / itemsPerRow), contentContainer);
            row.AddComponent<engine::RectTransform>().SetSizeDelta({ 0, InventorySlot::Size });
            auto& element = row.AddComponent<engine::LayoutElement>();
            element.preferredHeight = InventorySlot::Size;
            auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
            layout.childAlignment = engine::ChildAlignment::MiddleCenter;
            layout.spacing = RowSpacing;
            rows_.push_back(&row);
        }
        // Each cell waits one step longer than the one before, so the first showing runs through
        // the grid in order. After a purchase there is no delay.
        const double delay = delayAnimations ? static_cast<double>(itemAppearDelay) * i : 0.0;
        // The last row is right for whatever is placed here. A new slot takes the cell the button
        // held, which is in the last row, and a cell beyond that row has just had its own row
        // added.
        auto& row = rows_.back()->GetTransform();
        if (i == count) {
            buySlotButton_->ButtonTransform().SetParent(&row, false);
            buySlotButton_->ShowAnimation(delay);
        } else if (static_cast<std::size_t>(i) >= slots_.size()) {
            auto& slot = InventorySlot::Create(*contentContainer, services_, *boardLogic_);
            // The generator is looked up at each draw, so a slot follows whichever one is current
            // then.
            slot.nextRandom = [] { return MergeRandom::Current().NextDouble(); };
            slots_.push_back(&slot);
            slot.GetTransform().SetParent(&row, false);
            slot.ShowAnimation(delay);
        }
    }
    // New rows are added behind the spacer, so it is moved to the end again.
    bottomSpacer->GetTransform().SetAsLastSibling();
}

void ScreenInventory::RefillItems()
{
    const auto& items = inventory_->Items();
    // Stops at the shorter of the two lists: items beyond the slots are not shown, and slots
    // beyond the items are left untouched.
    for (std::size_t k = 0; k < items.size() && k < slots_.size(); ++k)
        slots_[k]->Show(items[k]);
}

void ScreenInventory::OnBuySlotClick()
{
    // Read once before anything changes, so the amount checked, spent and logged is the same even
    // if the next slot costs more.
    const auto price = playerModel_->AdditionalSlotPrice();
    // Too few coins leave the balance and slots unchanged; the click only reports the shortage and
    // opens the shop.
    if (!playerModel_->Coins.CanSpend(price)) {
        orvani::liveops::LiveOpsSDK::Trigger(
            "out_of_currency", nlohmann::json { { "currency", "coins" }, { "action", "inventory_slot" } });
        shopScreens_->OpenShopScreen(
            IItemScreens::ShopIntent { ResourceType::Coins, "Inventory", "inventory_slot", "" });
        return;
    }
    const auto balance = playerModel_->Coins.Spend(price);
    auto* analytics = orvani::Analytics::Instance();
    if (analytics)
        analytics->LogEvent(CoinsTransactionEvent("Inventory", -price, "purchase", "", "", std::to_string(balance), "",
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, "inventory_slots", "")
                                .ToEvent());
    // Must come before RefreshInventory, which takes its number of cells from SlotCount.
    playerModel_->SetAdditionalSlots(playerModel_->AdditionalSlots() + 1);
    if (analytics)
        analytics->LogEvent(InventoryItemTransaction(
            "Inventory", 1, "purchase", "", "", "", std::to_string(playerModel_->AdditionalSlots()), "")
                                .ToEvent());
    // Hidden first, because RefreshInventory moves the button to its new cell and shows it again
    // there.
    buySlotButton_->HideAnimation();
    RefreshInventory(false);
    buySlotButton_->SetPrice(playerModel_->AdditionalSlotPrice());
    // If the new slot joined the row the button was already in, it was added behind the button.
    // This puts the button last again.
    buySlotButton_->ButtonTransform().SetAsLastSibling();
    // Saved last, when both the spent coins and the new slot are in the player's state.
    if (gameSave_)
        gameSave_->SaveToCloud();
}

void ScreenInventory::OnClose()
{
    UIScreen<EmptyIntent>::OnClose();
    Closed.Invoke();
}

void ScreenInventory::OnAndroidBackPressed()
{
    // While a tutorial overlay is open the back key is swallowed, so the lesson cannot lose the
    // screen it works on.
    if (Navigation && IsTutorialOverlayOpen(*Navigation))
        return;
    UIScreen<EmptyIntent>::OnAndroidBackPressed();
}

} // namespace lumvale
