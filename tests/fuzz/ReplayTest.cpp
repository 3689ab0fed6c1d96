#include "FuzzTarget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

class FuzzReplayTest : public testing::TestWithParam<std::pair<std::string, fuzz::Entry>> { };

// Every seed and every reproducer of a past finding runs through its target under the sanitizers
// of the ordinary build, so a fixed fault stays fixed without a fuzzer in CI.
TEST_P(FuzzReplayTest, EverySeedAndReproducerRunsClean)
{
    const auto& [name, entry] = GetParam();
    const std::filesystem::path root = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests" / "fuzz";
    const auto seeds = Inputs(root / "corpus" / name);
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << name;
    auto inputs = seeds;
    const auto reproducers = Inputs(root / "regressions" / name);
    inputs.insert(inputs.end(), reproducers.begin(), reproducers.end());
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, testing::ValuesIn(fuzz::Targets()),
    [](const testing::TestParamInfo<FuzzReplayTest::ParamType>& info) { return info.param.first; });

} // namespace
