#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "progression/RewardConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class IMetagameLobby;
class Order;
class UIScreenWithoutIntent;

// A soft-update reward promised by an older version, as the local preferences keep it.
struct StoredSoftUpdateReward {
    std::string Version;
    std::vector<RewardConfig> Rewards;
};

// What the main screen needs of the game server, the local preferences and the screens of the
// subsystems above the HUD; implemented by the composition.
class IMainScreenServices {
public:
    virtual ~IMainScreenServices() = default;

    // The start-up popups; completes when they have closed.
    virtual engine::Task<> ShowStartupPopups() = 0;

    // Raised with the error code when the init call gives up.
    virtual engine::Event<std::int64_t>& InitCallFailed() = 0;
    virtual bool ForceUpdateRequired() const = 0;
    virtual void ShowForceUpdatePopup() = 0;

    // Whether the game's own server client is installed.
    virtual bool HasOwnServer() const = 0;
    // True when the init call completes within the time-out, false when it does not.
    virtual engine::Task<bool> WaitForInitCall(double timeoutSeconds) = 0;
    // The enabled soft-update offer of the completed init call's answer, if any.
    virtual std::optional<std::vector<RewardConfig>> SoftUpdateOffer() const = 0;
    // Pushes the soft-update offer; completes when it has closed.
    virtual engine::Task<> ShowSoftUpdatePopup(std::vector<RewardConfig> rewards) = 0;
    virtual std::optional<StoredSoftUpdateReward> StoredSoftUpdate() = 0;
    virtual void ClearStoredSoftUpdate() = 0;
    virtual std::string AppVersion() const = 0;

    // The next postcard's download ended: its message over the lobby or game screen on top.
    virtual void ShowPostcardDownloadMessage(bool success, UIScreenWithoutIntent& sourceScreen) = 0;

    // Pushes the lobby over the current postcard's scene, handed the story order completed last.
    virtual IMetagameLobby* PushLobby(std::shared_ptr<Order> completedOrder) = 0;
    // Before the board: the scene's camera goes back to its rest; returns the seconds the move takes.
    virtual float ResetPostcardScenePosition() = 0;
    virtual void SetPostcardSceneInteractable(bool interactable) = 0;
    virtual bool IsAnyTutorialActive() const = 0;
};

} // namespace lumvale
