#include "screenkit/ScreenManager.h"

#include "platform/core/Awaitables.h"
#include "platform/render/OrientationRequests.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "services/core/OVSScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumvale::screenkit {

bool Approximately(float a, float b)
{
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

engine::ScreenMetrics ScreenManager::Screen()
{
    const auto* ui = engine::UISystem::Current();
    return ui ? ui->Screen() : engine::ScreenMetrics {};
}

float ScreenManager::Dpi()
{
    return orvani::OVSScreen::dpi();
}

float ScreenManager::CanvasWidth() const
{
    return canvasRect ? canvasRect->Size().x : 0.0f;
}

void ScreenManager::Awake()
{
    SceneSingleton::Awake();
    if (!canvas)
        canvas = GetComponentInParent<engine::Canvas>(true);
    canvasRect = canvas ? &canvas->Rect() : nullptr;
    previousScreenDpi = Dpi();
    previousWidth = CanvasWidth();
    previousOrientation = engine::ScreenOrientation::Portrait;
}

void ScreenManager::Start()
{
    routines_.Run(Watch());
}

engine::Task<> ScreenManager::Watch()
{
    ScreenChanged.Invoke();
    co_await engine::NextFrame(routines_.Token());
    if (IsWideScreen())
        EnableAutoRotation();
    for (;;) {
        co_await engine::Delay(CheckIntervalSeconds, routines_.Token());
        UpdateOrientationAndResolution();
    }
}

void ScreenManager::OnApplicationPause(bool paused)
{
    if (!paused)
        UpdateOrientationAndResolution();
}

void ScreenManager::OnApplicationFocus(bool focused)
{
    if (focused)
        UpdateOrientationAndResolution();
}

void ScreenManager::UpdateOrientationAndResolution()
{
    bool changed = false;
    const float width = CanvasWidth();
    if (!Approximately(width, previousWidth)) {
        previousWidth = width;
        changed = true;
    }
    const auto orientation = Screen().orientation;
    if (orientation != engine::ScreenOrientation::Unknown && orientation != previousOrientation) {
        previousOrientation = orientation;
        changed = true;
    }
    const float dpi = Dpi();
    if (!Approximately(dpi, previousScreenDpi)) {
        previousScreenDpi = dpi;
        changed = true;
    }
    if (changed)
        ScreenChanged.Invoke();
}

bool ScreenManager::IsWideScreen() const
{
    const auto screen = Screen();
    const float dpi = Dpi();
    if (dpi <= 0)
        return false;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return (w * w + h * h) / (dpi * dpi) >= minWidescreenDiagonalInInches * minWidescreenDiagonalInInches;
}

bool ScreenManager::IsWideForBigBanner() const
{
    const float dpi = Dpi();
    return dpi > 0 && static_cast<float>(Screen().width) / dpi >= minScreenWidthForBigBannerInInches;
}

bool ScreenManager::IsPortraitOrientation() const
{
    const auto screen = Screen();
    if (ignoreEngineScreenOrientation)
        return screen.width < screen.height;
    return screen.orientation == engine::ScreenOrientation::Portrait
        || screen.orientation == engine::ScreenOrientation::PortraitUpsideDown
        || screen.orientation == engine::ScreenOrientation::Unknown;
}

bool ScreenManager::IsLandscapeOrientation() const
{
    const auto screen = Screen();
    if (ignoreEngineScreenOrientation)
        return screen.width >= screen.height;
    return screen.orientation == engine::ScreenOrientation::LandscapeLeft
        || screen.orientation == engine::ScreenOrientation::LandscapeRight;
}

void ScreenManager::CacheSafeAreaValues()
{
    const auto area = Screen().SafeArea();
    if (Approximately(area.x, 0) && Approximately(area.y, 0) && Approximately(area.width, 0)
        && Approximately(area.height, 0))
        return;
    safeAreaMinY = area.y;
    safeAreaMaxY = area.YMax();
}

bool ScreenManager::HasTopSafeArea()
{
    return GetTopSafeAreaOffset() > 0;
}

bool ScreenManager::HasBottomSafeArea()
{
    return GetBottomSafeAreaOffset() > 0;
}

float ScreenManager::GetTopSafeAreaOffset()
{
    CacheSafeAreaValues();
    return static_cast<float>(Screen().height) - safeAreaMaxY;
}

float ScreenManager::GetBottomSafeAreaOffset()
{
    CacheSafeAreaValues();
    return safeAreaMinY;
}

void ScreenManager::EnableAutoRotation()
{
    auto& requests = engine::OrientationRequests::Current();
    requests.SetOrientation(engine::ScreenOrientation::AutoRotation);
    engine::AutorotateSettings allowed;
    allowed.landscapeLeft = true;
    allowed.landscapeRight = true;
    allowed.portrait = true;
    allowed.portraitUpsideDown = !HasTopSafeArea();
    requests.SetAutorotate(allowed);
    requests.SetOrientation(engine::ScreenOrientation::AutoRotation);
}

} // namespace lumvale::screenkit
