#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class AudioSystem;
class SdlWindow;
class SceneManager;
class TtfFontProvider;
class UISystem;
} // namespace engine

namespace lumvale {

// Connects the frame loop to the desktop: the window's input and drawing (or, headless, a kept
// draw list), window focus and minimising as application focus and pause, and the URL-opening and
// quit requests the game records.
class DesktopHost {
public:
    DesktopHost(engine::FrameLoop& loop, engine::SceneManager& scenes, bool headless);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The environment names an X or Wayland display to open a window on.
    static bool DisplayAvailable();

    bool HasWindow() const { return window_ != nullptr; }
    // Renders the next frame offscreen with the software renderer into a PNG, then quits.
    // Renders the first frame on which ready() holds, then quits; after 30 s it renders anyway with
    // an error in the log.
    void TakeScreenshot(std::filesystem::path file, std::function<bool()> ready);
    engine::UISystem& UI() { return *ui_; }
    // Pixels at the top and bottom of the screen that the safe area leaves out, standing for a
    // notch and a home indicator.
    void SetSafeAreaInsets(float top, float bottom);

private:
    void PumpInput();
    void CarryOutRequests();
    void Render();
    void SaveScreenshot();
    engine::ScreenMetrics CurrentMetrics() const;

    engine::FrameLoop& loop_;
    engine::SceneManager& scenes_;
    std::unique_ptr<engine::TtfFontProvider> ttfFonts_;
    std::unique_ptr<engine::FixedFontProvider> fixedFonts_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::UISystem> ui_;
    engine::Input input_;
    engine::DrawList drawList_;
    std::filesystem::path screenshot_;
    std::function<bool()> screenshotReady_;
    float insetTop_ = 0;
    float insetBottom_ = 0;
    engine::FrameLoop::Registration inputEntry_;
    engine::FrameLoop::Registration requestsEntry_;
};

} // namespace lumvale
