#pragma once

#include "platform/render/Color.h"
#include "platform/scene/VectorMath.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// One drawn picture of a layer or a prop: a bundle sprite, or a plain tinted rectangle without one.
struct SceneElementDescription {
    std::string Sprite;
    engine::Color Color = engine::Color::White();
    engine::Vector2 Position;
    engine::Vector2 Size { 100, 100 };
    float ItemZSpacing = 0;
    engine::Vector2 PositionAdjustment;
};

struct SceneLayerDescription {
    bool Manual = false;
    float LayerZSpacing = 0;
    float ItemZSpacing = 0;
    std::vector<SceneElementDescription> Elements;
};

// A prop that appears or goes away with the story.
struct SceneObjectDescription {
    std::string Id;
    bool StartsVisibleAndGetsRemoved = false;
    int Layer = 0;
    SceneElementDescription Element;
    std::optional<engine::Vector3> Marker;
    std::optional<engine::Vector2> OrderButtonPoint;
    // The prop's outline, from which its sparkles emit.
    std::vector<engine::Vector2> Outline;
};

// The scene template a postcard's art names: sizes, camera, timings, layers and their elements,
// and the props. Read from a bundle, so every field is checked before anything is built.
struct PostcardSceneDescription {
    static constexpr int MaxLayers = 64;
    static constexpr int MaxObjects = 256;
    static constexpr int MaxPolygonPoints = 64;

    std::array<int, 2> Dimensions { 1080, 1440 };
    float FieldOfView = 60;
    int BlurRadial = 5;
    float ZoomOnScreenEnter = 0.95f;
    float MaxZoomInZ = 0.5f;
    float ZoomSpeed = 250;
    float FocusMoveTime = 0.4f, FocusZoomTime = 0.4f;
    float TouchMoveTime = 0.1f, TouchZoomTime = 0.15f;
    float CompleteMoveTime = 0.6f, CompleteZoomTime = 0.6f;
    float DelayBeforeSequenceStart = 0.3f, DelayBeforeItemAnimation = 1, DelayAfterItemAnimation = 1;
    bool ManualLayout = false;
    float LayerZSpacing = -40;
    std::vector<SceneLayerDescription> Layers;
    std::vector<SceneObjectDescription> Objects;

    // The description, or none with one error line when any field is faulty. hasSprite tells
    // whether a sprite name is an asset of the scene's own bundle.
    static std::optional<PostcardSceneDescription> Parse(
        const nlohmann::json& json, const std::function<bool(const std::string&)>& hasSprite);
    // What shows in place of a faulty description: one plain layer the picture's size.
    static PostcardSceneDescription Placeholder();
};

} // namespace lumvale
