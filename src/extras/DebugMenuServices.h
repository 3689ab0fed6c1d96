#pragma once

#include "platform/core/Task.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

class BoardLogic;
class BoardPresenter;
class CharacterCollectionConfig;
class CharacterRegistry;
class ExpertManager;
class FPSCounter;
class GameSave;
class IApplicationControl;
class ItemCollectionConfig;
class ItemRegistry;
class PostcardDownloader;
class TutorialQueue;
class CutsceneManager;
class LocalStoragePrefs;
class PlayerModel;
class PostcardAlbum;
class ResourceController;
class Order;
class Shop;
struct PostcardConfig;
struct PostcardPreviewConfig;
struct RewardConfig;

// What the debug menu and the screens it opens act on: the scene's services, handed over when
// each screen is made.
struct DebugMenuServices {
    BoardLogic* board = nullptr;
    PostcardAlbum* album = nullptr;
    Shop* shop = nullptr;
    PlayerModel* player = nullptr;
    FPSCounter* fpsCounter = nullptr;
    GameSave* gameSave = nullptr;
    BoardPresenter* boardPresenter = nullptr;
    ResourceController* resources = nullptr;
    CharacterRegistry* characters = nullptr;
    const CharacterCollectionConfig* characterCollection = nullptr;
    ExpertManager* experts = nullptr;
    PostcardDownloader* postcardDownloader = nullptr;
    TutorialQueue* tutorials = nullptr;
    CutsceneManager* cutscenes = nullptr;
    ItemRegistry* itemRegistry = nullptr;
    const ItemCollectionConfig* itemCollection = nullptr;
    LocalStoragePrefs* storagePrefs = nullptr;
    IApplicationControl* application = nullptr;
    // Claims rewards made from records, with animation.
    std::function<void(const std::vector<RewardConfig>&)> claimRewards;
    // The configuration sets and their ids, in the loader's order.
    std::function<std::vector<std::pair<std::string, std::string>>()> configsId;
    // Loads the current and next postcards' configuration and, when online, the next one's art.
    std::function<engine::Task<>()> prepareNextPostcards;
    // The postcard list sorted by position; a postcard's file, null while it is not loaded.
    std::function<const std::vector<PostcardPreviewConfig>&()> postcardPreviews;
    std::function<const PostcardConfig*(const std::string&)> postcardConfig;
    std::function<engine::Task<>()> initCurrentAndNextPostcardsLoaders;
    std::function<engine::Task<>()> tryDownloadNextPostcard;
    // Rebuilds the lobby's postcard scene for the current postcard.
    std::function<void()> showPostcardScene;
};

// Every tutorial kind in ascending order completed through the queue, then all of them on the
// player's record.
void CompleteAllTutorials(const DebugMenuServices& services);

} // namespace lumvale
