/*
 * Turns a JSON scene description into a checked PostcardSceneDescription, or into nothing when a
 * field is faulty. Parse calls Read, which goes through the scene's settings, then its layers,
 * then its objects, each object in the JSON being wrapped in a Reader that knows its path for
 * error messages. Absent members keep their defaults, while a present but wrong one throws and
 * abandons the whole scene. Parse turns that exception into one log line, and Placeholder supplies
 * a scene that needs no input.
 */
#include "postcards/PostcardSceneDescription.h"

#include "platform/core/Log.h"
#include "screenkit/Theme.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace lumvale {

namespace {

using nlohmann::json;

// Derives from std::runtime_error so that the one catch in Parse takes it together with whatever
// the JSON library or hasSprite may throw.
struct Faulty : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads optional members of one object, refusing anything of the wrong type or out of range.
class Reader {
public:
    // Keeps a reference to the object, so the JSON must outlive the Reader. The type check sits in
    // the body because Fail needs path_ to be set already.
    Reader(const json& object, std::string path)
        : object_(object)
        , path_(std::move(path))
    {
        if (!object_.is_object())
            Fail("is not an object");
    }

    // The message is the path followed by the reason, as in "layer 2.layout is not a text". Being
    // noreturn, it lets callers carry on after a failed check without a return of their own.
    [[noreturn]] void Fail(const std::string& why) const { throw Faulty(fmt::format("{} {}", path_, why)); }
    // Null means the key is absent. A key written with a JSON null is still found, so it fails the
    // reader's type check instead of taking the default.
    const json* Find(const char* key) const
    {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    std::string Path(const char* key) const { return path_ + "." + key; }

    float Number(const char* key, float fallback, float low, float high) const
    {
        const auto* value = Find(key);
        if (!value)
            return fallback;
        // The throwaway Reader gets an empty object, which passes its constructor's check, so that
        // Fail can report the path of the member and not that of its parent. The other readers
        // below do the same.
        if (!value->is_number())
            Reader(json::object(), Path(key)).Fail("is not a number");
        // Compared as a double before narrowing, so a value too large for a float is refused and
        // not converted. Both limits are allowed. The fallback is returned earlier and is not
        // checked against them.
        const double number = value->get<double>();
        if (!std::isfinite(number) || number < low || number > high)
            Reader(json::object(), Path(key)).Fail(fmt::format("is outside {} to {}", low, high));
        return static_cast<float>(number);
    }
    int Integer(const char* key, int fallback, int low, int high) const
    {
        const auto* value = Find(key);
        if (!value)
            return fallback;
        // The type test comes first, then the range test in 64 bits, so the later get<int> cannot
        // cut off a large value. A number written as 3.0 is a floating-point value in JSON terms
        // here and is refused, even though it is whole.
        if (!value->is_number_integer() || value->get<std::int64_t>() < low || value->get<std::int64_t>() > high)
            Reader(json::object(), Path(key)).Fail(fmt::format("is not a whole number from {} to {}", low, high));
        return value->get<int>();
    }
    std::string Text(const char* key, std::string fallback = {}) const
    {
        const auto* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_string())
            Reader(json::object(), Path(key)).Fail("is not a text");
        return value->get<std::string>();
    }
    std::vector<float> Numbers(const json& value, const std::string& path, std::size_t count) const
    {
        // The exact count is what lets callers index the result without checking: a list of three
        // fails where two are wanted. Faulty is thrown directly because path already names the
        // member.
        if (!value.is_array() || value.size() != count)
            throw Faulty(fmt::format("{} is not a list of {} numbers", path, count));
        std::vector<float> numbers;
        for (const auto& entry : value) {
            if (!entry.is_number() || !std::isfinite(entry.get<double>()) || std::abs(entry.get<double>()) > 1e6)
                throw Faulty(fmt::format("{} holds a value that is not a finite number", path));
            numbers.push_back(entry.get<float>());
        }
        return numbers;
    }
    std::optional<engine::Vector2> Vector2(const char* key) const
    {
        const auto* value = Find(key);
        if (!value)
            return std::nullopt;
        const auto n = Numbers(*value, Path(key), 2);
        return engine::Vector2 { n[0], n[1] };
    }
    std::optional<engine::Vector3> Vector3(const char* key) const
    {
        const auto* value = Find(key);
        if (!value)
            return std::nullopt;
        const auto n = Numbers(*value, Path(key), 3);
        return engine::Vector3 { n[0], n[1], n[2] };
    }
    // Gives a pointer into the caller's JSON, not a copy. The limit itself is allowed, so 64
    // layers pass and 65 fail, and an empty list passes too.
    const json* List(const char* key, std::size_t limit) const
    {
        const auto* value = Find(key);
        if (!value)
            return nullptr;
        if (!value->is_array())
            Reader(json::object(), Path(key)).Fail("is not a list");
        if (value->size() > limit)
            Reader(json::object(), Path(key)).Fail(fmt::format("holds more than {} entries", limit));
        return value;
    }
    bool Manual(const char* key) const
    {
        const auto layout = Text(key, "automatic");
        if (layout != "automatic" && layout != "manual")
            Reader(json::object(), Path(key)).Fail("is neither \"automatic\" nor \"manual\"");
        return layout == "manual";
    }

private:
    const json& object_;
    std::string path_;
};

// The bound for z spacings in either direction, the same size as the one Numbers puts on
// coordinates.
constexpr float Far = 1e6f;

SceneElementDescription ReadElement(
    const json& value, const std::string& path, const std::function<bool(const std::string&)>& hasSprite)
{
    const Reader read(value, path);
    SceneElementDescription element;
    element.Sprite = read.Text("sprite");
    // Plain asset names of the scene's own bundle only.
    if (!element.Sprite.empty()
        && (element.Sprite.find_first_of("/\\") != std::string::npos || element.Sprite == "." || element.Sprite == ".."
            || !hasSprite(element.Sprite)))
        read.Fail(fmt::format("names the sprite \"{}\", which is not an asset of its bundle", element.Sprite));
    if (const auto* color = read.Find("color")) {
        // A colour that is not a string ends up as nullopt as well, so it shares the failure of a
        // string that cannot be parsed.
        const auto parsed = color->is_string() ? engine::Color::Parse(color->get<std::string>()) : std::nullopt;
        if (!parsed)
            read.Fail("has a colour that does not read");
        element.Color = *parsed;
    }
    element.Position = read.Vector2("position").value_or(engine::Vector2 {});
    // An absent size falls back to the element's own 100 by 100. A size such as [100, 0] is
    // refused by the check that follows.
    element.Size = read.Vector2("size").value_or(element.Size);
    if (element.Size.x <= 0 || element.Size.y <= 0)
        read.Fail("has a size that is not positive");
    element.ItemZSpacing = read.Number("item_z_spacing", 0, -Far, Far);
    element.PositionAdjustment = read.Vector2("position_adjustment").value_or(engine::Vector2 {});
    return element;
}

SceneObjectDescription ReadObject(
    const json& value, const std::string& path, int layers, const std::function<bool(const std::string&)>& hasSprite)
{
    const Reader read(value, path);
    SceneObjectDescription object;
    object.Id = read.Text("id");
    const auto type = read.Text("item_type", "starts_invisible_and_gets_added");
    if (type != "starts_invisible_and_gets_added" && type != "starts_visible_and_gets_removed")
        read.Fail(fmt::format("has the unknown item type \"{}\"", type));
    object.StartsVisibleAndGetsRemoved = type == "starts_visible_and_gets_removed";
    // Layers are numbered from 0, so three layers allow 0 to 2. Read refuses a scene without
    // layers before it gets here, and the max keeps the upper limit from dropping below the lower
    // one in any case.
    object.Layer = read.Integer("layer", 0, 0, std::max(0, layers - 1));
    if (const auto* element = read.Find("element"))
        object.Element = ReadElement(*element, read.Path("element"), hasSprite);
    // These two stay empty when absent instead of becoming zero, since the scene factory creates
    // the marker and the button point just for objects that have them.
    object.Marker = read.Vector3("marker");
    object.OrderButtonPoint = read.Vector2("order_button_point");
    // One or two points are accepted here. The factory then builds the object without a collider,
    // outline mesh or sparkles.
    if (const auto* outline = read.List("outline", PostcardSceneDescription::MaxPolygonPoints))
        for (const auto& point : *outline) {
            const auto n = read.Numbers(point, read.Path("outline"), 2);
            object.Outline.push_back({ n[0], n[1] });
        }
    return object;
}

// The freshly made scene supplies the fallbacks, so the defaults live in the struct alone and
// changing one there changes it here.
PostcardSceneDescription Read(const json& value, const std::function<bool(const std::string&)>& hasSprite)
{
    const Reader read(value, "the scene");
    PostcardSceneDescription scene;
    if (const auto* dimensions = read.Find("dimensions")) {
        // The order matters: array and length come before indexing, and the integer test before
        // get. The upper limit also guarantees that the later conversion to int fits.
        if (!dimensions->is_array() || dimensions->size() != 2 || !(*dimensions)[0].is_number_integer()
            || !(*dimensions)[1].is_number_integer() || (*dimensions)[0].get<std::int64_t>() < 1
            || (*dimensions)[1].get<std::int64_t>() < 1 || (*dimensions)[0].get<std::int64_t>() > 16384
            || (*dimensions)[1].get<std::int64_t>() > 16384)
            read.Fail("has dimensions that are not two whole numbers from 1 to 16384");
        scene.Dimensions = { (*dimensions)[0].get<int>(), (*dimensions)[1].get<int>() };
    }
    scene.FieldOfView = read.Number("field_of_view", scene.FieldOfView, 1, 179);
    scene.BlurRadial = read.Integer("blur_radial", scene.BlurRadial, 0, 100);
    scene.ZoomOnScreenEnter = read.Number("zoom_on_screen_enter", scene.ZoomOnScreenEnter, 0.01f, 100);
    scene.MaxZoomInZ = read.Number("max_zoom_in_z", scene.MaxZoomInZ, 0.01f, 1);
    scene.ZoomSpeed = read.Number("zoom_speed", scene.ZoomSpeed, 0, 10000);
    // One upper limit shared by the times and delays below.
    constexpr float Long = 60;
    scene.FocusMoveTime = read.Number("focus_move_time", scene.FocusMoveTime, 0, Long);
    scene.FocusZoomTime = read.Number("focus_zoom_time", scene.FocusZoomTime, 0, Long);
    scene.TouchMoveTime = read.Number("touch_move_time", scene.TouchMoveTime, 0, Long);
    scene.TouchZoomTime = read.Number("touch_zoom_time", scene.TouchZoomTime, 0, Long);
    scene.CompleteMoveTime = read.Number("complete_move_time", scene.CompleteMoveTime, 0, Long);
    scene.CompleteZoomTime = read.Number("complete_zoom_time", scene.CompleteZoomTime, 0, Long);
    scene.DelayBeforeSequenceStart
        = read.Number("delay_before_sequence_start", scene.DelayBeforeSequenceStart, 0, Long);
    scene.DelayBeforeItemAnimation
        = read.Number("delay_before_item_animation", scene.DelayBeforeItemAnimation, 0, Long);
    scene.DelayAfterItemAnimation = read.Number("delay_after_item_animation", scene.DelayAfterItemAnimation, 0, Long);
    scene.ManualLayout = read.Manual("layout");
    scene.LayerZSpacing = read.Number("layer_z_spacing", scene.LayerZSpacing, -Far, Far);
    if (const auto* layers = read.List("layers", PostcardSceneDescription::MaxLayers))
        for (std::size_t k = 0; k < layers->size(); ++k) {
            const auto path = fmt::format("layer {}", k);
            const Reader layerRead((*layers)[k], path);
            SceneLayerDescription layer;
            layer.Manual = layerRead.Manual("layout");
            layer.LayerZSpacing = layerRead.Number("layer_z_spacing", 0, -Far, Far);
            layer.ItemZSpacing = layerRead.Number("item_z_spacing", 0, -Far, Far);
            if (const auto* elements = layerRead.List("elements", PostcardSceneDescription::MaxObjects))
                for (std::size_t j = 0; j < elements->size(); ++j)
                    layer.Elements.push_back(
                        ReadElement((*elements)[j], fmt::format("{} element {}", path, j), hasSprite));
            scene.Layers.push_back(std::move(layer));
        }
    // Catches both an absent and an empty list. It has to come before the objects, whose layer
    // numbers are checked against the number of layers read.
    if (scene.Layers.empty())
        read.Fail("has no layers");
    if (const auto* objects = read.List("objects", PostcardSceneDescription::MaxObjects))
        for (std::size_t i = 0; i < objects->size(); ++i)
            scene.Objects.push_back(ReadObject(
                (*objects)[i], fmt::format("object {}", i), static_cast<int>(scene.Layers.size()), hasSprite));
    return scene;
}

} // namespace

std::optional<PostcardSceneDescription> PostcardSceneDescription::Parse(
    const nlohmann::json& json, const std::function<bool(const std::string&)>& hasSprite)
{
    // Read fills a local scene, so a failure halfway leaves nothing partly built for the caller.
    try {
        return Read(json, hasSprite);
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("Postcard scene: {}; a placeholder scene is shown", error.what()));
        return std::nullopt;
    }
}

PostcardSceneDescription PostcardSceneDescription::Placeholder()
{
    PostcardSceneDescription scene;
    SceneLayerDescription layer;
    SceneElementDescription picture;
    picture.Color = Theme::Palette::Ground();
    // The rectangle takes the default dimensions, 1080 by 1440, so it follows any change to them.
    // With no sprite named it is drawn as a plain tinted rectangle.
    picture.Size = { static_cast<float>(scene.Dimensions[0]), static_cast<float>(scene.Dimensions[1]) };
    layer.Elements.push_back(picture);
    scene.Layers.push_back(std::move(layer));
    return scene;
}

} // namespace lumvale
