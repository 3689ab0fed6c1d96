/*
 * Checks a Gaussian blur approximated by three box passes whose rows and columns may be shared
 * among workers. Most tests go through Blurred, which wraps pixels in a texture, blurs it in place
 * and returns the result. Hand-worked numbers, a one-worker run and a true Gaussian serve as
 * references, and the last test covers the blur that runs when the component is enabled.
 */
#include "postcards/ParallelGaussianBlur.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/LoopFixture.h"
#include "support/ReferenceGaussian.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using lumvale::ParallelGaussianBlur;

class ParallelGaussianBlurTest : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };

    // Creates a new object per call, so no setting carries over between runs. No texture is set on
    // the component; the caller passes one to GaussianBlur.
    ParallelGaussianBlur& Blur(int sigma, int workers)
    {
        auto& blur = engine::GameObject::Create("Blur").AddComponent<ParallelGaussianBlur>();
        blur.Radial = sigma;
        blur.SetWorkerCount(workers);
        return blur;
    }

    // Takes the pixels by value and moves that copy into the texture, so a caller can blur the
    // same source again.
    std::vector<std::uint32_t> Blurred(std::vector<std::uint32_t> pixels, int width, int height, int sigma, int workers)
    {
        engine::Texture texture("t", width, height, std::move(pixels));
        Blur(sigma, workers).GaussianBlur(texture);
        return texture.Pixels();
    }
};

TEST_F(ParallelGaussianBlurTest, BoxWidthsFollowTheAlmostGaussianRule)
{
    // The ideal width for sigma 5 is sqrt(12 * 25 / 3 + 1), about 10.05. Widths must be odd to
    // have a centre pixel, so 9 and 11 are mixed.
    const std::vector<std::tuple<int, std::vector<int>>> cases {
        { 0, { 1, 1, 1 } },
        { 1, { 1, 1, 3 } },
        { 5, { 9, 9, 11 } },
    };
    for (const auto& [sigma, widths] : cases)
        EXPECT_EQ(ParallelGaussianBlur::boxesForGauss(sigma, 3), widths) << "sigma " << sigma;
}

TEST_F(ParallelGaussianBlurTest, SigmaOneOnFourByFourMatchesTheHandWorkedBoxBlur)
{
    // Only the third box (radius 1) changes anything at sigma 1; red carries the picture.
    const std::vector<int> red { 0, 10, 20, 255, 7, 7, 7, 7, 100, 0, 0, 3, 255, 255, 0, 1 };
    // Edges repeat and each direction rounds. The first pixel across is (0 + 0 + 10) / 3, rounded
    // to 3; the one below it is 7, so down gives (3 + 3 + 7) / 3, rounded to 4.
    const std::vector<int> expected { 4, 9, 66, 120, 26, 17, 34, 62, 110, 70, 31, 3, 192, 124, 57, 1 };
    std::vector<std::uint32_t> pixels;
    for (const int value : red)
        pixels.push_back(static_cast<std::uint32_t>(value) << 24 | 0x102030u);
    const auto blurred = Blurred(pixels, 4, 4, 1, 3);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<int>(blurred[i] >> 24), expected[i]) << "pixel " << i;
        EXPECT_EQ(blurred[i] & 0xFFFFFFu, 0x102030u) << "pixel " << i;
    }
}

TEST_F(ParallelGaussianBlurTest, UniformPictureStaysAndAlphaIsBlurredLikeColour)
{
    // At sigma 5 the boxes are wider than this 7 by 5 picture, so edge handling must also keep a
    // flat colour exact.
    EXPECT_EQ(
        Blurred(std::vector<std::uint32_t>(35, 0x8040C0FFu), 7, 5, 5, 4), std::vector<std::uint32_t>(35, 0x8040C0FFu));

    // One opaque pixel in a transparent row of three spreads its alpha to its neighbours.
    const auto spread = Blurred({ 0u, 0xFFu, 0u }, 3, 1, 1, 2);
    // Each window of three, with its edges repeated, holds the opaque pixel once: 255 / 3 = 85,
    // which is 0x55.
    EXPECT_EQ(spread, (std::vector<std::uint32_t> { 0x55u, 0x55u, 0x55u }));
}

TEST_F(ParallelGaussianBlurTest, ParallelResultEqualsOneWorkerBitForBit)
{
    // Includes pictures with fewer rows or columns than workers, where a split can leave a worker
    // nothing to do.
    const std::vector<std::pair<int, int>> sizes { { 1, 1 }, { 17, 1 }, { 1, 23 }, { 31, 7 }, { 64, 64 }, { 101, 57 } };
    for (const auto& [width, height] : sizes)
        for (const int sigma : { 0, 1, 3, 5, 20 }) {
            const auto source = testsupport::GradientsAndEdges(width, height);
            const auto single = Blurred(source, width, height, sigma, 1);
            for (const int workers : { 2, 3, 8 })
                EXPECT_EQ(Blurred(source, width, height, sigma, workers), single)
                    << width << "x" << height << " sigma " << sigma << " workers " << workers;
        }
}

TEST_F(ParallelGaussianBlurTest, SnapshotSizeStaysWithinToleranceOfTrueGaussian)
{
    constexpr int width = 270, height = 480;
    const auto source = testsupport::GradientsAndEdges(width, height);
    const auto reference = testsupport::ReferenceGaussian(source, width, height, 5);
    const auto differences = testsupport::CompareChannels(Blurred(source, width, height, 5, 4), reference);
    for (int c = 0; c < 4; ++c) {
        // Box passes only approximate a Gaussian, so the bounds are in channel levels instead of
        // demanding equality.
        EXPECT_LE(differences[c].mean, 1.0) << "channel " << c;
        EXPECT_LE(differences[c].max, 8) << "channel " << c;
    }
}

TEST_F(ParallelGaussianBlurTest, ApplyPublishesAndEnablingBlursTheSetTexture)
{
    auto texture = std::make_shared<engine::Texture>("t", 3, 1, std::vector<std::uint32_t> { 0u, 0xFFu, 0u });
    const auto version = texture->Version();
    auto& object = engine::GameObject::Create("Blur");
    // Inactive while the component is added, so enabling happens after Tex2D is set and has a
    // texture to blur.
    object.SetActive(false);
    auto& blur = object.AddComponent<ParallelGaussianBlur>();
    blur.Tex2D = texture;
    object.SetActive(true);
    EXPECT_GT(texture->Version(), version);
    // Radial keeps its default here. The value equals that of sigma 1 above; sigma 5 would give
    // about 255 / 9 = 28 instead.
    EXPECT_EQ(texture->Pixel(0, 0), 0x55u);
}

} // namespace
