/*
 * Builds the object tree of a postcard scene from its description: a camera, a container with one
 * object per layer, the pictures and props on those layers, and a foreground above them. Draw
 * order comes from sorting numbers worked out per layer, while depth is left to the layout
 * components, which are given the spacings. The root stays inactive while Create adds components
 * and links them to the presenter. Initialize then hands over the postcard and cutscenes, and
 * activating the root comes last.
 */
#include "postcards/PostcardSceneFactory.h"

#include "hud/PolygonShapeToMesh.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Gradient.h"
#include "platform/anim/ParticleRenderers.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "postcards/MetagameItemPositionMarker.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/MetagameLayout.h"
#include "postcards/ParallelGaussianBlur.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneInput.h"
#include "screenkit/Theme.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace lumvale {

namespace {

// Sorting orders: each layer owns a band, so later layers draw over earlier ones, and all of them
// lie below the canvases the lobby draws over the scene.
constexpr int LayerOrderBand = 1000;
constexpr int SceneOrderBase = -1000000;

// A single white pixel shared by all pictures without a sprite of their own. ~0u sets every bit,
// so colour and alpha are both full and the renderer's colour shows unchanged.
const std::shared_ptr<engine::Sprite>& WhiteSprite()
{
    static const auto sprite
        = engine::Sprite::Create(std::make_shared<engine::Texture>("white", 1, 1, std::vector<std::uint32_t> { ~0u }));
    return sprite;
}

std::shared_ptr<engine::AnimationClip> Clip(const char* json)
{
    return engine::AnimationClip::FromJson(nlohmann::json::parse(json));
}

// The props' transitions: pop in with an overshoot, shrink away and switch off.
struct PropClips {
    // The paths in these clips are the names of the prop's children, "Main" from AddObject and
    // "Sparkles" from AddSparkles, so renaming a child means changing the clips too. The scale
    // passes 1.15 at 0.3 before settling at 1, and the sparkles go on at the very start.
    std::shared_ptr<engine::AnimationClip> open = Clip(R"({"name": "PropOpen", "length": 0.45, "curves": [
        {"path": "Main", "property": "scale", "keys": [{"time": 0, "value": [0, 0, 1]},
            {"time": 0.3, "value": [1.15, 1.15, 1]}, {"time": 0.45, "value": [1, 1, 1]}]},
        {"path": "Sparkles", "property": "active", "keys": [{"time": 0, "value": true}]}]})");
    std::shared_ptr<engine::AnimationClip> idle = Clip(R"({"name": "PropIdle", "length": 0.1, "curves": [
        {"path": "Main", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.1, "value": [1, 1, 1]}]}]})");
    std::shared_ptr<engine::AnimationClip> close = Clip(R"({"name": "PropClose", "length": 0.35, "curves": [
        {"path": "Main", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
            {"time": 0.1, "value": [1.1, 1.1, 1]}, {"time": 0.35, "value": [0, 0, 1]}]},
        {"path": "Sparkles", "property": "active", "keys": [{"time": 0, "value": true}]}]})");
    // Switches off "Main" alone, so the prop object that carries the presenter and the Animation
    // stays active.
    std::shared_ptr<engine::AnimationClip> off = Clip(R"({"name": "PropOff", "length": 0.01, "curves": [
        {"path": "Main", "property": "active", "keys": [{"time": 0, "value": false}]}]})");
};

// The clips are parsed on the first call and the same objects are then shared by all props, so
// changing a clip through one prop would change it for the others.
const PropClips& Clips()
{
    static const PropClips clips;
    return clips;
}

void AddPicture(engine::GameObject& object, const SceneElementDescription& element, int order,
    const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprites)
{
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    // White stands in both for an element that names no sprite and for a name the lookup returns
    // null for. Either way the element keeps its colour and size.
    auto sprite = element.Sprite.empty() ? nullptr : sprites(element.Sprite);
    renderer.sprite = sprite ? sprite : WhiteSprite();
    renderer.color = element.Color;
    // Sliced drawing goes with the explicit size below, which lets even the one-pixel white sprite
    // fill the whole rectangle.
    renderer.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    renderer.size = element.Size;
    renderer.sortingOrder = order;
}

engine::GameObject& AddElement(engine::Transform& layer, const SceneElementDescription& element, int order,
    const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprites, const std::string& name)
{
    auto& object = engine::GameObject::Create(name, &layer);
    // The position holds x and y only. Depth starts at 0, and the z spacing goes to the layout
    // component instead.
    object.GetTransform().SetLocalPosition({ element.Position.x, element.Position.y, 0 });
    auto& layout = object.AddComponent<MetagameItemLayout>();
    layout.itemZSpacing = element.ItemZSpacing;
    layout.positionAdjustment = element.PositionAdjustment;
    AddPicture(object, element, order, sprites);
    return object;
}

// One burst of golden sparkles, switched on by the prop's clips; the reveal sets its shape.
void AddSparkles(engine::GameObject& prop, int order)
{
    auto& object = engine::GameObject::Create("Sparkles", &prop.GetTransform());
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.main.duration = 1;
    particles.main.loop = false;
    particles.main.startLifetime = { 0.5f, 1.0f };
    particles.main.startSpeed = { 20, 70 };
    particles.main.startSize = { 10, 22 };
    particles.main.startColor = Theme::Palette::Sparkle();
    // With the steady rate at 0, the particles come from the burst alone.
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = { { 0, 28, 1, 0.01f } };
    particles.colorOverLifetime.enabled = true;
    // The white key leaves the start colour as it is, and the alpha keys hold full opacity for the
    // first 60 percent of a particle's life before fading it to nothing at the end.
    particles.colorOverLifetime.color
        = engine::Gradient({ { 0, engine::Color::White() } }, { { 0, 1 }, { 0.6f, 1 }, { 1, 0 } });
    object.AddComponent<engine::ParticleSystemRenderer>().sortingOrder = order + 1;
    // Starts switched off so that the burst waits for the open or close clip to activate this
    // object.
    object.SetActive(false);
}

void AddObject(engine::Transform& layer, engine::Transform& root, const SceneObjectDescription& description, int order,
    const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprites)
{
    auto& object = engine::GameObject::Create("Prop " + description.Id, &layer);
    object.GetTransform().SetLocalPosition({ description.Element.Position.x, description.Element.Position.y, 0 });
    auto& layout = object.AddComponent<MetagameItemLayout>();
    layout.itemZSpacing = description.Element.ItemZSpacing;
    layout.positionAdjustment = description.Element.PositionAdjustment;
    object.AddComponent<engine::Animation>();
    // The picture sits on a child so that the clips can scale it or switch it off without touching
    // the prop's own transform, which carries its place in the layer.
    auto& main = engine::GameObject::Create("Main", &object.GetTransform());
    AddPicture(main, description.Element, order, sprites);
    auto& presenter = object.AddComponent<MetagameItemPresenter>();
    // A polygon needs at least three points. With fewer, the prop gets no collider, outline mesh
    // or sparkles, but is otherwise complete.
    if (description.Outline.size() >= 3) {
        object.AddComponent<engine::PolygonCollider2D>().points = description.Outline;
        presenter.shapeOutline = &object.AddComponent<PolygonShapeToMesh>();
        AddSparkles(object, order);
    }
    presenter.Id = description.Id;
    presenter.itemType = description.StartsVisibleAndGetsRemoved
        ? MetagameItemPresenter::ItemType::StartsVisibleAndGetsRemoved
        : MetagameItemPresenter::ItemType::StartsInvisibleAndGetsAdded;
    presenter.mainContainer = &main;
    presenter.openAnimation = Clips().open;
    presenter.idleAnimation = Clips().idle;
    presenter.closeAnimation = Clips().close;
    presenter.offAnimation = Clips().off;
    if (description.Marker) {
        // Under the scene root, not the container: the marker names a fixed container position.
        auto& marker = engine::GameObject::Create("Marker " + description.Id, &root);
        marker.GetTransform().SetLocalPosition(*description.Marker);
        presenter.postcardContainerPositionMarker = &marker.AddComponent<MetagameItemPositionMarker>();
    }
    if (description.OrderButtonPoint) {
        // A child of the prop and not of "Main", so it moves with the prop but is not scaled or
        // switched off by the clips.
        auto& point = engine::GameObject::Create("OrderButtonPoint", &object.GetTransform());
        point.GetTransform().SetLocalPosition({ description.OrderButtonPoint->x, description.OrderButtonPoint->y, 0 });
        presenter.orderButtonPoint = &point.GetTransform();
    }
}

// Copies the settings that belong to the presenter. Field of view, blur radius, layout mode and
// layer spacing go to other components and are set in Create. A new presenter setting needs a line
// here to take effect.
void ApplySettings(PostcardImagePresenter& presenter, const PostcardSceneDescription& scene)
{
    presenter.postcardDimensions = scene.Dimensions;
    presenter.zoomOnScreenEnter = scene.ZoomOnScreenEnter;
    presenter.maxZoomInZ = scene.MaxZoomInZ;
    presenter.zoomSpeed = scene.ZoomSpeed;
    presenter.focusOnOrderMoveTime = scene.FocusMoveTime;
    presenter.focusOnOrderZoomTime = scene.FocusZoomTime;
    presenter.playerTouchMoveTime = scene.TouchMoveTime;
    presenter.playerTouchZoomTime = scene.TouchZoomTime;
    presenter.orderCompleteMoveTime = scene.CompleteMoveTime;
    presenter.orderCompleteZoomTime = scene.CompleteZoomTime;
    presenter.delayBeforeSequenceStart = scene.DelayBeforeSequenceStart;
    presenter.delayBeforeItemAnimation = scene.DelayBeforeItemAnimation;
    presenter.delayAfterItemAnimation = scene.DelayAfterItemAnimation;
}

} // namespace

PostcardSceneFactory::PostcardSceneFactory(Services services)
    : services_(services)
{
    // Checked once here because Create dereferences the cutscenes and passes the camera target on
    // without testing either.
    if (!services_.cutscenes || !services_.cameraTarget)
        throw std::invalid_argument("PostcardSceneFactory needs the cutscenes and a camera target");
}

PostcardImagePresenter& PostcardSceneFactory::Create(std::shared_ptr<const Postcard> postcard,
    const PostcardSceneDescription& scene,
    const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprites) const
{
    auto& root = engine::GameObject::Create("PostcardScene");
    // Built inactive, so every component sees its fields set when it wakes.
    root.SetActive(false);
    auto& cameraObject = engine::GameObject::Create("MetagameCamera", &root.GetTransform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The layers are spaced along z, and only a perspective view makes that distance show as a
    // difference in size and movement.
    camera.orthographic = false;
    camera.cullingRoot = &root.GetTransform();
    camera.fieldOfView = scene.FieldOfView;
    camera.farClipPlane = 100000;
    camera.SetPixelSize(services_.screenWidth, services_.screenHeight);

    auto& container = engine::GameObject::Create("PostcardContainer", &root.GetTransform());
    for (std::size_t k = 0; k < scene.Layers.size(); ++k) {
        const auto& description = scene.Layers[k];
        auto& layer = engine::GameObject::Create("Layer " + std::to_string(k), &container.GetTransform());
        auto& layout = layer.AddComponent<MetagameLayerLayout>();
        layout.layout
            = description.Manual ? MetagameLayerLayout::Layout::Manual : MetagameLayerLayout::Layout::Automatic;
        layout.layerZSpacing = description.LayerZSpacing;
        layout.itemZSpacing = description.ItemZSpacing;
        // Layer 2 starts at -1000000 + 2 * 1000 = -998000. Elements count up from there and props
        // from 500 above it, so props draw over the elements of their layer. With at most 256 of
        // each, the highest order used is 756, a prop's sparkles, which stays inside the band.
        // Raising MaxObjects above 499 would let sparkles reach the next layer.
        const int band = SceneOrderBase + static_cast<int>(k) * LayerOrderBand;
        for (std::size_t j = 0; j < description.Elements.size(); ++j)
            AddElement(layer.GetTransform(), description.Elements[j], band + static_cast<int>(j), sprites,
                "Element " + std::to_string(j));
        // The index i counts through the whole scene, so props on the same layer keep their listed
        // order. A prop whose layer number matches no layer would simply not be built.
        for (std::size_t i = 0; i < scene.Objects.size(); ++i)
            if (scene.Objects[i].Layer == static_cast<int>(k))
                AddObject(layer.GetTransform(), root.GetTransform(), scene.Objects[i],
                    band + LayerOrderBand / 2 + static_cast<int>(i), sprites);
    }
    auto& foregroundObject = engine::GameObject::Create("Foreground", &container.GetTransform());
    foregroundObject.GetTransform().SetLocalPosition({ 0, 0, -1 });
    auto& foreground = foregroundObject.AddComponent<engine::SpriteRenderer>();
    foreground.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    foreground.size = { static_cast<float>(scene.Dimensions[0]), static_cast<float>(scene.Dimensions[1]) };
    // One band past the last layer: with three layers this is -997000, above anything the layer
    // starting at -998000 can use.
    foreground.sortingOrder = SceneOrderBase + static_cast<int>(scene.Layers.size()) * LayerOrderBand;

    auto& presenter = root.AddComponent<PostcardImagePresenter>();
    ApplySettings(presenter, scene);
    // Created without a parent, so unlike the other objects here it is not part of the inactive
    // tree and does not move with the root.
    presenter.target = &engine::GameObject::Create("PostcardTarget").GetTransform();
    presenter.metagameCamera = &camera;
    presenter.postcardContainer = &container.GetTransform();
    presenter.foreground = &foreground;
    presenter.cameraTarget = services_.cameraTarget;
    auto& drag = root.AddComponent<engine::BoxCollider2D>();
    // The whole view at any zoom the limits allow.
    drag.size = { static_cast<float>(scene.Dimensions[0]) * 8, static_cast<float>(scene.Dimensions[1]) * 8 };
    presenter.dragCollider = &drag;
    auto& blur = root.AddComponent<ParallelGaussianBlur>();
    blur.Radial = scene.BlurRadial;
    presenter.parallelGaussianBlur = &blur;
    // This mode and spacing apply to the scene as a whole. Each layer has its own mode and
    // spacings, set in the loop above.
    auto& layout = root.AddComponent<MetagameLayout>();
    layout.layout = scene.ManualLayout ? MetagameLayout::Layout::Manual : MetagameLayout::Layout::Automatic;
    layout.layerZSpacing = scene.LayerZSpacing;

    root.AddComponent<PostcardSceneInput>().presenter = &presenter;
    // Comes after the presenter's links and settings are in place and before the root is
    // activated, so the presenter already has its postcard when it wakes.
    presenter.Initialize(std::move(postcard), *services_.cutscenes);
    root.SetActive(true);
    return presenter;
}

} // namespace lumvale
