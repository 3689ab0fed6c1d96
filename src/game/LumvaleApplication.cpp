#include "game/LumvaleApplication.h"

#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/SplashScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/SimplePopupIntent.h"

#include <string>

namespace lumvale {

LumvaleApplication::LumvaleApplication(std::unique_ptr<GameInstaller> installer, LumvaleNavigationScreen& navigation)
    : installer_(std::move(installer))
    , navigation_(navigation)
{ }

void LumvaleApplication::Start()
{
    tasks_.Run(AppStart());
}

engine::Task<> LumvaleApplication::AppStart()
{
    auto* splash = navigation_.Push<SplashScreen>(true);
    engine::Log::Info("Loading the world");
    auto shortest = engine::Delay(MinFetchConfigTimeout);
    auto load = installer_->LoadWorld();
    const bool loaded = co_await load;
    co_await shortest;
    if (!loaded) {
        engine::Log::Error("The world could not be loaded");
        ShowNetworkError();
        co_return;
    }
    loadingFinished_ = true;
    engine::Log::Info("World loaded: " + std::to_string(installer_->Catalog().Items().size()) + " items, level "
        + std::to_string(installer_->Player().Level()) + ", postcard " + installer_->Album().CurrentPostcardId());

    std::shared_ptr<engine::Task<bool>> splashClosed;
    if (splash) {
        splashClosed = std::make_shared<engine::Task<bool>>(splash->CloseTask());
        splash->Close();
    }
    engine::Log::Info("Tutorials, hints and the migration are not built yet; skipped");
    mainScreen_ = navigation_.Push<MainScreen>(
        MainScreenIntent { installer_->Album().CurrentPostcardId(), std::move(splashClosed) }, true);

    auto& prefs = installer_->StoragePrefs();
    const bool firstGameStartup = prefs.Data().FirstGameStartup;
    Started.Invoke(firstGameStartup);
    if (firstGameStartup) {
        prefs.Data().FirstGameStartup = false;
        prefs.Save();
    }
}

void LumvaleApplication::ShowNetworkError()
{
    SimplePopupIntent intent;
    intent.Title = "Network Error";
    intent.Message
        = "Internet connection lost. Please reload the game and make sure your Internet connection is stable";
    intent.YesButtonText = "Ok";
    intent.HasNoButton = false;
    navigation_.Push<SimplePopup>(std::move(intent), true);
}

} // namespace lumvale
