/*
 * Turns an opened postcard bundle into one PostcardAssetConfig record, all or nothing. FromBundle
 * reads the description asset first, then the template and pictures it names, each looked up
 * through Resolve so that a name's form is checked before the bundle is asked. The helpers throw
 * at the first thing that does not fit; FromBundle alone catches, logs the cause and returns none,
 * so callers do not see a half-filled record.
 */
#include "postcards/PostcardAssetConfig.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace lumvale {

namespace {

// Bundle asset names are "/"-separated paths relative to the bundle; nothing that could read as
// a path out of it is taken.
bool IsPlainAssetName(const std::string& name)
{
    // Backslash and colon are refused anywhere in the name because Windows reads them as a
    // separator and a drive mark.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos
        || name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, finds an empty part and refuses the name. "a/b.png" gives "a" and "b.png", then
    // start is 8, past the size of 7, and the loop ends.
    while (start <= name.size()) {
        const auto end = std::min(name.find('/', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const orvani::BundleAsset> Resolve(orvani::AssetBundle& bundle, const std::string& name)
{
    if (!IsPlainAssetName(name))
        throw std::runtime_error(fmt::format("\"{}\" is not a plain asset name", name));
    auto asset = bundle.LoadAsset(name);
    if (!asset)
        throw std::runtime_error(fmt::format("it names \"{}\", which the bundle does not hold", name));
    return asset;
}

std::shared_ptr<engine::Sprite> LoadSprite(orvani::AssetBundle& bundle, const std::string& name)
{
    const auto asset = Resolve(bundle, name);
    // FindSprite compares the complete and incomplete sprites' names with asset names, so the
    // picture has to carry its asset name from here on.
    auto texture = engine::Texture::LoadPng(name, asset->bytes, PostcardAssetConfig::MaxImageSide);
    if (!texture)
        throw std::runtime_error(fmt::format("the picture \"{}\" does not load", name));
    return engine::Sprite::Create(std::move(texture));
}

std::string TextMember(const nlohmann::json& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        throw std::runtime_error(fmt::format("\"{}\" is missing or not text", key));
    return it->get<std::string>();
}

// The sprite names of the template's layer and object elements; a template that does not read is
// left to the scene to report.
std::vector<std::string> ElementSprites(const orvani::BundleAsset& templateAsset)
{
    std::vector<std::string> names;
    const auto scene = engine::ParseJsonOrDiscarded(templateAsset.bytes);
    if (!scene.is_object())
        return names;
    // Elements without a text "sprite" are passed over rather than refused; they simply need no
    // picture.
    const auto add = [&](const nlohmann::json& element) {
        if (element.is_object() && element.contains("sprite") && element.at("sprite").is_string())
            names.push_back(element.at("sprite").get<std::string>());
    };
    for (const auto& layer : scene.value("layers", nlohmann::json::array()))
        if (layer.is_object())
            for (const auto& element : layer.value("elements", nlohmann::json::array()))
                add(element);
    for (const auto& object : scene.value("objects", nlohmann::json::array()))
        if (object.is_object())
            add(object.value("element", nlohmann::json()));
    return names;
}

} // namespace

std::shared_ptr<engine::Sprite> PostcardAssetConfig::FindSprite(const std::string& name) const
{
    if (CompleteSprite && CompleteSprite->name == name)
        return CompleteSprite;
    if (IncompleteSprite && IncompleteSprite->name == name)
        return IncompleteSprite;
    const auto found = SceneSprites.find(name);
    return found == SceneSprites.end() ? nullptr : found->second;
}

std::optional<PostcardAssetConfig> PostcardAssetConfig::FromBundle(
    orvani::AssetBundle& bundle, const std::string& postcardId)
{
    try {
        const auto described = bundle.LoadAsset(AssetName);
        if (!described)
            throw std::runtime_error(fmt::format("it holds no \"{}\"", AssetName));
        const auto json = engine::ParseJsonOrDiscarded(described->bytes);
        if (!json.is_object())
            throw std::runtime_error(fmt::format("\"{}\" is not a JSON object", AssetName));
        // A "type" that is present but not text makes value() throw, which ends in the catch below
        // like the other mismatches.
        if (json.value("type", std::string()) != AssetType)
            throw std::runtime_error(fmt::format("\"{}\" is not of type \"{}\"", AssetName, AssetType));
        PostcardAssetConfig config;
        config.Id = TextMember(json, "id");
        // Keeps a well-formed bundle of another postcard from being shown under this id.
        if (config.Id != postcardId)
            throw std::runtime_error(fmt::format("it describes the postcard \"{}\"", config.Id));
        config.Template = TextMember(json, "template");
        config.TemplateAsset = Resolve(bundle, config.Template);
        config.CompleteSprite = LoadSprite(bundle, TextMember(json, "complete_sprite"));
        config.IncompleteSprite = LoadSprite(bundle, TextMember(json, "incomplete_sprite"));
        // Runs after the two main pictures are set, so FindSprite spares a second load when an
        // element reuses one of them or repeats an earlier name. One element picture that does not
        // load rejects the whole postcard.
        for (const auto& name : ElementSprites(*config.TemplateAsset))
            if (!config.FindSprite(name))
                config.SceneSprites.emplace(name, LoadSprite(bundle, name));
        return config;
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format(
            "The bundle \"{}\" holds no art of the postcard \"{}\": {}", bundle.Name(), postcardId, error.what()));
        return std::nullopt;
    }
}

} // namespace lumvale
