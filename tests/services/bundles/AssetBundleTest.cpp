/*
 * Checks that an asset bundle refuses an entry whose claimed sizes are impossible or above the
 * cap, and that an untouched archive still loads. One small archive is packed, then copied with
 * false sizes written into its zip headers. Each copy is opened with a checksum that matches its
 * altered bytes, so the sizes are the only thing left to object to.
 */
#include "services/bundles/AssetBundle.h"
#include "BundleFixture.h"
#include "services/bundles/BundleFormat.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using orvani::AssetBundle;

// Writes the value in little-endian order, as zip headers store numbers: 0x01020304 at offset 18
// puts 04 03 02 01 into bytes 18 to 21. The four bytes must already exist in the string.
void PutUInt32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Rewrites the sizes an archive claims for its one entry, in the local header and in the central
// directory alike, so the archive still opens as consistent.
std::string WithClaimedSizes(std::string bytes, std::optional<std::uint32_t> size, std::optional<std::uint32_t> packed)
{
    // Finds the first header of each kind by its signature, which is enough because the archive
    // holds one entry.
    const auto local = bytes.find(std::string("PK\x03\x04", 4));
    const auto central = bytes.find(std::string("PK\x01\x02", 4));
    if (packed) {
        // The two headers keep the same fields at different offsets: the packed size at 18 and 20,
        // the unpacked size at 22 and 24.
        PutUInt32(bytes, local + 18, *packed);
        PutUInt32(bytes, central + 20, *packed);
    }
    if (size) {
        PutUInt32(bytes, local + 22, *size);
        PutUInt32(bytes, central + 24, *size);
    }
    return bytes;
}

TEST(AssetBundleTest, EntrySizesThatDoNotFitTheArchiveOrTheCapAreRefusedBeforeMemoryIsTaken)
{
    testsupport::TempDir dir;
    dir.Write("content/a.txt", "hello bundle");
    const auto packed = orvani::bundles::PackFolder(dir / "content", dir / "packed");
    const auto intact = bundletest::ReadBytes(dir / "packed");

    // A field left empty keeps the archive's true size, so each case falsifies one size at a time.
    struct Case {
        const char* name;
        std::optional<std::uint32_t> size;
        std::optional<std::uint32_t> packed;
    };
    const Case cases[] = {
        { "claims 4 GiB", 0xFFFFFFF0u, std::nullopt },
        { "claims just over the cap", static_cast<std::uint32_t>(AssetBundle::MaxAssetBytes + 1), std::nullopt },
        { "packed larger than the archive", std::nullopt, 0xFFFFFFF0u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = WithClaimedSizes(intact, c.size, c.packed);
        const auto file = dir.Write(c.name, bytes);
        // Made anew for each case, so the expected count of one error doesn't add up over the
        // loop.
        testsupport::LogCapture log;
        // The checksum is taken from the altered bytes; with the original one the file could be
        // refused before its entry sizes mattered.
        auto bundle = AssetBundle::LoadFromFile(file, c.name, orvani::bundles::Crc32(bytes));
        // An archive that libzip already finds inconsistent never gets as far as an entry.
        if (bundle) {
            EXPECT_EQ(bundle->LoadAsset("a.txt"), nullptr);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"a.txt\" of bundle"), 1);
            bundle->Unload();
        }
    }

    // The control: the same archive with its true sizes must load, or the refusals above would
    // prove little.
    auto bundle = AssetBundle::LoadFromFile(dir / "packed", "intact", packed.crc);
    ASSERT_TRUE(bundle);
    const auto asset = bundle->LoadAsset("a.txt");
    ASSERT_TRUE(asset);
    EXPECT_EQ(std::string(asset->bytes.begin(), asset->bytes.end()), "hello bundle");
}

} // namespace
