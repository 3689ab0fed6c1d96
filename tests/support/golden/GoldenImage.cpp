/*
 * Checks a picture, drawn by a renderer or loaded from a file, against a golden image pixel by
 * pixel through ExpectPixelsMatch. Both entry points look at the update variable first and then
 * write the golden image instead of comparing.
 */
#include "support/golden/GoldenImage.h"

#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testsupport {

namespace {

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    // The result is the largest gap in one channel, not a sum: 0x10203040 against 0x10283044 gives
    // 8, from gaps of 8 and 4.
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst
            = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// True when the pictures match within the tolerance; records the failure otherwise.
bool ExpectPixelsMatch(const engine::Texture& actual, const std::filesystem::path& golden)
{
    const auto expected = engine::Texture::Load(golden);
    if (!expected) {
        ADD_FAILURE() << "missing " << golden;
        return false;
    }
    // Sizes must agree before the loop, which reads both pictures at the same coordinates.
    if (actual.Width() != expected->Width() || actual.Height() != expected->Height()) {
        ADD_FAILURE() << "the picture is " << actual.Width() << "x" << actual.Height() << ", the golden image "
                      << expected->Width() << "x" << expected->Height();
        return false;
    }
    int differing = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (ChannelDistance(actual.Pixel(x, y), expected->Pixel(x, y)) > 24)
                ++differing;
    // Integer division rounds the allowance down: 200x100 allows 200 differing pixels, and a
    // picture under 100 pixels allows none.
    EXPECT_LE(differing, actual.Width() * actual.Height() / 100);
    return differing == 0;
}

std::filesystem::path ActualBeside(const std::filesystem::path& golden)
{
    // Only the stem is kept, so "menu.png" becomes "menu.actual.png", and golden images of the
    // same name in different folders share one file.
    return std::filesystem::temp_directory_path() / (golden.stem().string() + ".actual.png");
}

} // namespace

void ExpectMatchesGolden(engine::OffscreenRenderer& renderer, const std::filesystem::path& golden)
{
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer.SavePng(golden));
        // The skip returns from this function only, so the calling test's body goes on after it.
        GTEST_SKIP() << "golden image written to " << golden;
    }
    if (!ExpectPixelsMatch(*renderer.ReadPixels(), golden))
        renderer.SavePng(ActualBeside(golden));
}

void ExpectPictureMatchesGolden(const std::filesystem::path& picture, const std::filesystem::path& golden)
{
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        // copy_file does not create folders, so a new golden image's folder is made first.
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(picture, golden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto actual = engine::Texture::Load(picture);
    ASSERT_TRUE(actual) << "unreadable " << picture;
    if (!ExpectPixelsMatch(*actual, golden))
        std::filesystem::copy_file(picture, ActualBeside(golden), std::filesystem::copy_options::overwrite_existing);
}

} // namespace testsupport
