#pragma once

#include "game/GameInstaller.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"

#include <memory>

namespace lumvale {

class LumvaleNavigationScreen;
class MainScreen;

// The game's application object: owns the scene's GameInstaller and runs the start-up sequence
// when the scene starts: the splash for at least MinFetchConfigTimeout, the configuration and the
// models, then the main screen. A world that cannot be loaded stops at the "Network Error" popup.
// A scene reload destroys it; the new one starts again from the beginning.
class LumvaleApplication final : public engine::Component {
public:
    static constexpr double MinFetchConfigTimeout = 1.0;

    LumvaleApplication(std::unique_ptr<GameInstaller> installer, LumvaleNavigationScreen& navigation);

    GameInstaller& Installer() { return *installer_; }
    LumvaleNavigationScreen& Navigation() { return navigation_; }
    // The models are loaded.
    bool LoadingFinished() const { return loadingFinished_; }
    // The main screen, once the start-up sequence has pushed it.
    MainScreen* GetMainScreen() const { return mainScreen_; }

    // (FirstGameStartup), once per start-up sequence, after the main screen was pushed.
    engine::Event<bool> Started;

    void Start() override;

private:
    engine::Task<> AppStart();
    void ShowNetworkError();

    std::unique_ptr<GameInstaller> installer_;
    LumvaleNavigationScreen& navigation_;
    MainScreen* mainScreen_ = nullptr;
    bool loadingFinished_ = false;
    // Declared last so that the start-up stops before the services it uses are destroyed.
    engine::TaskScope tasks_;
};

} // namespace lumvale
