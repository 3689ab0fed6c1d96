#include "hud/ScreenManager.h"

#include <cmath>

namespace lumvale {

namespace {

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

engine::Event<const ScreenData&>& ScreenManager::ScreenChanged()
{
    static engine::Event<const ScreenData&> event;
    return event;
}

void ScreenManager::Awake()
{
    Current() = this;
}

void ScreenManager::OnDestroy()
{
    if (Current() == this)
        Current() = nullptr;
}

void ScreenManager::Measure(float width, float height, float dpi, engine::Rect safeArea)
{
    const bool measured = currentWidth_ >= 0;
    if (measured && std::fabs(width - currentWidth_) <= Tolerance && std::fabs(height - currentHeight_) <= Tolerance)
        return;
    currentWidth_ = width;
    currentHeight_ = height;
    currentScreenData_ = ScreenData::Measure(width, height, dpi, safeArea, referenceHeight, tabletDiagonalSize);
    ScreenChanged().Invoke(currentScreenData_);
}

} // namespace lumvale
