// postcardart <postcard folder> <bundle folder> <preview folder>: copies the postcard's source
// files into the bundle folder and draws the pictures its "postcard.json" describes under "art":
// the backdrop (the place before any order) as the incomplete picture, each scene element's
// picture, and the complete picture, the backdrop with every element the finished scene shows laid
// where its template puts it. The previews "polaroid.png" (complete) and "logo.png" (the backdrop,
// darkened) go into the preview folder.

#include "Painter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Picture pixels per scene unit: the backdrop and the complete picture are soft shapes and sky,
// enough at half scale; the props are what a player looks at, so they keep a pixel per unit (the
// emoji pictures are about that size), sharp on a phone.
constexpr float Scale = 0.5f;
constexpr float PropScale = 1.0f;

json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

struct Placed {
    std::string sprite;
    float x, y, width, height; // scene units, centre with y up
    bool prop; // an object of the story, not a layer's element
};

// The sprite elements of the scene, back to front; finished: without the objects that start visible
// and are removed.
std::vector<Placed> SceneElements(const json& scene, const std::string& backdrop, bool finished)
{
    std::vector<Placed> placed;
    const auto add = [&](const json& element, bool prop) {
        const auto sprite = element.value("sprite", "");
        if (sprite.empty() || sprite == backdrop)
            return;
        const auto position = element.value("position", std::vector<float> { 0, 0 });
        const auto size = element.at("size").get<std::vector<float>>();
        placed.push_back({ sprite, position.at(0), position.at(1), size.at(0), size.at(1), prop });
    };
    const auto& layers = scene.at("layers");
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        for (const auto& element : layers[layer].at("elements"))
            add(element, false);
        for (const auto& object : scene.value("objects", json::array()))
            if (object.at("layer").get<std::size_t>() == layer
                && (!finished || object.value("item_type", "") != "starts_visible_and_gets_removed"))
                add(object.at("element"), true);
    }
    return placed;
}

void Darken(art::Canvas& canvas, float factor)
{
    for (auto& pixel : canvas.pixels)
        pixel = art::Shade(pixel, factor);
}

void Run(const fs::path& source, const fs::path& bundle, const fs::path& previews)
{
    const auto described = ReadJson(source / "postcard.json");
    const auto& drawn = described.at("art");
    const auto scene = ReadJson(source / described.at("template").get<std::string>());
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file())
            continue;
        const auto target = bundle / fs::relative(entry.path(), source);
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
    const art::Painter painter(art::EmojiFontPath(), art::TextFontPath());
    const auto dimensions = scene.at("dimensions").get<std::vector<float>>();
    const int width = static_cast<int>(dimensions.at(0) * Scale), height = static_cast<int>(dimensions.at(1) * Scale);
    const auto incompleteName = described.at("incomplete_sprite").get<std::string>();
    const auto backdrop = painter.Picture(drawn.at("backdrop"), width, height);
    art::SavePng(backdrop, bundle / incompleteName);

    // Each sprite is drawn at the size of the first element naming it: at its own scale for the
    // bundle, at the backdrop's for the complete picture.
    const auto draw = [&](const Placed& placed, float scale) {
        if (!drawn.at("pictures").contains(placed.sprite))
            throw std::runtime_error("the scene names " + placed.sprite + ", which has no picture under \"art\"");
        return painter.Picture(drawn.at("pictures").at(placed.sprite),
            static_cast<int>(std::lround(placed.width * scale)), static_cast<int>(std::lround(placed.height * scale)));
    };
    std::map<std::string, art::Canvas> pictures;
    for (const auto& placed : SceneElements(scene, incompleteName, false)) {
        if (pictures.contains(placed.sprite))
            continue;
        art::SavePng(draw(placed, placed.prop ? PropScale : Scale), bundle / placed.sprite);
        pictures.emplace(placed.sprite, draw(placed, Scale));
    }
    auto complete = backdrop;
    for (const auto& placed : SceneElements(scene, incompleteName, true)) {
        const auto& picture = pictures.at(placed.sprite);
        complete.Blit(picture,
            static_cast<int>(std::lround((placed.x + dimensions[0] / 2) * Scale)) - picture.width / 2,
            static_cast<int>(std::lround((dimensions[1] / 2 - placed.y) * Scale)) - picture.height / 2);
    }
    art::SavePng(complete, bundle / described.at("complete_sprite").get<std::string>());
    art::SavePng(complete, previews / "polaroid.png");
    auto logo = backdrop;
    Darken(logo, 0.45f);
    art::SavePng(logo, previews / "logo.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: postcardart <postcard folder> <bundle folder> <preview folder>\n");
        return 2;
    }
    try {
        Run(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "postcardart: %s\n", error.what());
        return 1;
    }
}
