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
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst
            = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

} // namespace

void ExpectMatchesGolden(engine::OffscreenRenderer& renderer, const std::filesystem::path& golden)
{
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer.SavePng(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto expected = engine::Texture::Load(golden);
    ASSERT_TRUE(expected) << "missing " << golden;
    const auto actual = renderer.ReadPixels();
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    int differing = 0;
    for (int y = 0; y < actual->Height(); ++y)
        for (int x = 0; x < actual->Width(); ++x)
            if (ChannelDistance(actual->Pixel(x, y), expected->Pixel(x, y)) > 24)
                ++differing;
    EXPECT_LE(differing, actual->Width() * actual->Height() / 100);
    if (differing > 0)
        renderer.SavePng(std::filesystem::temp_directory_path() / (golden.stem().string() + ".actual.png"));
}

} // namespace testsupport
