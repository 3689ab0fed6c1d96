#pragma once

#include <string>
#include <vector>

namespace lumvale {

// The experts file as the item registry needs it: which expert owns which item line. Owned by the
// board so the registry can answer expert questions without knowing the experts themselves.
class IItemExperts {
public:
    struct ExpertLine {
        std::string ExpertId;
        std::string ItemLineId; // empty: the expert has no item line
    };

    virtual ~IItemExperts() = default;
    // In the experts file's order.
    virtual std::vector<ExpertLine> ExpertLines() const = 0;
};

} // namespace lumvale
