#pragma once

#include <filesystem>

namespace engine {
class OffscreenRenderer;
}

namespace testsupport {

// Compares what the renderer drew with a golden PNG: at most 1% of the pixels may differ by more
// than 24 in a channel, as glyph rasterising varies slightly between library builds. With
// LUMVALE_UPDATE_GOLDEN set it writes the golden image instead and skips; a mismatch leaves the
// actual picture beside it in the temporary folder.
void ExpectMatchesGolden(engine::OffscreenRenderer& renderer, const std::filesystem::path& golden);
// The same for a PNG file written elsewhere, such as the game's own screenshot.
void ExpectPictureMatchesGolden(const std::filesystem::path& picture, const std::filesystem::path& golden);

} // namespace testsupport
