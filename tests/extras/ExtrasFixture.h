/*
 * Sets up what the extras' screen tests share: services over a temporary data folder and a
 * navigation host that can open those screens. ExtrasServices builds the services, lists the
 * screen templates and passes each screen what it needs through Inject(). ExtrasFixture joins it
 * to the navigation fixture by giving the factory the templates and the host an injector.
 * ScriptedPush and NoPlayer replace the push service and the player's resources, so no device or
 * saved game is involved.
 */
#pragma once

#include "progression/OrderTestSupport.h"
#include "screenkit/NavigationFixture.h"
#include "shell/ShellTestSupport.h"

#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/LeaveFeedbackPopup.h"
#include "extras/NotificationSettingsScreen.h"
#include "extras/RateUsPopup.h"
#include "extras/SettingsScreen.h"
#include "extras/SocialLoginPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/device/Paths.h"
#include "progression/LevelTable.h"
#include "progression/Reward.h"
#include "screenkit/SimplePopup.h"
#include "services/core/OneSignalPushNotifications.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "shell/InternetConnectionNotifier.h"
#include "shell/Settings.h"
#include "support/TempDir.h"

#include <memory>
#include <vector>

namespace extrastest {

// The device's push permission as the test sets it; the prompt is answered with promptAnswer.
struct ScriptedPush : orvani::OneSignalPushNotifications {
    void Init() override { }
    orvani::PermissionStatus PermissionStatus() const override { return status; }
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override
    {
        ++asked;
        // The status is stored before the event goes out, so a listener that asks
        // PermissionStatus() sees the same value it was handed.
        status = promptAnswer;
        OnPermissionStatusChanged.Invoke(status);
        // The task is already complete when returned, so the answer needs no frames to arrive.
        return engine::Task<orvani::PermissionStatus>::FromResult(status);
    }
    std::optional<std::string> UserId() const override { return userId; }

    orvani::PermissionStatus status = orvani::PermissionStatus::NotDetermined;
    orvani::PermissionStatus promptAnswer = orvani::PermissionStatus::Authorized;
    std::optional<std::string> userId;
    int asked = 0;
};

// Holds nothing: reads give 0 and additions are dropped. It is there because the reward factory
// needs a player to be built.
class NoPlayer final : public lumvale::IPlayerResources {
public:
    std::int32_t GetResourceValue(lumvale::ResourceType) const override { return 0; }
    std::int32_t AddResource(lumvale::ResourceType, std::int32_t) override { return 0; }
    void SetResourceValue(lumvale::ResourceType, std::int32_t) override { }
};

// The services the extras' screens are handed, over loaded settings in a fresh data folder, and
// the injection the game does.
struct ExtrasServices {
    // Members are built before this body runs, so the data folder is already redirected when the
    // settings load. The remote config is registered before Init() is called through the SDK.
    ExtrasServices()
    {
        orvani::SDK::SetRemoteConfig(std::make_shared<orvani::RemoteConfig>());
        orvani::SDK::RemoteConfig().Init();
        orvani::SDK::SetPushNotifications(push);
        settings.Load();
        // A small default table: level 1 needs 10 experience and level 2 needs 20. Tests may
        // replace it.
        levels.SetLevels({ { 1, 10, std::nullopt }, { 2, 20, std::nullopt } });
    }
    ~ExtrasServices() { orvani::SDK::Reset(); }

    static std::vector<std::shared_ptr<const lumvale::ScreenTemplate>> Templates()
    {
        // A screen missing from this list has no template for the factory to use, so a new extras
        // screen must be added here, and in Inject() if it needs services.
        return { lumvale::SimplePopup::Template(), lumvale::SettingsScreen::Template(),
            lumvale::NotificationSettingsScreen::Template(), lumvale::SocialLoginPopup::Template(),
            lumvale::CloudSaveConflictScreen::Template(), lumvale::CloudSaveConfirmationPopup::Template(),
            lumvale::RateUsPopup::Template(), lumvale::LeaveFeedbackPopup::Template() };
    }

    void Inject(engine::GameObject& object)
    {
        // The lookups are independent, and an object with none of these components is left as it
        // is.
        if (auto* screen = object.GetComponent<lumvale::SettingsScreen>())
            screen->Initialize(settings);
        if (auto* screen = object.GetComponent<lumvale::NotificationSettingsScreen>())
            screen->Initialize(settings, *push);
        if (auto* screen = object.GetComponent<lumvale::SocialLoginPopup>())
            screen->Init(connection);
        if (auto* screen = object.GetComponent<lumvale::CloudSaveConflictScreen>())
            screen->Initialize(levels);
    }

    // Declared ahead of the redirection that uses its path and so destroyed after it: the folder
    // outlives the time in which Paths points to it.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    std::shared_ptr<ScriptedPush> push = std::make_shared<ScriptedPush>();
    lumvale::Settings settings;
    lumvale::InternetConnectionNotifier connection;
    // These three must stay above rewardFactory, which is built from them, and that in turn above
    // levels.
    ordertest::NoTargets targets;
    ordertest::NoBursts bursts;
    NoPlayer player;
    lumvale::Reward::Factory rewardFactory { targets, bursts, player };
    lumvale::LevelTable levels { rewardFactory };
};

// The extras' screens on a navigation host of the game's kind.
class ExtrasFixture : protected ExtrasServices,
                      public screenkittest::NavigationFixture<lumvale::LumvaleNavigationScreen> {
protected:
    // ExtrasServices is the first base, so it is built before the navigation fixture and destroyed
    // after it. The services that Inject() hands out therefore outlast the navigation side.
    ExtrasFixture()
    {
        factory->ScreenTemplates = Templates();
        host->injector = [this](engine::GameObject& object) { Inject(object); };
    }

    template <class TScreen> TScreen* Top() const
    {
        // Gives null for an empty stack, for an empty entry on top, and for a top screen of
        // another type, so one null check in a test covers all three.
        const auto& stack = host->Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }
};

} // namespace extrastest
