#pragma once

#include <cstdint>
#include <string>

namespace lumvale {

// The funnel's once-only counters; FunnelAttributesManager implements it.
class IFunnelAttributes {
public:
    virtual ~IFunnelAttributes() = default;
    // An unknown name reads as 0.
    virtual std::int32_t GetAttribute(const std::string& name) = 0;
    // Stores the counter and saves every counter.
    virtual void SetAttribute(const std::string& name, std::int32_t value) = 0;
};

} // namespace lumvale
