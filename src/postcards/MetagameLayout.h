#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <vector>

namespace lumvale {

class PostcardImagePresenter;

// One drawn element of a layer: its depth follows the zoom and it eases sideways by
// positionAdjustment as the view comes nearer.
class MetagameItemLayout : public engine::Component {
public:
    float itemZSpacing = 0;
    engine::Vector2 positionAdjustment;

    void SetZPosition(float zPosition, float lerp);
    void SetZPosition(float zoomAmount) { SetZPosition(itemZSpacing * zoomAmount, zoomAmount); }

private:
    engine::Vector3 initialLocalPosition_;
    bool recorded_ = false;
};

// A picture layer: spreads its elements along the view axis.
class MetagameLayerLayout : public engine::Component {
public:
    enum class Layout { Automatic = 0, Manual = 1 };

    float layerZSpacing = 0;
    Layout layout = Layout::Automatic;
    float itemZSpacing = 0;

    void SetZPosition(float zPosition, float lerp);
    void SetZPosition(float zoomAmount) { SetZPosition(layerZSpacing * zoomAmount, zoomAmount); }

private:
    std::vector<MetagameItemLayout*> items_;
    bool itemsFound_ = false;
};

// On the scene root: gives every layer its depth from the scene's zoom each frame (parallax).
class MetagameLayout : public engine::Component {
public:
    enum class Layout { Automatic = 0, Manual = 1 };

    Layout layout = Layout::Automatic;
    float layerZSpacing = -40;

    // Lays the layers out for a zoom amount (0 at the height fit or farther).
    void Apply(float zoomAmount);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    PostcardImagePresenter* presenter_ = nullptr;
    std::vector<MetagameLayerLayout*> layers_;
};

} // namespace lumvale
