#pragma once

#include "hud/UIResourcePresenter.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
class Label;
} // namespace engine

namespace lumvale {

// The energy counter: below capacity it shows the seconds to the next point and the tick's
// progress, refreshed every frame without allocating.
class UIResourcePresenterEnergy : public UIResourcePresenter {
public:
    engine::Image* fillIcon = nullptr;
    engine::Label* timerText = nullptr;
    float timerMonospaceValue = 16;
    engine::GameObject* timerContainer = nullptr;

    void InitializeAsResource(PlayerModel::Resource& resource, ResourceType type, ItemCollectionConfig& itemCollection,
        ResourceController& resourceController, PlayerModel& playerModel) override;
    void OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue) override;

    void SetTimerText(std::int64_t seconds);
    void SetProgress(float value);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTimerFor(std::int32_t value);

    std::string monospaceStartTag_;
    std::string timerBuilder_;
};

} // namespace lumvale
