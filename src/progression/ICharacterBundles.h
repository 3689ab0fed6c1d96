#pragma once

#include "platform/core/Task.h"
#include "progression/CharacterRecords.h"
#include "progression/ExpertRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The asset bundles that hold character art, as the bundle service answers; the composition root
// adapts the service.
class ICharacterBundles {
public:
    virtual ~ICharacterBundles() = default;
    virtual bool IsBundleCached(const std::string& bundleId) const = 0;
    virtual bool IsBundleFailed(const std::string& bundleId) const = 0;
    virtual engine::Task<> DownloadBundle(const std::string& bundleId) = 0;
    // The first character visual of the cached bundle; none when it holds none or will not load.
    virtual std::optional<CharacterAssetConfig> LoadCharacterVisual(const std::string& bundleId) = 0;
};

// The contacts and experts files as the configuration manager holds them.
class ICharacterConfigs {
public:
    virtual ~ICharacterConfigs() = default;
    virtual const std::vector<ContactConfig>& Contacts() const = 0;
    virtual const std::vector<ExpertConfig>& Experts() const = 0;
};

} // namespace lumvale
