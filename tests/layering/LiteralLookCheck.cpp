/*
 * Scans the game's sources line by line for colours and text sizes written as numbers. Violations
 * walks src, leaves out the platform folder, the theme and the files ArtData lists, and returns
 * the remaining hits sorted. Paths are compared relative to the root, so the lists must use that
 * same form.
 */
#include "LiteralLookCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace layering {

LiteralLookCheck::LiteralLookCheck(fs::path root)
    : root_(std::move(root))
{ }

const std::vector<fs::path>& LiteralLookCheck::ArtData()
{
    static const std::vector<fs::path> files {
        // The colours the sticker pictures are drawn in.
        "src/hud/UIItemStickerPresenter.cpp",
        // The defaults of the board's designer asset, the same values as content/resources/BoardView.json.
        "src/hud/BoardViewSettings.h",
    };
    return files;
}

std::vector<std::string> LiteralLookCheck::Violations() const
{
    // A colour made of numbers, or a text size given as a number.
    static const std::regex literal(
        R"((FromBytes|FromRgba32|FromHsv)\s*\(\s*[0-9]|Color\s*\{\s*[0-9.]|SetFontSize\s*\(\s*[0-9])");
    std::vector<fs::path> skipped { "src/screenkit/Theme.h" };
    skipped.insert(skipped.end(), ArtData().begin(), ArtData().end());

    std::vector<std::string> found;
    const auto src = root_ / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto relative = entry.path().lexically_relative(root_);
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")
            || *std::next(relative.begin()) == "platform"
            || std::find(skipped.begin(), skipped.end(), relative) != skipped.end())
            continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Plain searches spare most lines the slower regex. They must cover each of its
            // alternatives: "From" stands for all three From calls, and a new alternative needs
            // its word here too.
            const bool candidate = line.find("From") != std::string::npos || line.find("Color") != std::string::npos
                || line.find("SetFontSize") != std::string::npos;
            if (candidate && std::regex_search(line, literal))
                found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace layering
