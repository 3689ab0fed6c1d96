/*
 * Builds the strip along the bottom of its parent and passes presses on its three buttons to the
 * screens given to Initialize or to the backToLobby callback; a press whose receiver is not set
 * does nothing. While a tutorial waits on the lobby button, that button gets a canvas and
 * raycaster to stand above the overlay and a listener that completes the caller's task. Clearing
 * the track removes the listener, raycaster and canvas again.
 */
#include "hud/UIBottomBar.h"

#include "board/ItemAbilityServices.h"
#include "hud/IHudScreens.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

// The strip the board leaves at the bottom of the screen.
constexpr float BarHeight = 62;

// Both anchors sit at the bar's centre, so x is an offset from there and negative values go left.
// The height is 62 - 8 = 54.
OrvaniButton& BarButton(
    engine::Transform& parent, const std::string& name, const std::string& text, float x, float width = 260)
{
    auto& button = ControlTemplates::Button(parent, name, text, { width, BarHeight - 8 });
    auto& rect = static_cast<engine::RectTransform&>(button.GetTransform());
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect.SetAnchoredPosition({ x, 0 });
    if (auto* label = button.GetGameObject().GetComponentInChildren<engine::Label>())
        label->SetFontSize(Theme::Type::Compact);
    return button;
}

} // namespace

UIBottomBar& UIBottomBar::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("UIBottomBar", &parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    // The anchors span the parent's bottom edge, so a size delta of 0 means full width, and the
    // bottom pivot makes the 62 units grow upward.
    rect.SetAnchors({ 0, 0 }, { 1, 0 });
    rect.SetPivot({ 0.5f, 0 });
    rect.SetSizeDelta({ 0, BarHeight });
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.color = Theme::Palette::Bar();
    auto& bar = root.AddComponent<UIBottomBar>();
    bar.metagameButton = &BarButton(root.GetTransform(), "MetagameButton", "Home", -420, 200);
    bar.albumButton = &BarButton(root.GetTransform(), "AlbumButton", "Album", -225, 170);
    bar.albumButton->onClick.AddListener([&bar] { bar.OnAlbumClick(); });
    bar.metagameButton->onClick.AddListener([&bar] { bar.OnMetagameClick(); });
    bar.shopButton = &BarButton(root.GetTransform(), "ShopButton", "Shop", 330);
    bar.shopButton->onClick.AddListener([&bar] { bar.OnShopClick(); });
    AddTutorialTarget(*bar.shopButton, TutorialButtons::Shop);
    return bar;
}

void UIBottomBar::Initialize(IItemScreens& shopScreens, IHudScreens& screens)
{
    shopScreens_ = &shopScreens;
    screens_ = &screens;
}

void UIBottomBar::OnAlbumClick()
{
    if (screens_)
        screens_->OpenAlbum();
}

void UIBottomBar::OnMetagameClick()
{
    if (backToLobby)
        backToLobby();
}

void UIBottomBar::OnShopClick()
{
    if (shopScreens_)
        shopScreens_->OpenShopScreen(
            IItemScreens::ShopIntent { std::nullopt, "Game_Screen", "bottom_game_Screen", "" });
}

// Needs the button that Build sets. An existing canvas or raycaster is reused, so calling this
// twice in a row does not add a second one.
void UIBottomBar::TrackMetagameClick(std::shared_ptr<engine::TaskCompletionSource<bool>> task)
{
    auto& object = metagameButton->GetGameObject();
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas)
        canvas = &object.AddComponent<engine::Canvas>();
    if (!object.GetComponent<engine::GraphicRaycaster>())
        object.AddComponent<engine::GraphicRaycaster>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(TutorialSortingOrder);
    canvas->SetSortingLayerName(TutorialSortingLayer);
    // The earlier listener goes first, so one press completes only the latest task; a task tracked
    // before is no longer completed from here.
    ClearMetagameListener();
    metagameClickHandler_ = metagameButton->onClick.AddListener([task = std::move(task)] { task->TrySetResult(true); });
}

void UIBottomBar::ClearMetagameTrack()
{
    ClearMetagameListener();
    auto& object = metagameButton->GetGameObject();
    if (auto* canvas = object.GetComponent<engine::Canvas>()) {
        // The sorting is put back before the canvas is destroyed, so the button's drop does not
        // depend on when the canvas is actually gone.
        canvas->SetOverrideSorting(false);
        canvas->SetSortingOrder(0);
        canvas->SetSortingLayerName("UI");
    }
    if (auto* raycaster = object.GetComponent<engine::GraphicRaycaster>())
        engine::Destroy(*raycaster);
    if (auto* canvas = object.GetComponent<engine::Canvas>())
        engine::Destroy(*canvas);
}

void UIBottomBar::ClearMetagameListener()
{
    if (metagameClickHandler_)
        metagameButton->onClick.RemoveListener(*metagameClickHandler_);
    // Emptying the optional makes a repeated clear a no-op.
    metagameClickHandler_.reset();
}

} // namespace lumvale
