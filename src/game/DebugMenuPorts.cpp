/*
 * Gathers what the debug menu works with into one struct: pointers to services held by the
 * installer, the board view and the scene, and callbacks that forward to the installer or the
 * postcard scene. The struct owns none of these services, so they must outlive it and every
 * callback taken from it.
 */
#include "game/DebugMenuPorts.h"

#include "game/GameInstaller.h"
#include "game/GameStory.h"
#include "game/GameTutorials.h"
#include "game/LumvaleApplication.h"
#include "hud/BoardView.h"
#include "platform/scene/GameObject.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Reward.h"

namespace lumvale {

DebugMenuServices MakeDebugMenuServices(GameInstaller& installer, FPSCounter& fpsCounter, BoardView& boardView,
    PostcardDownloader& postcardDownloader, PostcardSceneHost& postcardScene, LumvaleApplication& application)
{
    DebugMenuServices services;
    services.board = &installer.Board();
    services.album = &installer.Album();
    services.shop = &installer.GetShop();
    services.player = &installer.Player();
    services.fpsCounter = &fpsCounter;
    services.gameSave = &installer.GetGameSave();
    services.boardPresenter = &boardView.Presenter();
    services.resources = &installer.Resources();
    services.characters = &installer.GetCharacterRegistry();
    services.characterCollection = &installer.Characters();
    services.experts = &installer.Experts();
    services.postcardDownloader = &postcardDownloader;
    // The tutorials component is optional. Without it on the application's object, the field keeps
    // its default value, so it has to be added before this function runs to be picked up.
    if (auto* tutorials = application.GetGameObject().GetComponent<GameTutorials>())
        services.tutorials = &tutorials->Queue();
    // Found by object name, so renaming the "Story" object would leave cutscenes at its default.
    if (auto* story = engine::GameObject::Find("Story"))
        if (auto* composed = story->GetComponent<GameStory>())
            services.cutscenes = composed->Cutscenes();
    services.itemRegistry = &installer.GetItemRegistry();
    services.itemCollection = &boardView.Collection();
    services.storagePrefs = &installer.StoragePrefs();
    services.application = &application;
    services.claimRewards = [&installer](const std::vector<RewardConfig>& rewards) {
        installer.Player().ClaimReward(*installer.RewardFactory().Create(rewards), true);
    };
    services.configsId = [&installer] { return installer.ConfigLoads().GetConfigsId(); };
    // The captured reference lives in the closure and not in the coroutine frame, so the function
    // object called must stay alive until the returned task has finished.
    services.prepareNextPostcards = [&installer]() -> engine::Task<> {
        co_await installer.ConfigLoads().InitCurrentAndNextPostcardsLoaders();
        // Checked after the loaders are initialised, so an offline run still prepares them and
        // only skips the download.
        if (installer.Connection().IsInternetReachable())
            co_await installer.ConfigLoads().TryDownloadNextPostcard();
    };
    // The return type is spelled out because a deduced one would return the list by value, leaving
    // the caller a reference to a temporary.
    services.postcardPreviews = [&installer]() -> const std::vector<PostcardPreviewConfig>& {
        return installer.ConfigLoads().GetPostcardPreviews();
    };
    services.postcardConfig
        = [&installer](const std::string& id) { return installer.ConfigLoads().GetPostcardConfig(id); };
    services.initCurrentAndNextPostcardsLoaders
        = [&installer] { return installer.ConfigLoads().InitCurrentAndNextPostcardsLoaders(); };
    services.tryDownloadNextPostcard = [&installer] { return installer.ConfigLoads().TryDownloadNextPostcard(); };
    services.showPostcardScene = [&postcardScene] { postcardScene.Show(); };
    return services;
}

} // namespace lumvale
