// postcardart <postcard folder> <bundle folder> <preview folder>: copies the postcard's source
// files into the bundle folder, draws the two pictures its "postcard.json" names there, and draws
// the polaroid and logo previews ("polaroid.png", "logo.png") into the preview folder. Every
// picture is placeholder art of the postcard's id, so each postcard looks its own.

#include "platform/render/PlaceholderArt.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int PictureSize = 256;

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

// The complete picture in the postcard's own colour, the incomplete one a darker shade of it.
void Draw(const std::string& id, bool complete, const fs::path& file)
{
    auto description = engine::PlaceholderArt::Describe(id);
    if (!complete)
        description.color = engine::Color { description.color.r * 0.45f, description.color.g * 0.45f,
            description.color.b * 0.45f, description.color.a };
    fs::create_directories(file.parent_path());
    if (!engine::PlaceholderArt::Generate(description, file.stem().string(), PictureSize)->SavePng(file))
        throw std::runtime_error("cannot write " + file.string());
}

void Run(const fs::path& source, const fs::path& bundle, const fs::path& previews)
{
    const auto described = ReadJson(source / "postcard.json");
    const auto id = described.at("id").get<std::string>();
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file())
            continue;
        const auto target = bundle / fs::relative(entry.path(), source);
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
    Draw(id, true, bundle / described.at("complete_sprite").get<std::string>());
    Draw(id, false, bundle / described.at("incomplete_sprite").get<std::string>());
    Draw(id, true, previews / "polaroid.png");
    Draw(id, false, previews / "logo.png");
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
