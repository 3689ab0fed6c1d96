#include "game/DebugMenuPorts.h"

#include "game/GameInstaller.h"
#include "progression/Reward.h"

namespace lumvale {

DebugMenuServices MakeDebugMenuServices(
    GameInstaller& installer, FPSCounter& fpsCounter, BoardPresenter& boardPresenter, IApplicationControl& application)
{
    DebugMenuServices services;
    services.board = &installer.Board();
    services.album = &installer.Album();
    services.shop = &installer.GetShop();
    services.player = &installer.Player();
    services.fpsCounter = &fpsCounter;
    services.gameSave = &installer.GetGameSave();
    services.boardPresenter = &boardPresenter;
    services.resources = &installer.Resources();
    services.characters = &installer.GetCharacterRegistry();
    services.characterCollection = &installer.Characters();
    services.experts = &installer.Experts();
    services.postcardDownloader = installer.Ports().postcardDownloader;
    services.storagePrefs = &installer.StoragePrefs();
    services.application = &application;
    services.claimRewards = [&installer](const std::vector<RewardConfig>& rewards) {
        installer.Player().ClaimReward(*installer.RewardFactory().Create(rewards), true);
    };
    services.configsId = [&installer] { return installer.ConfigLoads().GetConfigsId(); };
    services.prepareNextPostcards = [&installer]() -> engine::Task<> {
        co_await installer.ConfigLoads().InitCurrentAndNextPostcardsLoaders();
        if (installer.Connection().IsInternetReachable())
            co_await installer.ConfigLoads().TryDownloadNextPostcard();
    };
    return services;
}

} // namespace lumvale
