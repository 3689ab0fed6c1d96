#pragma once

#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace lumvale {

class BoardLogic;
class CutsceneCatalog;
class CutsceneManager;
class Expert;
class ExpertManager;
class FunnelAttributesManager;
class INavigation;
class IPostcardForeground;
class IStoryFunnel;
class LocalStoragePrefs;
class Order;
class PlayerModel;
class PostcardAlbum;
class UIScreenWithoutIntent;
struct CutsceneConfig;

// What the gated features need of services above the story: the shop's item refresh and the
// world's inventory settings. The composition root answers; until the shop exists it does nothing.
class IGatedFeatureServices {
public:
    virtual ~IGatedFeatureServices() = default;
    // The story order whose completion unlocks the inventory; empty when none is configured.
    virtual std::string InventoryUnlockingStoryOrderId() const = 0;
    virtual void RefreshShopItemProducts() = 0;
};

// Turns model and screen events into story: queues the cutscenes whose trigger matches, replays
// the cutscenes an earlier run queued and never opened, and unlocks the gated features at fixed
// points of the story. Holds no state of its own; what it remembers lives in the preferences.
class EventManager {
public:
    struct Services {
        ExpertManager& experts;
        PostcardAlbum& album;
        INavigation& navigation;
        PlayerModel& player;
        BoardLogic& board;
        CutsceneManager& cutscenes;
        const CutsceneCatalog& catalog;
        FunnelAttributesManager& funnelAttributes;
        LocalStoragePrefs& prefs;
        IPostcardForeground& foreground;
        const IStoryFunnel& funnel;
        IGatedFeatureServices& features;
    };

    static constexpr const char* AlbumButtonFeature = "album_button_feature";
    static constexpr const char* ShopFeature = "shop_feature";
    static constexpr const char* InventoryFeature = "inventory_feature";

    explicit EventManager(const Services& services);
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Subscribes once; `applicationStarted` is raised when start-up has pushed the main screen.
    void Load(engine::Event<bool>& applicationStarted);

    void ShowCutscene(std::shared_ptr<const CutsceneConfig> config);
    void ShowPendingCutscenes();

private:
    void Match(const std::string& triggerType, const std::string& value, bool matchAll = false);
    void OnExpertUnlocked(Expert& expert);
    void OnPostcardCompleted();
    void OnOrderCompleted(Order& order);
    void OnOrderCompletedInModel(Order& order);
    void OnCurrentPostcardUnlocked();
    void OnApplicationStarted();
    void OnBoardInvalidated();
    void OnScreenPushed(UIScreenWithoutIntent* screen);
    bool IsPostcardAt(int position) const;
    void LogOrderCutsceneStart(const CutsceneConfig& config);

    Services services_;
    std::vector<engine::Subscription> subscriptions_;
    // The lobby's scene-item and close events while a lobby is open.
    std::vector<engine::Subscription> lobby_;
};

} // namespace lumvale
