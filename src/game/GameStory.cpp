#include "game/GameStory.h"

#include "game/GameInstaller.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "screenkit/INavigation.h"
#include "shell/MergeRemoteConfig.h"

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
    cutsceneManager_.emplace(
        navigation, installer_.Experts(), installer_.GetCharacterRegistry(), installer_.StoragePrefs(), *this);
    eventManager_.emplace(EventManager::Services { installer_.Experts(), installer_.Album(), navigation,
        installer_.Player(), installer_.Board(), *cutsceneManager_, catalog_, installer_.Funnel(),
        installer_.StoragePrefs(), *this, *this, *this });
    eventManager_->Load(started);
}

void GameStory::SetPostcardForeground(const std::optional<std::string>& sprite)
{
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
