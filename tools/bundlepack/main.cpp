// bundlepack <folder> <output>: packs every file below folder into the bundle archive at output and
// writes "<output>.manifest" beside it.

#include "services/bundles/BundleFormat.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlepack <folder> <output>\n");
        return 2;
    }
    try {
        const std::filesystem::path output = argv[2];
        const auto packed = orvani::bundles::PackFolder(argv[1], output);
        std::printf("%s: %zu assets, crc %u, hash %s\n", output.string().c_str(), packed.assets.size(), packed.crc,
            packed.hash.ToString().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bundlepack: %s\n", error.what());
        return 1;
    }
}
