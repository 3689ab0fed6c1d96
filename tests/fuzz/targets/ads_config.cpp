#include "FuzzTarget.h"

#include "services/ads/AdsConfig.h"

// The remote object "ad_remote_config" as the ads service reads it.
LUMVALE_FUZZ_TARGET(ads_config)
{
    fuzz::ScratchDir();
    orvani::AdsConfig config;
    fuzz::ReadRecord(data, size, config);
    return 0;
}
