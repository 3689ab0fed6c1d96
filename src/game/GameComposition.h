#pragma once

#include "game/GameInstaller.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"

#include <memory>

namespace lumvale {

// The scene's owner of its GameInstaller: composed when the scene is built, destroyed with the
// scene. Until the start-up sequence takes over, it loads the world when the scene starts.
class GameComposition final : public engine::Component {
public:
    explicit GameComposition(std::unique_ptr<GameInstaller> installer)
        : installer_(std::move(installer))
    { }

    GameInstaller& Installer() { return *installer_; }
    void Start() override;

private:
    static engine::Task<> Load(GameInstaller* installer);

    // Declared first so that the loading stops before the services it uses are destroyed.
    std::unique_ptr<GameInstaller> installer_;
    engine::TaskScope loading_;
};

} // namespace lumvale
