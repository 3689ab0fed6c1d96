#pragma once

#include "platform/core/Task.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Transform;
} // namespace engine

namespace lumvale {

class IHudScreens;
class IItemScreens;
class OrvaniButton;

// The game screen's bottom bar: back to the lobby, the album, and the shop on its own first tab.
class UIBottomBar : public engine::Component {
public:
    // In front of the tutorial overlay while a tutorial waits on the lobby button.
    static constexpr int TutorialSortingOrder = 32767;
    static constexpr const char* TutorialSortingLayer = "UITutorial";

    static UIBottomBar& Build(engine::Transform& parent);

    OrvaniButton* metagameButton = nullptr;
    OrvaniButton* shopButton = nullptr;
    OrvaniButton* albumButton = nullptr;
    // The game screen's return to the lobby.
    std::function<void()> backToLobby;

    void Initialize(IItemScreens& shopScreens, IHudScreens& screens);

    void OnMetagameClick();
    void OnShopClick();
    void OnAlbumClick();

    // The lobby button, lifted above the tutorial overlay, completes the task when pressed.
    void TrackMetagameClick(std::shared_ptr<engine::TaskCompletionSource<bool>> task);
    void ClearMetagameTrack();

private:
    void ClearMetagameListener();

    IItemScreens* shopScreens_ = nullptr;
    IHudScreens* screens_ = nullptr;
    std::optional<std::uint64_t> metagameClickHandler_;
};

} // namespace lumvale
