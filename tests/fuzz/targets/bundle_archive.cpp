#include "FuzzTarget.h"

#include "services/bundles/AssetBundle.h"
#include "services/bundles/BundleFormat.h"

// A cached bundle file whose CRC matches, loaded and every asset of every kind read.
LUMVALE_FUZZ_TARGET(bundle_archive)
{
    const auto bytes = fuzz::Text(data, size);
    const auto file = fuzz::WriteScratch("bundle__data", bytes);
    auto bundle = orvani::AssetBundle::LoadFromFile(file, "fuzz", orvani::bundles::Crc32(bytes));
    if (!bundle)
        return 0;
    for (const auto kind :
        { orvani::AssetKind::Image, orvani::AssetKind::Json, orvani::AssetKind::Text, orvani::AssetKind::Other })
        bundle->LoadAllAssets(kind);
    bundle->Unload();
    return 0;
}
