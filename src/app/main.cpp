#include "app/DesktopHost.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Whether the lobby's scene has stopped moving and zooming for ten frames (true without one).
class SceneRest {
public:
    bool Still()
    {
        const auto* object = engine::GameObject::Find("PostcardScene");
        const auto* host = object ? object->GetComponent<lumvale::PostcardSceneHost>() : nullptr;
        const auto* scene = host ? host->Current() : nullptr;
        if (!scene || !scene->PostcardContainer())
            return true;
        const auto position = scene->PostcardContainer()->Position();
        const float zoom = scene->ZoomValue();
        const bool moved = std::abs(position.x - position_.x) + std::abs(position.y - position_.y)
                + std::abs(position.z - position_.z) + std::abs(zoom - zoom_)
            > 1e-4f;
        position_ = position;
        zoom_ = zoom;
        stillFrames_ = moved ? 0 : stillFrames_ + 1;
        return stillFrames_ >= 10;
    }

private:
    engine::Vector3 position_;
    float zoom_ = 0;
    int stillFrames_ = 0;
};

// Skips the opening cutscenes once each has opened, so a capture of a fresh install reaches the
// main screen as a player tapping Skip would.
class OpeningSkipper {
public:
    void Advance(lumvale::LumvaleApplication& app)
    {
        const auto& stack = app.Navigation().Stack();
        auto* cutscene
            = stack.empty() || !stack.back() ? nullptr : dynamic_cast<lumvale::CutsceneScreen*>(&*stack.back());
        frames_ = cutscene && cutscene == shown_ ? frames_ + 1 : 0;
        shown_ = cutscene;
        if (cutscene && frames_ == OpenFrames)
            cutscene->OnSkipCutsceneClick();
    }

private:
    // The cutscene's open animation, while it takes no input.
    static constexpr int OpenFrames = 40;
    const lumvale::CutsceneScreen* shown_ = nullptr;
    int frames_ = 0;
};

bool FolderWritable(const std::filesystem::path& file)
{
    auto folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

void OnSignal(int)
{
    stopRequested = 1;
}

struct Options {
    std::optional<double> seconds;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshot;
    float insetTop = 0;
    float insetBottom = 0;
    bool headless = false;
    bool developer = false;
};

std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--developer") {
            options.developer = true;
        } else if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            const double seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(seconds >= 0)) {
                engine::Log::Error(std::string("--seconds needs a number of seconds, not \"") + argv[i] + "\"");
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--safe-area-insets" && hasValue) {
            char* end = nullptr;
            options.insetTop = std::strtof(argv[++i], &end);
            const bool comma = *end == ',';
            if (comma)
                options.insetBottom = std::strtof(end + 1, &end);
            if (!comma || *end != '\0' || !(options.insetTop >= 0) || !(options.insetBottom >= 0)) {
                engine::Log::Error(
                    std::string("--safe-area-insets needs TOP,BOTTOM in pixels, not \"") + argv[i] + "\"");
                return std::nullopt;
            }
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg.starts_with("--data-dir=") && arg.size() > 11) {
            options.dataDir = std::string(arg.substr(11));
        } else {
            engine::Log::Error("unknown or incomplete argument \"" + std::string(arg)
                + "\" (use --seconds N, --data-dir DIR, --headless, --screenshot FILE.png, --safe-area-insets "
                  "TOP,BOTTOM, --developer)");
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = ParseArguments(argc, argv);
    if (!options)
        return 2;
    if (options->screenshot && !FolderWritable(*options->screenshot)) {
        engine::Log::Error("cannot write the screenshot " + options->screenshot->string()
            + ": its folder does not exist or cannot be written");
        return 2;
    }
    // A capture renders offscreen, so only a run to play needs a display.
    if (!options->headless && !options->screenshot && !lumvale::DesktopHost::DisplayAvailable()) {
        engine::Log::Error("there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                           "start it from a desktop session, on a virtual display (xvfb-run scripts/play), or "
                           "pass --headless to run without a window");
        return 2;
    }
    if (options->dataDir)
        engine::Paths::SetDataDir(*options->dataDir);
    // Held until the process ends: a second game on this folder would write the same saves.
    const engine::DataFolderLock dataFolder(engine::Paths::DataDir());
    if (dataFolder.GetStatus() != engine::DataFolderLock::Status::Claimed) {
        lumvale::DesktopHost::ShowStartError(dataFolder.Problem(), options->headless);
        return 1;
    }
    if (options->developer) {
        // The device half of the debug menu's gate; the server still has to switch it on.
        auto& preferences = orvani::PreferencesEx::Store();
        preferences.SetInt(lumvale::LumvaleApplication::DeveloperSwitchKey, 1);
        preferences.Save();
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::SystemClock clock;
    engine::FrameLoop loop(clock);
    engine::FrameLoop::ScopedCurrent current(loop);
    auto stopCheck = loop.AddEndOfFrame([&] {
        if (stopRequested || (options->seconds && clock.RealtimeSinceStartup() >= *options->seconds))
            loop.Stop();
    });

    engine::SceneManager scenes(loop);
    lumvale::DesktopHost host(loop, scenes, options->headless);
    engine::Log::Info(std::string("Lumvale starting") + (host.HasWindow() ? " in a window" : " headless") + ", data in "
        + engine::Paths::DataDir().string());
    if (options->screenshot) {
        // The main screen's first screen, once its open animation has had half a second and the
        // lobby's scene has come to rest: frames run on real time, so a busy machine moves it
        // further per frame. A fresh install's opening is skipped through on the way.
        std::optional<std::int64_t> loadedAt;
        host.TakeScreenshot(
            *options->screenshot, [&loop, loadedAt, rest = SceneRest {}, opening = OpeningSkipper {}]() mutable {
                const auto* object = engine::GameObject::Find("LumvaleApplication");
                auto* app = object ? object->GetComponent<lumvale::LumvaleApplication>() : nullptr;
                if (app)
                    opening.Advance(*app);
                if (!loadedAt && app && app->GetMainScreen() && app->GetMainScreen()->FirstScreenLoaded())
                    loadedAt = loop.FrameCount();
                const bool still = rest.Still();
                return loadedAt && loop.FrameCount() >= *loadedAt + 30 && still;
            });
    }
    if (options->insetTop > 0 || options->insetBottom > 0)
        host.SetSafeAreaInsets(options->insetTop, options->insetBottom);
    // The service modules are process-lived; the services' start-up in the scene initialises them.
    auto transport = std::make_shared<engine::CurlTransport>(loop);
    lumvale::InstallServiceModules(transport);
    scenes.RegisterScene(lumvale::GameSceneName, lumvale::BuildGameScene);
    scenes.LoadScene(lumvale::GameSceneName);
    loop.Run();
    // Quitting waits for every key handed to the writer.
    engine::FileWriter::Shared().Flush();
    engine::Log::Info("Lumvale stopped after " + std::to_string(loop.FrameCount()) + " frames");
    // The services' routines must end while the loop and the scene they run on still exist.
    orvani::SDK::Reset();
    return 0;
}
