#include "FuzzTarget.h"

#include "services/analytics/BinaryQueue.h"
#include "services/analytics/Stat.h"

#include <exception>

// The queue file "ovs_analytics_binary_queue" as the tracker loads it, then one record added and
// one removed.
LUMVALE_FUZZ_TARGET(analytics_queue_file)
{
    const auto file = fuzz::WriteScratch("ovs_analytics_binary_queue", fuzz::Text(data, size));
    try {
        orvani::BinaryQueue queue(false, file);
        queue.Initialize();
        queue.ForEach([](std::span<const std::uint8_t> bytes) {
            orvani::BinaryReader reader(bytes);
            try {
                orvani::Stat::Deserialize(reader);
            } catch (const std::exception&) { }
            return true;
        });
        const std::uint8_t record[] = { 0 };
        queue.Add(record);
        queue.Dequeue(1);
    } catch (const std::exception&) { }
    return 0;
}
