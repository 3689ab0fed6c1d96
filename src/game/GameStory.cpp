/*
 * Connects the cutscene queue and the story events to the installer's models in two steps. The
 * constructor prepares what the cutscene screen needs, and Compose, which needs a navigation, then
 * builds the two managers on it. Both managers are handed this object itself, through which they
 * reach the postcard's foreground, the funnel time and the shop refresh.
 */
#include "game/GameStory.h"

#include "game/GameInstaller.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "screenkit/INavigation.h"
#include "shell/MergeRemoteConfig.h"

#include <algorithm>
#include <utility>

namespace lumvale {

GameStory::GameStory(GameInstaller& installer)
    : installer_(installer)
    , source_(installer.ConfigLoads())
    , catalog_(source_)
    , presenterFactory_({}, installer.Characters(), sprites_)
    , screenServices_ { presenterFactory_, installer.Characters(), installer.Funnel(), *this, *this }
{ }

void GameStory::Compose(INavigation& navigation, PostcardSceneHost& postcardScene, engine::Event<bool>& started)
{
    navigation_ = &navigation;
    postcardScene_ = &postcardScene;
    // Emplaced before the event manager, whose services take a reference to it.
    cutsceneManager_.emplace(
        navigation, installer_.Experts(), installer_.GetCharacterRegistry(), installer_.StoragePrefs(), *this);
    eventManager_.emplace(EventManager::Services { installer_.Experts(), installer_.Album(), navigation,
        installer_.Player(), installer_.Board(), *cutsceneManager_, catalog_, installer_.Funnel(),
        installer_.StoragePrefs(), *this, *this, *this });
    eventManager_->Load(started);
    sceneBuilt_ = postcardScene.SceneBuilt.Subscribe([this](PostcardImagePresenter&) { ShowOpeningBackground(); });
}

void GameStory::ShowOpeningBackground()
{
    if (installer_.StoragePrefs().Data().FirstCutsceneShown)
        return;
    const auto cutscenes = source_.GetCutscenes();
    if (!cutscenes)
        return;
    // The first cutscene with the first-start trigger wins, and only its first stage supplies the
    // background.
    const auto opening = std::find_if(cutscenes->begin(), cutscenes->end(),
        [](const CutsceneConfig& c) { return c.TriggerType == CutsceneManager::FirstStartTrigger; });
    if (opening == cutscenes->end() || opening->Stages.empty())
        return;
    const auto& backgroundId = opening->Stages.front().BackgroundId;
    if (backgroundId.empty())
        return;
    const auto& backgrounds = installer_.Characters().Backgrounds();
    const auto found = std::find_if(backgrounds.begin(), backgrounds.end(),
        [&](const BackgroundVisualConfig& entry) { return entry.Id == backgroundId; });
    // An id that matches no background sets an empty foreground, whereas the early returns above
    // leave the foreground as it is.
    SetPostcardForeground(found != backgrounds.end() ? std::optional(found->Sprite) : std::nullopt);
}

void GameStory::SetPostcardForeground(const std::optional<std::string>& sprite)
{
    // Before Compose, or while no postcard scene is current, the call is dropped and not
    // remembered for the next scene.
    auto* scene = postcardScene_ ? postcardScene_->Current() : nullptr;
    if (scene)
        scene->SetForeground(sprite ? sprites_.Get(*sprite) : nullptr);
}

std::int64_t GameStory::FunnelTime() const
{
    return static_cast<std::int64_t>(installer_.StoryFunnelTime());
}

std::string GameStory::InventoryUnlockingStoryOrderId() const
{
    const auto world = MergeRemoteConfig::World();
    // The inventory section is untyped JSON, so its shape is checked step by step; a missing
    // section, a missing id and a non-string id all give an empty string.
    if (!world || !world->InventoryConfig || !world->InventoryConfig->is_object())
        return {};
    const auto found = world->InventoryConfig->find("unlocking_story_order_id");
    return found != world->InventoryConfig->end() && found->is_string() ? found->get<std::string>() : std::string();
}

void GameStory::RefreshShopItemProducts()
{
    installer_.GetShop().RefreshItemProducts();
}

} // namespace lumvale
