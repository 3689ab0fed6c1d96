#include "FuzzTarget.h"

#include "services/analytics/Stat.h"

#include <exception>

// One record of the analytics queue; a record that reads has a JSON form for the upload.
LUMVALE_FUZZ_TARGET(analytics_record)
{
    fuzz::ScratchDir();
    orvani::BinaryReader reader({ data, size });
    orvani::Stat stat;
    try {
        stat = orvani::Stat::Deserialize(reader);
    } catch (const std::exception&) {
        return 0;
    }
    nlohmann::json(stat).dump();
    return 0;
}
