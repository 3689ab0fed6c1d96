/*
 * Puts the shop's real screens under test without a device: small recorders stand in for live-ops
 * triggers, item flights and reward pushes, while the fixture builds a canvas, a screen factory
 * and a navigation host around a shop on a manual clock. Whenever the host raises ScreenPushed,
 * Inject hands the new screen its dependencies. LoadShop has to run before a shop screen or energy
 * popup is pushed, because Inject dereferences the shop it creates. After that, RunFrames moves
 * the loop and the shop forward together.
 */
#pragma once

#include "ShopTestSupport.h"
#include "shell/EventsTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "platform/device/Paths.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/NavigationScreen.h"
#include "screenkit/UIScreenFactory.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopRewardScreen.h"
#include "shop/ShopScreen.h"
#include "shop/ShopScreenOpener.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shoptest {

// Live-ops triggers as "name {json}".
class TriggerRecorder final : public PlayerModel::ILiveOps {
public:
    // Attribute updates are dropped, so a test that compares lines sees triggers alone.
    void SetAttribute(const std::string&, const nlohmann::json&) override { }
    void SetAttributes(const std::map<std::string, nlohmann::json>&) override { }
    void Trigger(const std::string& name, const nlohmann::json& arguments) override
    {
        // dump() without arguments writes compact JSON with sorted keys, so {"b":1,"a":2} is kept
        // as {"a":2,"b":1} whatever order the caller used.
        lines.push_back(name + " " + arguments.dump());
    }
    std::vector<std::string> lines;
};

// Every copy lands during Fly; the bursts flown are kept as "visual x copies".
class LandingBursts final : public IFlyingItemBurstFactory {
public:
    class Burst final : public IFlyingItemBurst {
    public:
        engine::Event<std::int32_t>& SingleItemReachedDestination() override { return reached_; }
        engine::Event<>& AllItemsFlightComplete() override { return complete_; }
        // Runs to the end before it returns, ignoring both positions, so listeners have to
        // subscribe before the call. With 3 copies they hear 0, 1, 2 and then the completion; with
        // none, just the completion.
        void Fly(engine::Vector3, engine::Vector3) override
        {
            for (std::int32_t i = 0; i < copies; ++i)
                reached_.Invoke(i);
            complete_.Invoke();
        }
        std::int32_t copies = 0;

    private:
        engine::Event<std::int32_t> reached_;
        engine::Event<> complete_;
    };
    // The line is added when the burst is made, not when it flies: Create("coins", 5) adds "coins
    // x5".
    std::shared_ptr<IFlyingItemBurst> Create(const std::string& visualItemId, std::int32_t itemCount) override
    {
        flown.push_back(visualItemId + " x" + std::to_string(itemCount));
        auto burst = std::make_shared<Burst>();
        burst->copies = itemCount;
        return burst;
    }
    std::vector<std::string> flown;
};

// Pushes the shop's reward screen through the real navigation.
class NavigationRewardScreens final : public IShopRewardScreens {
public:
    // Null until the fixture sets it; until then a push is recorded but opens nothing.
    INavigation* navigation = nullptr;
    std::vector<std::string> shown;
    void PushShopRewardScreen(const RewardConfig& reward) override
    {
        // Recorded before the push, with an empty string for a reward that has no type.
        shown.push_back(reward.Type.value_or(""));
        if (navigation)
            navigation->Push<ShopRewardScreen>(ShopRewardScreen::Intent { reward }, true);
    }
};

// A loaded shop on the shop world's manual clock, a canvas with the screen factory holding the
// shop's screens, and the navigation host that injects them as they are made.
template <class TFonts = engine::FixedFontProvider, int Width = 1080, int Height = 1920>
class BasicShopScreenFixture : public ::testing::Test {
protected:
    // Builds Root with the canvas parts, the Content that screens go under and a Blocker that
    // starts hidden. The host gets both before the fixture subscribes to its pushes.
    BasicShopScreenFixture()
    {
        root = &engine::GameObject::Create("Root");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        factory = &root->AddComponent<UIScreenFactory>();
        factory->ScreenTemplates = { ShopScreen::Template(), ShopScreen2::Template(), ShopRewardScreen::Template(),
            ScreenPopupBuyEnergy::Template() };
        auto& content = engine::GameObject::Create("Content", &root->GetTransform());
        content.AddComponent<engine::RectTransform>().Stretch();
        auto& blocker = engine::GameObject::Create("Blocker", &root->GetTransform());
        blocker.SetActive(false);
        host = &root->AddComponent<NavigationScreen>();
        host->Content = &content.GetTransform();
        host->UIBlocker = &blocker;
        // From here on a reward shown by the shop world goes through the same host as the other
        // screens.
        rewardScreens.navigation = host;
        world.rewardScreens = &rewardScreens;
        opener = std::make_unique<ShopScreenOpener>(*host);
        pushed = host->ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) { Inject(*screen); });
        engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    }
    ~BasicShopScreenFixture() override
    {
        // Reachability is shared by the whole process, so a test that goes offline would otherwise
        // pass that state on to the next one.
        engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    }

    // A screen of none of these three types is left as it is. The shop pointer is not checked, and
    // helpers is empty until LoadShop has filled it.
    void Inject(UIScreenWithoutIntent& screen)
    {
        if (auto* shopScreen = dynamic_cast<ShopScreen*>(&screen))
            shopScreen->Initialize(world.player, *shop, helpers, triggers);
        if (auto* energy = dynamic_cast<ScreenPopupBuyEnergy*>(&screen))
            energy->Initialize(world.player, *shop, *opener, determiners, adStats, triggers);
        if (auto* reward = dynamic_cast<ShopRewardScreen*>(&screen))
            reward->Initialize(flightFactory);
    }

    // The shop loaded from the stored catalog with its first check run; the catalog call answers
    // the same catalog unless a test holds it.
    void LoadShop(bool fullShop)
    {
        world.StoreCatalog(Catalog());
        world.server.Serve(Catalog());
        world.server.init = orvani::gameserver::InitCallResponse {};
        world.LoadModels();
        // Needs the loaded models, and has to come before the check below: with the feature
        // locked, that check leaves the item offers empty.
        if (fullShop)
            world.player.UnlockGatedFeature(std::string(GatedFeature::Shop));
        world.registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "stone_3", "flower_2" });
        shop = world.MakeShop();
        shop->Load(ShopCatalog::Source::GameServer);
        // The energy, piggy bank and energy chest products do not exist until this first check.
        world.Seconds(*shop, 1);
        helpers = { ShopScreenHelper::Make(ShopScreenType::Old, world.catalog, world.clock, *shop),
            ShopScreenHelper::Make(ShopScreenType::New, world.catalog, world.clock, *shop) };
    }

    void UseDesign(bool newDesign) { world.remote->Apply({ { "shop_view_revamp", newDesign } }); }

    // Steps one frame at a time so that the shop ticks after each; 40 frames are about 0.67
    // seconds.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            world.loop.RunFrames(1, 1.0 / 60);
            shop->Tick();
        }
    }

    // Null when the stack is empty, when its last entry is, or when another kind of screen, such
    // as the energy popup, is on top.
    ShopScreen* Top() const
    {
        return host->Stack().empty() || !host->Stack().back() ? nullptr
                                                              : dynamic_cast<ShopScreen*>(&*host->Stack().back());
    }

    // Live (not yet destroyed) components of T under a transform.
    template <class T> static std::vector<T*> Live(engine::Transform& under)
    {
        std::vector<T*> found;
        for (auto* candidate : under.GetGameObject().GetComponentsInChildren<T>())
            if (!candidate->GetGameObject().IsDestroyRequested())
                found.push_back(candidate);
        return found;
    }

    // Matches the exact name and keeps the recorded order.
    std::vector<nlohmann::json> Events(const std::string& name) const
    {
        std::vector<nlohmann::json> found;
        for (const auto& e : analytics.events)
            if (e.Name == name)
                found.push_back(eventstest::RecordJson(e));
        return found;
    }

    // Members are built in this order and destroyed in reverse: the scoped directory needs
    // dataDir, the scene manager needs the world's loop, and ui needs fonts.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    boardtest::MemoryCloudKeys cloud;
    testsupport::LogCapture log;
    ShopWorld world;
    eventstest::RecordingTracker& analytics = eventstest::InstallRecordingAnalytics();
    engine::SceneManager scenes { world.loop };
    TFonts fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
    engine::GameObject* root = nullptr;
    UIScreenFactory* factory = nullptr;
    NavigationScreen* host = nullptr;
    std::unique_ptr<ShopScreenOpener> opener;
    std::unique_ptr<Shop> shop;
    std::vector<ShopScreenHelper> helpers;
    TriggerRecorder triggers;
    NavigationRewardScreens rewardScreens;
    LocalStoragePrefs localPrefs;
    AdStatsSave adStats { localPrefs };
    OutOfEnergyRewardedVideoShowDeterminer::Factory determiners { localPrefs };
    LandingBursts bursts;
    Reward::Factory flightFactory { world.targets, bursts, world.player };
    // Declared last, so it goes first on destruction, before the members that its callback reaches
    // through this.
    engine::Subscription pushed;
};

using ShopScreenFixture = BasicShopScreenFixture<>;

} // namespace shoptest
