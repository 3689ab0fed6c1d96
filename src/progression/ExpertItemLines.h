#pragma once

#include "board/IItemExperts.h"
#include "progression/ICharacterBundles.h"

namespace lumvale {

// The experts file, as the configuration manager holds it, for the item registry's expert queries.
class ExpertItemLines final : public IItemExperts {
public:
    explicit ExpertItemLines(const ICharacterConfigs& configs)
        : configs_(configs)
    { }

    std::vector<ExpertLine> ExpertLines() const override;

private:
    const ICharacterConfigs& configs_;
};

} // namespace lumvale
