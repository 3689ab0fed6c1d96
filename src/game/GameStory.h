#pragma once

#include "game/adapters/StoryAdapters.h"
#include "platform/core/Event.h"
#include "platform/render/PlaceholderSprites.h"
#include "platform/scene/Component.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/CutsceneCharacterPresenter.h"
#include "postcards/CutsceneManager.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/EventManager.h"
#include "postcards/IPostcardForeground.h"
#include "postcards/IStoryFunnel.h"

#include <memory>
#include <optional>
#include <string>

namespace lumvale {

class GameInstaller;
class INavigation;
class PostcardSceneHost;

// The story's services of the scene: the cutscene screen's services (needed when the screen
// templates are registered), then, once the navigation exists, the cutscene queue and the story
// events over the installer's models.
class GameStory final : public engine::Component,
                        public IPostcardForeground,
                        public IStoryFunnel,
                        public IGatedFeatureServices {
public:
    explicit GameStory(GameInstaller& installer);
    GameStory(const GameStory&) = delete;
    GameStory& operator=(const GameStory&) = delete;

    const CutsceneScreen::Services& ScreenServices() const { return screenServices_; }
    // `started` is raised once start-up has pushed the main screen.
    void Compose(INavigation& navigation, PostcardSceneHost& postcardScene, engine::Event<bool>& started);

    CutsceneManager* Cutscenes() { return cutsceneManager_ ? &*cutsceneManager_ : nullptr; }

    void SetPostcardForeground(const std::optional<std::string>& sprite) override;
    std::int64_t FunnelTime() const override;
    std::string InventoryUnlockingStoryOrderId() const override;
    // The shop's item tiles are drawn anew when the shop unlocks.
    void RefreshShopItemProducts() override;

private:
    // Until the opening has been seen, a new scene shows the opening cutscene's first background,
    // so the cutscene begins over its own picture.
    void ShowOpeningBackground();

    GameInstaller& installer_;
    GameCutsceneSource source_;
    CutsceneCatalog catalog_;
    engine::PlaceholderSprites sprites_ { 256 };
    CutsceneCharacterPresenter::Factory presenterFactory_;
    CutsceneScreen::Services screenServices_;
    INavigation* navigation_ = nullptr;
    PostcardSceneHost* postcardScene_ = nullptr;
    std::optional<CutsceneManager> cutsceneManager_;
    std::optional<EventManager> eventManager_;
    engine::Subscription sceneBuilt_;
};

} // namespace lumvale
