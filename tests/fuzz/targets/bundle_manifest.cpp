#include "FuzzTarget.h"

#include "services/bundles/AssetBundleManifestManager.h"

// A bundle's ".manifest" text as downloaded.
LUMVALE_FUZZ_TARGET(bundle_manifest)
{
    fuzz::ScratchDir();
    orvani::AssetBundleManifestManager::ParseManifest(fuzz::Text(data, size));
    return 0;
}
