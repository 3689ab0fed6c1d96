/*
 * Turns the zoom of a postcard scene into depth for its layers and their items. Each frame
 * LateUpdate hands the presenter's zoom to Apply, which places each layer, and the layer then
 * places its items. Layers and items are looked up once and kept, so children added later are not
 * moved.
 */
#include "postcards/MetagameLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "postcards/PostcardImagePresenter.h"

#include <cmath>
#include <numbers>

namespace lumvale {

void MetagameItemLayout::SetZPosition(float zPosition, float lerp)
{
    auto& transform = GetTransform();
    if (!recorded_) {
        // Taken once, before the first move, so the eased offset starts from the same place each
        // frame and does not add up.
        initialLocalPosition_ = transform.LocalPosition();
        recorded_ = true;
    }
    // The ease starts slowly: lerp 0.5 gives about 0.29 of the adjustment, lerp 1 gives all of it.
    const float ease = 1.0f - std::cos(lerp * std::numbers::pi_v<float> / 2.0f);
    transform.SetLocalPosition({ initialLocalPosition_.x + positionAdjustment.x * ease,
        initialLocalPosition_.y + positionAdjustment.y * ease, zPosition * lerp });
}

void MetagameLayerLayout::SetZPosition(float zPosition, float lerp)
{
    auto& transform = GetTransform();
    const auto local = transform.LocalPosition();
    transform.SetLocalPosition({ local.x, local.y, zPosition });
    if (!itemsFound_) {
        items_ = GetComponentsInChildren<MetagameItemLayout>();
        itemsFound_ = true;
    }
    for (std::size_t j = 0; j < items_.size(); ++j) {
        auto& item = *items_[j];
        const float z = layout == Layout::Manual ? item.itemZSpacing * lerp : static_cast<float>(j) * itemZSpacing;
        item.SetZPosition(z, lerp);
    }
}

void MetagameLayout::Awake()
{
    presenter_ = GetComponent<PostcardImagePresenter>();
    layers_ = GetComponentsInChildren<MetagameLayerLayout>();
}

void MetagameLayout::Apply(float zoomAmount)
{
    for (std::size_t k = 0; k < layers_.size(); ++k) {
        auto& layer = *layers_[k];
        // In Automatic, with spacing -40 and zoom 0.5, layer 0 stays at 0 and layer 2 goes to -40.
        const float z = layout == Layout::Manual ? layer.layerZSpacing * zoomAmount
                                                 : static_cast<float>(k) * layerZSpacing * zoomAmount;
        layer.SetZPosition(z, zoomAmount);
    }
}

void MetagameLayout::LateUpdate()
{
    if (presenter_)
        Apply(presenter_->ZoomValue());
}

} // namespace lumvale
