/*
 * Turns the UI system's screen size, density and safe area into a ScreenData and announces it
 * through one static event. Start and every Update pass through MeasureScreen into Measure, which
 * returns early while the size is unchanged, so listeners are not called each frame. The stored
 * measurement also feeds the optional debug overlay. Awake publishes the component as the current
 * instance and OnDestroy withdraws it.
 */
#include "hud/ScreenManager.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/Theme.h"

#include <fmt/format.h>

#include <cmath>

namespace lumvale {

namespace {

// Returns a reference to the static pointer, so Awake and OnDestroy can assign through the call;
// it is null until an Awake has run.
ScreenManager*& Current()
{
    static ScreenManager* current = nullptr;
    return current;
}

} // namespace

ScreenManager* ScreenManager::Instance()
{
    return Current();
}

// Belongs to no instance, so a listener can subscribe before a manager exists.
engine::Event<const ScreenData&>& ScreenManager::ScreenChanged()
{
    static engine::Event<const ScreenData&> event;
    return event;
}

void ScreenManager::Awake()
{
    Current() = this;
}

void ScreenManager::Start()
{
    MeasureScreen();
}

void ScreenManager::Update()
{
    MeasureScreen();
    if (showDebugInfo)
        ShowDebugInfo();
    else if (debugLabel_)
        debugLabel_->GetGameObject().SetActive(false);
}

void ScreenManager::MeasureScreen()
{
    const auto* ui = engine::UISystem::Current();
    // Without a UI system the last measurement stays, and the next Update tries again.
    if (!ui)
        return;
    const auto& screen = ui->Screen();
    Measure(static_cast<float>(screen.width), static_cast<float>(screen.height), screen.dpi, screen.SafeArea());
}

void ScreenManager::ShowDebugInfo()
{
    // Built on first use, then kept and only shown or hidden.
    if (!debugLabel_) {
        auto& overlay = engine::GameObject::Create("ScreenManagerDebug", &GetTransform());
        overlay.AddComponent<engine::RectTransform>();
        auto& canvas = overlay.AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(32767);
        auto& text = engine::GameObject::Create("Text", &overlay.GetTransform());
        auto& rect = text.AddComponent<engine::RectTransform>();
        rect.SetAnchors({ 0, 1 }, { 0, 1 });
        rect.SetPivot({ 0, 1 });
        debugLabel_ = &text.AddComponent<engine::Label>();
        debugLabel_->SetFontSize(Theme::Type::Small);
        debugLabel_->raycastTarget = false;
    }
    auto& rect = static_cast<engine::RectTransform&>(debugLabel_->GetTransform());
    // The label hangs from the top-left corner and y grows upwards there, so the default offset of
    // 32, 64 becomes 32, -64.
    rect.SetAnchoredPosition({ debugUiRect.x, -debugUiRect.y });
    rect.SetSizeDelta({ debugUiRect.width, debugUiRect.height });
    debugLabel_->GetGameObject().SetActive(true);
    debugLabel_->SetText(DebugText());
}

std::string ScreenManager::DebugText() const
{
    const ScreenData& d = currentScreenData_;
    // A square screen counts as portrait in this text.
    const bool portrait = currentWidth_ <= currentHeight_;
    return fmt::format(
        "<b>According to ScreenManager...</b>\nDPI: {}\nWidth: {}, Height: {}\nSafe Area: ({}, {}, {}, {})\n"
        "Orientation: {}\nCurrent Resolution: {}x{}\n\n<b>CanvasScaler</b>\nReference Resolution: {}\n\n"
        "<b>Current Screen Data</b>\nScreen Width in Inches: {}\"\nScreen Height in Inches: {}\"\n"
        "Diagonal Size in Inches: {}\"\nTop Safe Area: {}\nBottom Safe Area: {}\nIs Tablet?: {}\n"
        "Is Portrait?: {}\nTop Safe Area (UI Scale): {}\nBottom Safe Area (UI Scale): {}",
        currentDpi_, currentWidth_, currentHeight_, currentSafeArea_.x, currentSafeArea_.y, currentSafeArea_.width,
        currentSafeArea_.height, portrait ? "Portrait" : "Landscape", currentWidth_, currentHeight_, referenceHeight,
        d.ScreenWidthInInches, d.ScreenHeightInInches, d.ScreenDiagonalInInches, d.TopSafeArea, d.BottomSafeArea,
        d.IsTablet, d.IsPortrait, d.TopSafeAreaUIScale, d.BottomSafeAreaUIScale);
}

void ScreenManager::OnDestroy()
{
    // A manager that has already been replaced must not clear its successor.
    if (Current() == this)
        Current() = nullptr;
}

void ScreenManager::Measure(float width, float height, float dpi, engine::Rect safeArea)
{
    // The width starts at -1, so the first call always measures. After that, going from 1080 to
    // 1080.05 is ignored and going to 1081 is not.
    const bool measured = currentWidth_ >= 0;
    if (measured && std::fabs(width - currentWidth_) <= Tolerance && std::fabs(height - currentHeight_) <= Tolerance)
        return;
    currentWidth_ = width;
    currentHeight_ = height;
    currentDpi_ = dpi;
    currentSafeArea_ = safeArea;
    // Stored before the event fires, so a listener that reads CurrentScreenData sees the values it
    // was sent.
    currentScreenData_ = ScreenData::Measure(width, height, dpi, safeArea, referenceHeight, tabletDiagonalSize);
    ScreenChanged().Invoke(currentScreenData_);
}

} // namespace lumvale
