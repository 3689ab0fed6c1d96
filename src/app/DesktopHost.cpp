/*
 * Ties the frame loop to a desktop window, or to a kept draw list when there is none. The
 * constructor settles on fonts first, then window and sound, then the UI, and last hooks input,
 * end-of-frame and render callbacks into the loop. A null window_ means headless, and the
 * callbacks branch on it. Input flows from the window into input_ and on to the UI, while drawing
 * flows from the UI into drawList_, which both the window and a screenshot read. Closing the
 * window and finishing a capture both record a quit request, which the end-of-frame callback turns
 * into a loop stop.
 */
#include "app/DesktopHost.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/render/OrientationRequests.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "platform/vendors/PushSdk.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace lumvale {

namespace {

// Also the screen size reported without a window, so headless layout and captures use the same
// dimensions.
constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

} // namespace

bool DesktopHost::DisplayAvailable()
{
    // Tests only that a variable is set; one set to an empty string counts too.
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

DesktopHost::DesktopHost(engine::FrameLoop& loop, engine::SceneManager& scenes, bool headless)
    : loop_(loop)
    , scenes_(scenes)
{
    // A font failure does not end the run, but ttfFonts_ stays null, which rules out both the
    // window and screenshots below.
    try {
        ttfFonts_ = std::make_unique<engine::TtfFontProvider>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("no fonts, text is laid out with fixed metrics: ") + error.what());
    }
    if (!headless && ttfFonts_ && DisplayAvailable()) {
        try {
            engine::EnsureSdlVideo();
            window_ = std::make_unique<engine::SdlWindow>("Lumvale", WindowWidth, WindowHeight, *ttfFonts_);
            // In the window a person answers the push permission prompt.
            engine::PushSdk::Instance().holdPermissionRequests = true;
            // and hears the game; headless runs keep the silent backend.
            audio_ = std::make_unique<engine::AudioSystem>(std::make_shared<engine::SdlAudioBackend>());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("no window, running headless: ") + error.what());
            // The sound set-up can throw after the window was built; dropping the window keeps
            // HasWindow and the later branches agreed on headless.
            window_.reset();
        }
    }
    // Read only after the window is settled, because the metrics come from it when it exists.
    const auto screen = CurrentMetrics();
    if (ttfFonts_) {
        ui_ = std::make_unique<engine::UISystem>(*ttfFonts_, screen);
    } else {
        // Both providers are members declared before ui_, so they are destroyed after the UI that
        // was built on them.
        fixedFonts_ = std::make_unique<engine::FixedFontProvider>();
        ui_ = std::make_unique<engine::UISystem>(*fixedFonts_, screen);
    }
    inputEntry_ = loop_.AddInput([this] { PumpInput(); });
    requestsEntry_ = loop_.AddEndOfFrame([this] { CarryOutRequests(); });
    loop_.SetRender([this] { Render(); });
}

// Defined here, where the types held by unique_ptr are complete. The render callback captures this
// and has no registration member, so it is replaced by an empty one before the members go.
DesktopHost::~DesktopHost()
{
    loop_.SetRender({});
}

void DesktopHost::PumpInput()
{
    // Headless frames still begin a new input frame, but nothing is pumped, broadcast or passed to
    // the UI.
    if (!window_) {
        input_.BeginFrame();
        return;
    }
    // A false result only records the request; the rest of this frame's input is still handled.
    if (!window_->PumpEvents(input_))
        engine::QuitRequest::Current().Quit();
    // Refreshed each frame before ProcessInput, so input is handled against the window's current
    // size.
    ui_->SetScreen(CurrentMetrics());
    // The test is for a change having happened, not for its value: losing focus arrives as a
    // present false and is broadcast as well.
    if (auto focused = input_.FocusChange())
        scenes_.BroadcastApplicationFocus(*focused);
    if (auto paused = input_.PauseChange())
        scenes_.BroadcastApplicationPause(*paused);
    ui_->ProcessInput(input_);
}

engine::ScreenMetrics DesktopHost::CurrentMetrics() const
{
    auto metrics = window_ ? window_->Metrics() : engine::ScreenMetrics { WindowWidth, WindowHeight, 160 };
    // With both insets at zero the metrics keep whatever they came with.
    if (insetTop_ > 0 || insetBottom_ > 0)
        metrics.SetInsets(insetTop_, insetBottom_);
    return metrics;
}

void DesktopHost::SetSafeAreaInsets(float top, float bottom)
{
    insetTop_ = top;
    insetBottom_ = bottom;
    // Applied at once because a headless PumpInput returns before it sets the screen; with a
    // window, later frames reapply the stored values.
    ui_->SetScreen(CurrentMetrics());
}

void DesktopHost::CarryOutRequests()
{
    // The desktop window stays upright whatever the game asks.
    for (const auto& request : engine::OrientationRequests::Current().TakePending()) {
        // Requests that carry no orientation are passed over without a log line.
        if (request.orientation)
            engine::Log::Info("screen orientation request " + std::to_string(static_cast<int>(*request.orientation)));
    }
    for (const auto& url : engine::UrlOpener::Current().TakePending()) {
        // Pending URLs are taken in headless runs too, each logged and dropped.
        if (!window_) {
            engine::Log::Info("headless: not opening " + url);
            continue;
        }
        // SDL returns 0 on success. A failure is logged and the remaining URLs are still tried.
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Error(std::string("cannot open a URL: ") + SDL_GetError());
    }
    if (engine::QuitRequest::Current().Take())
        loop_.Stop();
}

void DesktopHost::Render()
{
    // World renderers go through the camera whose culling root holds them (the board's, the
    // postcard scene's), any other through the main camera; all sort with the canvases.
    ui_->BuildDrawList(drawList_, engine::Camera::Main());
    // The list is built even without a window, since a headless capture renders from it.
    if (window_)
        window_->Present(drawList_);
    // The path doubles as the flag for a pending capture; empty means none.
    if (!screenshot_.empty())
        SaveScreenshot();
}

void DesktopHost::TakeScreenshot(std::filesystem::path file, std::function<bool()> ready)
{
    screenshot_ = std::move(file);
    screenshotReady_ = std::move(ready);
}

void DesktopHost::SaveScreenshot()
{
    constexpr double ScreenshotTimeout = 30;
    // The callback is not asked while the draw list is empty, so one that counts calls starts
    // counting with the first drawn frame. A null callback counts as ready.
    const bool ready = !drawList_.commands.empty() && (!screenshotReady_ || screenshotReady_());
    if (!ready) {
        // Measured from startup, not from the TakeScreenshot call. An unready frame at 12 s
        // returns and the next frame tries again; one at 31 s logs the error and captures anyway.
        if (loop_.GetClock().RealtimeSinceStartup() < ScreenshotTimeout)
            return;
        engine::Log::Error("the screen to capture was not shown within 30 s; capturing what there is");
    }
    try {
        if (!ttfFonts_)
            throw std::runtime_error("no fonts");
        // Must come before EnsureSdlVideo, as SDL reads the variable when video starts. The final
        // 0 keeps a driver already chosen in the environment.
        if (!window_)
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
        // The UI's own screen size, so the image matches the layout the draw list was built for.
        const auto& screen = ui_->Screen();
        engine::OffscreenRenderer renderer(screen.width, screen.height, *ttfFonts_);
        renderer.Render(drawList_);
        if (renderer.SavePng(screenshot_))
            engine::Log::Info("screenshot written to " + screenshot_.string());
        else
            engine::Log::Error("cannot write the screenshot " + screenshot_.string());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("cannot render the screenshot: ") + error.what());
    }
    // Reached after a failed capture as well, so the run still ends. Clearing the path keeps a
    // further frame before the stop from capturing again.
    screenshot_.clear();
    engine::QuitRequest::Current().Quit();
}

} // namespace lumvale
