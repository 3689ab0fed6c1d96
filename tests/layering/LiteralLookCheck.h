#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// The literal colours and text sizes in the game's sources outside the theme: each screen names a
// role of src/screenkit/Theme.h instead. The engine under src/platform keeps its own defaults, and
// a file may hold art data (the colours a picture is drawn in) when it is listed as such.
class LiteralLookCheck {
public:
    explicit LiteralLookCheck(std::filesystem::path root);

    // "file:line: text" for each literal found.
    std::vector<std::string> Violations() const;

    // Relative to the root; skipped with the theme itself.
    static const std::vector<std::filesystem::path>& ArtData();

private:
    std::filesystem::path root_;
};

} // namespace layering
